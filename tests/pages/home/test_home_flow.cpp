// The first playable slice end to end, as a child plays it: the game is launched
// as the runners launch it, the splash is waited out, a bubble is popped, the
// information window is opened and closed, start leads to the pet choice, two
// pets are tapped quickly (the second is ignored), "no", the same pet again (a
// different line), "yes", and the care room shows the chosen pet with "PetTag"
// stored. Every touch is a real tap where the node is on screen. The home page and
// the open confirmation window are compared with golden screenshots.
#include "chrome/QmModalDialog.h"
#include "chrome/QmToolbar.h"
#include "host/game/GameHostApp.h"
#include "pages/care/P001.h"
#include "pages/choose/SelectScene.h"
#include "pages/home/Welcome.h"
#include "tests/harness/GoldenImage.h"
#include "tests/pages/home/HomeTestSupport.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/plist/KzSpritePList.h"
#include "toolkit/scene/KzLayerJson.h"

namespace hometest {
namespace {

const std::string kGoldens = std::string(PETCARE_TEST_DATA) + "/";

class HomeFlowTest : public HomePagesTest {
protected:
    // The sound files of the pet's lines heard so far.
    std::vector<std::string> linesHeard(const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& p : effectsPlayed())
            if (p.find("sound/DUB_" + name + "_") == 0) out.push_back(p);
        return out;
    }
    // Whether `want` appears in `sent` in this order (other actions may come between).
    static bool inOrder(const std::vector<int>& sent, const std::vector<int>& want) {
        size_t i = 0;
        for (int a : sent)
            if (i < want.size() && a == want[i]) ++i;
        return i == want.size();
    }
    GameHostApp host;
};

TEST_F(HomeFlowTest, FromLaunchToTheCareRoom) {
    ASSERT_TRUE(runtime().launch(host));
    EXPECT_EQ(KzUtils::javaSide(), java_) << "the game replaced the recording Java side";
    advanceMs(3100);
    Welcome* home = pageAs<Welcome>();
    ASSERT_NE(home, nullptr) << "the splash did not hand over to the home page";
    ASSERT_EQ(java_->callsOf(14).size(), 1u);
    EXPECT_EQ(audio().musicPath(), "sound/background1.mp3");

    // The home page as a child sees it.
    advance(1.5);
    ASSERT_EQ(java_->callsOf(19).size(), 1u);
    EXPECT_TRUE(eng::test::matchesGolden(screenshot(), kGoldens + "home_page.png"));

    // A bubble pops under the finger.
    std::vector<eng::Node*> rising;
    for (eng::Node* c : home->getJsonScene()->getChildren())
        if (auto* s = dynamic_cast<KzSprite*>(c))
            if (s->getSpriteFileName().find("game/homepage/bubble_0") == 0 && s->clickAble) rising.push_back(s);
    ASSERT_FALSE(rising.empty());
    const int before = home->countRisingBubbles();
    tapNode(rising.back());
    EXPECT_EQ(home->countRisingBubbles(), before - 1);
    EXPECT_EQ(countEffect("sound/mainballoon_1.mp3") + countEffect("sound/mainballoon_2.mp3"), 1);

    // The information window opens and closes again.
    tapNode(home->getToolbar()->getItemByTag(Welcome::kTagInfo));
    advance(0.6);
    ASSERT_TRUE(home->getInfoDialog()->isShowing());
    tapNode(home->getInfoWindow()->getSubSpriteByKey("btnClose"));
    advance(0.7);
    EXPECT_FALSE(home->getInfoDialog()->isVisible());
    EXPECT_EQ(countEffect("sound/close.mp3"), 1);

    // Start: into the pet choice.
    tapNode(home->getStartButton());
    ASSERT_EQ(java_->callsOf(31).size(), 1u);
    EXPECT_EQ(java_->callsOf(31)[0].payload, "1");
    advance(1.1);
    SelectScene* choice = pageAs<SelectScene>();
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(fading());
    KzLayerJson* pets = choice->getJsonScene();
    ASSERT_NE(pets, nullptr);

    // Two pets quickly: only the first counts.
    tapNode(pets->getSubSpriteByKey("pet_3"));
    advanceMs(120);
    tapNode(pets->getSubSpriteByKey("pet_6"));
    advance(0.9);
    EXPECT_EQ(eng::Settings::instance().getInt(PBase::kPetTagKey, 0), 3);
    EXPECT_TRUE(linesHeard("Andie").empty());
    ASSERT_EQ(linesHeard("Jeffie").size(), 1u);
    ASSERT_TRUE(choice->getChooseDialog()->isShowing());
    EXPECT_TRUE(eng::test::matchesGolden(screenshot(), kGoldens + "choose_window.png"));

    // "No", then the same pet again: another of its lines.
    tapNode(choice->getChooseDialogScene()->getSubSpriteByKey("but_2"));
    advance(0.7);
    EXPECT_FALSE(choice->getChooseDialog()->isVisible());
    tapNode(pets->getSubSpriteByKey("pet_3"));
    advance(0.9);
    std::vector<std::string> lines = linesHeard("Jeffie");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0], lines[1]);

    // "Yes": the care room with the chosen pet.
    tapNode(choice->getChooseDialogScene()->getSubSpriteByKey("but_1"));
    advance(1.1);
    auto* room = pageAs<P001>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->getPageNumber(), 103);
    EXPECT_EQ(P001::getModelID(), 3) << "the room stands the chosen monkey";
    EXPECT_EQ(P001::getPlot(), P001::kPlot0);
    eng::Settings onDisk(eng::Settings::instance().path());
    EXPECT_EQ(onDisk.getInt(PBase::kPetTagKey, 0), 3) << "the choice was not written to disk";

    const std::vector<int> sent = actionsSent();
    EXPECT_TRUE(inOrder(sent, {14, 19, 31, 20})) << ::testing::PrintToString(sent);
}

}  // namespace
}  // namespace hometest
