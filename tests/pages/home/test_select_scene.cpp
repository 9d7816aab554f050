// The pet choice on its own: each pet button wobbles, says one of its lines and
// opens the window with its own picture 0.3 s later; a second pet tap while the
// window is open or opening is ignored; a pet never says the same line twice in a
// row; "no" stops the line and closes the window with the pet still chosen; "yes"
// advances the story plot and fades into the care room. Also the plot cycle, a
// pet button with a wrong tag, and a second back key during the fade home.
#include <set>

#include "chrome/QmModalDialog.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/LayerColor.h"
#include "pages/care/P001.h"
#include "pages/choose/SelectScene.h"
#include "tests/pages/home/HomeTestSupport.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace hometest {
namespace {

class SelectSceneTest : public HomePagesTest {
protected:
    void SetUp() override {
        HomePagesTest::SetUp();
        if (HasFatalFailure()) return;
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(SelectScene::create());
        runScene(scene);
        page = pageAs<SelectScene>();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->getJsonScene(), nullptr) << "game/json/selectScene.json did not load";
    }
    KzSprite* pet(int tag) const { return page->getJsonScene()->getSubSpriteByKey("pet_" + std::to_string(tag)); }
    KzSprite* answer(int tag) const {
        return page->getChooseDialogScene()->getSubSpriteByKey("but_" + std::to_string(tag));
    }
    // Taps a pet and waits until its window has zoomed up.
    void choose(int tag) {
        tapNode(pet(tag));
        advance(0.9);
    }
    // The pet's lines played so far, as line numbers 1 to 3.
    std::vector<int> linesOf(int tag) {
        const std::string prefix = "sound/DUB_" + SelectScene::petName(tag) + "_";
        std::vector<int> out;
        for (const std::string& p : effectsPlayed())
            if (p.compare(0, prefix.size(), prefix) == 0) out.push_back(p[prefix.size()] - '0');
        return out;
    }
    SelectScene* page = nullptr;
};

TEST_F(SelectSceneTest, EachPetOpensItsOwnWindowAndSaysOneOfItsLines) {
    const char* names[] = {"Jackie", "Vickie", "Jeffie", "Teenie", "Robbie", "Andie"};
    for (int tag = 1; tag <= 6; ++tag) {
        SCOPED_TRACE(names[tag - 1]);
        EXPECT_EQ(SelectScene::petName(tag), names[tag - 1]);
        ASSERT_NE(pet(tag), nullptr);
        EXPECT_EQ(pet(tag)->getTag(), tag);
        audio().clear();
        choose(tag);
        EXPECT_EQ(PBase::getProtagonistPetTag(), tag);
        ASSERT_EQ(linesOf(tag).size(), 1u);
        EXPECT_EQ(countEffect("sound/sfx_general_03.mp3"), 1);
        ASSERT_NE(page->getChooseDialog(), nullptr);
        EXPECT_TRUE(page->getChooseDialog()->isShowing());
        EXPECT_EQ(page->getChooseDialog()->getLocalZOrder(), SelectScene::kDialogZOrder);
        KzSprite* npc = page->getChooseDialogScene()->getSubSpriteByKey("chooseNPC");
        ASSERT_NE(npc, nullptr);
        EXPECT_EQ(npc->getSpriteFileName(), "game/choose/animal00" + std::to_string(tag) + "s.png");
        tapNode(answer(SelectScene::kTagNo));
        advance(0.7);
    }
}

