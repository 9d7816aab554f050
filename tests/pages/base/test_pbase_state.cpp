// What the base page keeps: the chosen pet (default 1, a boy) and fruit in the
// settings store, refusing values that are no pet or fruit; a dragged tool going
// back where it was, with the page deaf to touches until it has arrived (also for
// duration 0, on the next tick); the JSON scene's scaling and placement; and the
// next button's pulse.
#include "BasePageTestSupport.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "services/Common.h"
#include "engine/io/Settings.h"
#include "tests/harness/LogCapture.h"
#include "toolkit/scene/KzLayerJson.h"

namespace pbasetest {
namespace {

class StoredChoiceTest : public BasePageFixture {
protected:
    // Reads the file itself and does not ask Settings, so a value still held in memory and not yet
    // flushed is seen to be missing. A file that cannot be opened gives an empty text.
    std::string settingsFile() const {
        std::ifstream in(eng::Settings::instance().path());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Keeps the warnings from now until log->end().
    void captureLines() { log = std::make_unique<eng::test::LogCapture>(eng::LogLevel::Warn); }
    // False as well before captureLines has been called, when there is no log to look in.
    bool logged(const std::string& fragment) const { return log && log->contains(fragment); }
    std::unique_ptr<eng::test::LogCapture> log;
};

TEST_F(StoredChoiceTest, BeforeAnyChoiceThePetIsJackieABoy) {
    // Takes away what an earlier run or test may have stored, so the getter has to fall back on
    // its default.
    eng::Settings::instance().remove(PBase::kPetTagKey);
    EXPECT_EQ(PBase::getProtagonistPetTag(), 1);
    EXPECT_TRUE(PBase::isBoyPet());
    EXPECT_EQ(PBase::getShuiGuoTag(), 1);
}

TEST_F(StoredChoiceTest, EveryPetIsStoredOnDiskAndOddTagsAreBoys) {
    // Indexed by tag - 1: pet 4 reads boys[3], which is false, so it is a girl.
    const bool boys[] = {true, false, true, false, true, false};
    for (int tag = 1; tag <= 6; ++tag) {
        PBase::setProtagonistPetTag(tag);
        EXPECT_EQ(PBase::getProtagonistPetTag(), tag);
        EXPECT_EQ(PBase::isBoyPet(), boys[tag - 1]) << "pet " << tag;
        // The file is read again after each choice, so every single call of the setter has to
        // flush.
        std::string file = settingsFile();
        EXPECT_NE(file.find("<key>PetTag</key>"), std::string::npos);
        EXPECT_NE(file.find("<integer>" + std::to_string(tag) + "</integer>"), std::string::npos) << "not flushed";
    }
}

TEST_F(StoredChoiceTest, ValuesThatAreNoPetOrFruitAreRefusedWithALogLine) {
    // Valid choices made before the capture begins: they are what the refused values must leave
    // untouched, and they add nothing to the counted lines.
    PBase::setProtagonistPetTag(4);
    PBase::setShuiGuoTag(3);
    captureLines();
    // 0 and 7 lie just outside the pets' range of 1 to 6, as 0 and 5 do for the fruit's 1 to 4.
    for (int bad : {0, 7, -1}) PBase::setProtagonistPetTag(bad);
    for (int bad : {0, 5}) PBase::setShuiGuoTag(bad);
    log->end();
    EXPECT_EQ(PBase::getProtagonistPetTag(), 4);
    EXPECT_EQ(PBase::getShuiGuoTag(), 3);
    EXPECT_TRUE(logged("setProtagonistPetTag: 7 is not a pet (1 to 6); the choice stays 4"));
    EXPECT_TRUE(logged("setShuiGuoTag: 5 is not a fruit (1 to 4); the choice stays 3"));
    // Three refused pets and two refused fruits, one warning for each and none besides.
    EXPECT_EQ(log->lines().size(), 5u);
}

TEST_F(StoredChoiceTest, AStoredValueOutOfRangeReadsAsTheDefault) {
    // Written past the setter, which would refuse 42, so the range check in the getter is what
    // gets tested.
    eng::Settings::instance().setInt(PBase::kPetTagKey, 42);
    eng::Settings::instance().flush();  // as a stale or edited file would hold it
    captureLines();
    EXPECT_EQ(PBase::getProtagonistPetTag(), 1);
    log->end();
    EXPECT_TRUE(logged("the stored 42 is not a pet"));
}

// A page with a draggable tool and a clickable button beside it.
class ToolRestoreTest : public BasePageFixture {
protected:
    void SetUp() override {
        BasePageFixture::SetUp();
        // A failed ASSERT in the base SetUp merely returns from that function; without this check
        // the code below would go on with no page.
        if (HasFatalFailure()) return;
        care = openPage(103);
        tool = KzSprite::create("button/camera.png");
        ASSERT_NE(tool, nullptr);
        tool->setPosition(300, 600);
        tool->setRotation(10);
        tool->moveAble = true;
        care->addChild(tool, 5);
        button = KzSprite::create("button/rate.png");
        button->setPosition(600, 300);
        button->setOnClick(clicks.get(), &ClickCount::onClick);
        care->addChild(button, 5);
        // Saved after the tool has its parent, so the place (300, 600), the rotation 10 and the z
        // order 5 are what a restore must bring back.
        care->saveToolStatus(tool);
        frames(1);
    }
    struct ClickCount : eng::Ref {
        static eng::RefPtr<ClickCount> make() {
            eng::RefPtr<ClickCount> p(new ClickCount());
            p->release();  // the RefPtr holds the only reference
            return p;
        }
        int n = 0;
        void onClick(eng::Node*, void*) { ++n; }
    };
    // Leaves the tool different from its saved state in each respect the tests look at: moved by a
    // real drag, raised from z order 5 to 50 and turned from 10 to 70 degrees.
    void dragToolAway() {
        drag({eng::Vec2(300, 600), eng::Vec2(500, 900)}, 0.3);
        frames(1);
        tool->setLocalZOrder(50);
        tool->setRotation(70);
    }
    TestPage* care = nullptr;
    KzSprite* tool = nullptr;
    KzSprite* button = nullptr;
    // Made together with the fixture object, so it already exists when SetUp hands its pointer to
    // the button.
    eng::RefPtr<ClickCount> clicks = ClickCount::make();
};

TEST_F(ToolRestoreTest, DurationZeroReenablesThePageOnTheNextTick) {
    dragToolAway();
    ASSERT_GT(tool->getPositionX(), 400) << "the drag did not move the tool";
    care->restoreToolStatus(tool, 0, true);
    // Even with duration 0 nothing is finished inside the call: the page is deaf and the tool
    // cannot be dragged until the next tick ends the restore.
    EXPECT_FALSE(care->isEnabled());
    EXPECT_FALSE(tool->moveAble);
    frames(1);
    EXPECT_TRUE(care->isEnabled());
    EXPECT_EQ(care->restores, 1);
    EXPECT_TRUE(tool->moveAble);
    EXPECT_NEAR(tool->getPositionX(), 300, 0.01);
    EXPECT_NEAR(tool->getPositionY(), 600, 0.01);
    EXPECT_NEAR(tool->getRotation(), 10, 0.01);
    EXPECT_EQ(tool->getLocalZOrder(), 5);
}

TEST_F(ToolRestoreTest, ThePageIgnoresTouchesUntilTheToolHasArrived) {
    dragToolAway();
    care->restoreToolStatus(tool, 0.5, true);
    // Half of the way through the 0.5 s, so x has to lie strictly between the saved 300 and the
    // place it was dragged to.
    advance(0.25);
    EXPECT_GT(tool->getPositionX(), 300.5f) << "still on its way back";
    EXPECT_LT(tool->getPositionX(), 500.0f);
    tap(centreOf(button));
    EXPECT_EQ(clicks->n, 0) << "a tap reached the page during the restore";
    // With the 0.25 s before, at least 0.55 s have passed, which is beyond the restore's 0.5 s.
    advance(0.3);
    EXPECT_EQ(care->restores, 1);
    EXPECT_NEAR(tool->getPositionX(), 300, 0.01);
    // The same tap as before now counts, which shows the earlier one was held back by the restore
    // and was not badly aimed.
    tap(centreOf(button));
    EXPECT_EQ(clicks->n, 1);
}

TEST_F(ToolRestoreTest, ANodeWithoutTouchBehaviourIsLeftAlone) {
    eng::Node* plain = eng::Node::create();
    care->addChild(plain);
    care->saveToolStatus(plain);  // nothing to save into
    eng::test::LogCapture log;
    // Neither call may switch the page off, since nothing would arrive to switch it on again. Each
    // gives one log line, in this order.
    care->restoreToolStatus(plain, 0.2f, true);
    care->restoreToolStatus(nullptr, 0.2f, true);
    log.end();
    const std::vector<std::string> lines = log.messages();
    EXPECT_TRUE(care->isEnabled()) << "the page was left deaf by a restore that cannot end";
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "restoreToolStatus: the node is not a toolkit node; the page stays as it is");
    EXPECT_EQ(lines[1], "restoreToolStatus: no node; the page stays as it is");
}

class SceneAndPulseTest : public BasePageFixture {};

TEST_F(SceneAndPulseTest, TheSceneIsScaledByTheVisibleWidthAndCentred) {
    // Set before the scene is built, because the scene is expected to take this value as its
    // scale: 768 * 0.8875 is about 681.6 points, the width a tall phone shows.
    TO_SCALE_WIDTH = 0.8875f;
    eng::RefPtr<TestPage> p(TestPage::create(103));
    p->initSceneWithJson("game/json/LoadSceneing.json");
    KzLayerJson* scene = p->getJsonScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_GT(scene->getSubNodeCount(), 0) << "the scene file was not read";
    EXPECT_FLOAT_EQ(scene->getScale(), 0.8875f);
    EXPECT_EQ(scene->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    // The anchor has to count for the position. Otherwise (384, 681.5), the middle of 768 by 1363,
    // would be where the scene's lower left corner goes.
    EXPECT_FALSE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene->getPosition(), eng::Vec2(384, 681.5f));
    EXPECT_EQ(scene->getLocalZOrder(), PBase::kSceneZOrder);
    EXPECT_EQ(scene->getParent(), p.get());
    EXPECT_FALSE(scene->swallowTouches);
    EXPECT_FALSE(scene->clickEffect);
    ASSERT_TRUE(scene->hasCustomizeTouchRect());
    // The touch area keeps the full design size, not multiplied by the scale.
    EXPECT_EQ(scene->getCustomizeTouchRect().size, eng::Size(768, 1363));
}

TEST_F(SceneAndPulseTest, AMissingSceneFileGivesAnEmptySceneAndNoPathGivesNone) {
    eng::RefPtr<TestPage> p(TestPage::create(104));
    eng::test::LogCapture log(eng::LogLevel::Warn);
    // Without a path no scene is made at all, while a path to a missing file still gives a scene,
    // with no nodes in it.
    p->initSceneWithJson(nullptr);
    EXPECT_EQ(p->getJsonScene(), nullptr);
    p->initSceneWithJson("game/json/noSuchScene.json");
    log.end();
    const std::vector<std::string> lines = log.messages();
    ASSERT_NE(p->getJsonScene(), nullptr);
    EXPECT_EQ(p->getJsonScene()->getSubNodeCount(), 0);
    // At least two, not exactly two: the missing file may be reported in more than one line, and
    // just the first line's text is fixed here.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "initSceneWithJson: no scene file given; the page has no scene");
}

TEST_F(SceneAndPulseTest, TheNextButtonPulsesUntilStopped) {
    TestPage* spa = openPage(104);
    KzSprite* next = spa->getNextButton();
    ASSERT_NE(next, nullptr);
    spa->canNextEffect();
    // One full pulse takes 0.6 s: up to 1.1 in the first 0.3 s and back to 1.0 in the second. The
    // 0.15 s after that fall into the next growth, which shows that it repeats.
    advance(0.3);
    EXPECT_NEAR(next->getScale(), 1.1f, 0.01f);
    advance(0.3);
    EXPECT_NEAR(next->getScale(), 1.0f, 0.01f);
    advance(0.15);
    float mid = next->getScale();
    EXPECT_GT(mid, 1.02f) << "the pulse does not repeat";
    // Stopped in mid-growth, the button keeps the scale it had; it is not set back to 1.
    spa->stopNextEffect();
    advance(0.3);
    EXPECT_FLOAT_EQ(next->getScale(), mid) << "stopping changed the scale";
}

}  // namespace
}  // namespace pbasetest