TEST_F(SelectSceneTest, TheTappedPetWobblesAndTheOthersStandStill) {
    tapNode(pet(2));
    advance(0.4);
    EXPECT_FLOAT_EQ(pet(2)->getScale(), 1.12f);
    EXPECT_NEAR(pet(2)->getRotation(), 10.0f, 0.5f);
    advance(0.4);
    EXPECT_NEAR(pet(2)->getRotation(), 0.0f, 0.5f);
    tapNode(answer(SelectScene::kTagNo));
    advance(0.7);
    choose(5);
    EXPECT_FLOAT_EQ(pet(2)->getScale(), 1.0f);
    EXPECT_EQ(pet(2)->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(pet(2)->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(pet(5)->getScale(), 1.12f);
}

TEST_F(SelectSceneTest, TheWindowOpensAThirdOfASecondAfterTheTap) {
    tapNode(pet(1));
    QmModalDialog* dialog = page->getChooseDialog();
    ASSERT_NE(dialog, nullptr);
    advance(0.25);
    EXPECT_FALSE(dialog->isVisible());
    advance(0.1);
    EXPECT_TRUE(dialog->isVisible());
    advance(0.1);
    EXPECT_GT(dialog->getMaskLayer()->getOpacity(), 0);
    EXPECT_LT(dialog->getMaskLayer()->getOpacity(), 150);
}

TEST_F(SelectSceneTest, ASecondPetTapIsIgnoredUntilTheWindowIsAnswered) {
    tapNode(pet(3));
    advanceMs(100);
    tapNode(pet(4));
    advance(0.9);
    EXPECT_EQ(PBase::getProtagonistPetTag(), 3);
    EXPECT_TRUE(linesOf(4).empty());
    EXPECT_FLOAT_EQ(pet(4)->getScale(), 1.0f);
    EXPECT_TRUE(page->isBusy());
    // Even with the window open, a tap on another pet's place reaches nothing.
    tapNode(pet(1));
    EXPECT_EQ(PBase::getProtagonistPetTag(), 3);
}

TEST_F(SelectSceneTest, APetNeverSaysTheSameLineTwiceInARow) {
    for (long seed : {1L, 2L, 3L}) {
        KzUtils::randomSeed(seed);
        for (int i = 0; i < 8; ++i) {
            choose(6);
            tapNode(answer(SelectScene::kTagNo));
            advance(0.7);
        }
    }
    std::vector<int> lines = linesOf(6);
    ASSERT_EQ(lines.size(), 24u);
    std::set<int> heard(lines.begin(), lines.end());
    EXPECT_EQ(heard, (std::set<int>{1, 2, 3}));
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_NE(lines[i], lines[i - 1]) << "line " << i;
}

TEST_F(SelectSceneTest, NoStopsTheLineAndClosesTheWindowWithThePetStillChosen) {
    choose(4);
    const unsigned voice = page->getVoiceId();
    EXPECT_EQ(audio().effectState(static_cast<int>(voice)), eng::RecordingAudioBackend::EffectState::Playing);
    tapNode(answer(SelectScene::kTagNo));
    EXPECT_EQ(audio().effectState(static_cast<int>(voice)), eng::RecordingAudioBackend::EffectState::Stopped);
    EXPECT_EQ(countEffect("sound/button.mp3"), 1);
    EXPECT_FALSE(page->isBusy());
    advance(0.7);
    EXPECT_FALSE(page->getChooseDialog()->isVisible());
    EXPECT_EQ(PBase::getProtagonistPetTag(), 4);
    EXPECT_EQ(currentPage(), page);
    EXPECT_EQ(P001::getPlot(), P001::kNoPlot);
}

TEST_F(SelectSceneTest, YesAdvancesThePlotAndFadesIntoTheCareRoom) {
    choose(5);
    tapNode(answer(SelectScene::kTagYes));
    EXPECT_EQ(P001::getPlot(), P001::kPlot0);
    EXPECT_TRUE(fading());
    advance(1.1);
    auto* room = pageAs<P001>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->getPageNumber(), 103);
    EXPECT_EQ(P001::getModelID(), 5) << "the room stands the chosen tortoise";
    EXPECT_EQ(eng::Settings::instance().getInt(PBase::kPetTagKey, 0), 5);
}

TEST(P001Plot, EachConfirmedPetTakesTheNextOfFourPlots) {
    P001::resetState();
    EXPECT_EQ(P001::getPlot(), P001::kNoPlot);
    const P001::PLOT expected[] = {P001::kPlot0, P001::kPlot1, P001::kPlot2, P001::kPlot3, P001::kPlot0};
    for (P001::PLOT want : expected) {
        P001::clearPlot();
        EXPECT_EQ(P001::getPlot(), want);
    }
    P001::resetState();
}

TEST_F(SelectSceneTest, APetButtonWithAWrongTagIsLoggedAndChoosesNothing) {
    captureWarnings();
    for (int wrong : {0, 7, -3}) {
        SCOPED_TRACE(wrong);
        pet(1)->setTag(wrong);
        tapNode(pet(1));
        advance(0.5);
        EXPECT_TRUE(warned("a pet button with tag " + std::to_string(wrong)));
        EXPECT_FALSE(page->isBusy());
        EXPECT_EQ(page->getChooseDialog(), nullptr);
        EXPECT_FALSE(eng::Settings::instance().has(PBase::kPetTagKey));
        EXPECT_EQ(SelectScene::petName(wrong), "");
    }
}

TEST_F(SelectSceneTest, TheBackKeyLeadsHome) {
    runtime().keyBack();
    frames(1);
    EXPECT_TRUE(fading());
    advance(1.1);
    EXPECT_EQ(currentPage()->getPageNumber(), 101);
}

void collect(eng::Node* n, std::set<const eng::Node*>& into) {
    into.insert(n);
    for (eng::Node* c : n->getChildren()) collect(c, into);
}

// Each back key builds a home page; the first never enters. What it started while
// it was built must not keep it alive: every node with actions is on stage.
TEST_F(SelectSceneTest, ASecondBackKeyDuringTheFadeLeavesNoPageBehind) {
    runtime().keyBack();
    frames(2);
    ASSERT_TRUE(fading());
    runtime().keyBack();
    advance(1.5);
    ASSERT_EQ(currentPage()->getPageNumber(), 101);
    std::set<const eng::Node*> onStage;
    collect(eng::Director::instance().getRunningScene(), onStage);
    eng::ActionManager& actions = eng::Director::instance().getActionManager();
    size_t onStageWithActions = 0;
    for (const eng::Node* n : onStage) onStageWithActions += actions.numberOfRunningActionsInTarget(n) > 0;
    EXPECT_EQ(actions.targetCount(), onStageWithActions);
}

TEST_F(SelectSceneTest, AWindowWithoutAnswerButtonsIsNotOpenedAndThePetsStayFree) {
    captureWarnings();
    shadowAssetsWithBrokenFiles();
    choose(2);
    EXPECT_TRUE(warned("game/json/chooseDialog.json has no \"but_1\" and \"but_2\""));
    EXPECT_EQ(page->getChooseDialog(), nullptr);
    EXPECT_FALSE(page->isBusy());
    EXPECT_EQ(PBase::getProtagonistPetTag(), 2);
    // Another pet can still be chosen.
    choose(6);
    EXPECT_EQ(PBase::getProtagonistPetTag(), 6);
    EXPECT_EQ(linesOf(6).size(), 1u);
}

}  // namespace
}  // namespace hometest
