// The room around the tools: the costume and the basket, the shelf sliding in,
// the shower head's rules, the idle chatter, and every shelf item's tool.
#include <cmath>

#include "pages/care/P001_Forceps.h"
#include "pages/care/P001_Sterilization.h"
#include "tests/pages/care/CareTestSupport.h"

namespace caretest {
namespace {

// Warning capture has to start before the room opens, because the tools are already in place when
// openRoom returns and anything logged while they were built would be missed.
TEST_F(CareRoomTest, EveryShelfItemHasItsToolInShelfOrder) {
    captureWarnings();
    openRoom(1);
    // shelf index -> whether the tool there is the right one
    const std::vector<std::pair<const char*, bool (*)(P001_Base*)>> shelf = {
        {"gloves", [](P001_Base* t) { return dynamic_cast<P001_Gloves*>(t) != nullptr; }},
        {"magnifier", [](P001_Base* t) { return dynamic_cast<P001_Magnifier*>(t) != nullptr; }},
        {"tissue", [](P001_Base* t) { return dynamic_cast<P001_Tissue*>(t) != nullptr; }},
        {"tweezers", [](P001_Base* t) { return dynamic_cast<P001_Forceps*>(t) != nullptr; }},
        {"scissors", [](P001_Base* t) { return dynamic_cast<P001_Haircut*>(t) != nullptr; }},
        {"clipper", [](P001_Base* t) { return dynamic_cast<P001_Finger*>(t) != nullptr; }},
        {"shampoo", [](P001_Base* t) { return dynamic_cast<P001_HeadWash*>(t) != nullptr; }},
        {"face wash", [](P001_Base* t) { return dynamic_cast<P001_FaceWash*>(t) != nullptr; }},
        {"soap", [](P001_Base* t) { return dynamic_cast<P001_BodyWash*>(t) != nullptr; }},
        {"sprayer", [](P001_Base* t) { return dynamic_cast<P001_Sterilization*>(t) != nullptr; }},
    };
    // The sizes must agree before the loop, which uses the shelf index to read the room's tool
    // list; a shorter list would be read past its end.
    ASSERT_EQ(room()->getTools().size(), shelf.size());
    for (size_t i = 0; i < shelf.size(); ++i)
        EXPECT_TRUE(shelf[i].second(room()->getTools()[i].get())) << shelf[i].first;
    // The warnings are read before the two out-of-range calls below, so whatever those calls log
    // cannot fail this check.
    for (const std::string& w : warnings())
        EXPECT_EQ(w.find("P001===================== no P001_BASE"), std::string::npos) << w;
    // Valid shelf indexes run from 0 to 9; the calls take the nearest index on either side, and
    // both must give null rather than a tool.
    EXPECT_EQ(createP001Base(-1), nullptr);
    EXPECT_EQ(createP001Base(10), nullptr);
}

TEST_F(CareRoomTest, TheCostumeShrinksAndTiltsAsItIsDraggedDown) {
    openRoom(2);
    closeStory();
    KzSprite* costume = room()->getClothes();
    const eng::Vec2 home = worldOf(costume);
    struct Case {
        float dy, scale, rotation;
    };
    // The values fit scale = 1 + dy / 500, held between 0.3 and 1, and rotation = 50 - dy / 10
    // with no limit in this range. At dy -100 that gives 0.8 and 60; at -420 the scale would be
    // 0.16 but stays at 0.3, while the rotation goes on to 92. At 120 the scale stays at 1 and the
    // rotation falls to 38.
    const Case cases[] = {{120, 1.0f, 38}, {0, 1.0f, 50}, {-100, 0.8f, 60}, {-350, 0.3f, 85}, {-420, 0.3f, 92}};
    // The rule works in the page scene's units, which the screen may scale a little.
    KzLayerJson* scene = room()->getJson();
    // Each point is measured from the saved home position, not from where the costume is now, so
    // the cases do not add up as the drag goes on. Negative dy is below home.
    auto below = [&](float dy) {
        return scene->convertToWorldSpace(costume->getSavedPosition() + eng::Vec2(-150, dy));
    };
    press(0, home);
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dy " << c.dy);
        move(0, below(c.dy));  // left of the basket, never inside it
        frames(1);
        EXPECT_NEAR(costume->getScale(), c.scale, 0.01f);
        EXPECT_NEAR(costume->getRotation(), c.rotation, 0.01f);
    }
    release(0, below(-420));
    advance(0.35);
    EXPECT_TRUE(costume->isVisible());
    EXPECT_NEAR(costume->getScale(), 1.0f, 0.01f);
    EXPECT_NEAR(costume->getRotation(), 0, 0.01f);
    EXPECT_NEAR(worldOf(costume).distance(home), 0, 0.5f) << "dropped outside the basket, it goes back";
    EXPECT_FALSE(room()->isClothesOff());
    // Together with the 0.35 s above, 1.45 s have passed since the release: enough for the 0.3 s
    // way back and then the 1 s the hint waits.
    advance(1.1);
    EXPECT_TRUE(room()->getClothesArrow()->isVisible()) << "the hint starts again";
}

TEST_F(CareRoomTest, TheCostumeInTheBasketBringsTheShelfAndSendsTheBasketAway) {
    openRoom(4);
    closeStory();
    KzSprite* basket = room()->getJson()->getSubSpriteByKey("basket1");
    KzSprite* inBasket = room()->getJson()->getSubSpriteByKey("clothesIn");
    takeCostumeOff();
    EXPECT_TRUE(room()->isClothesOff());
    EXPECT_FALSE(room()->getClothes()->isVisible());
    EXPECT_TRUE(inBasket->isVisible());
    EXPECT_EQ(countHeard("sfx_general_07"), 1);
    EXPECT_FALSE(room()->hasToolCover()) << "the cover goes when the shelf arrived";
    // Right edge of the visible area. A sprite whose left side lies beyond it is wholly off
    // screen, so the checks compare the rectangle's origin and not its centre.
    const float right =
        eng::Director::instance().getVisibleOrigin().x + eng::Director::instance().getVisibleSize().width;
    EXPECT_GT(basket->getContentRectInWorld().origin.x, right) << "the basket left the screen";
    EXPECT_GT(inBasket->getContentRectInWorld().origin.x, right);
    EXPECT_NEAR(room()->getScrollWnd()->getPositionX(), room()->getScrollWnd()->getSavedPosition().x, 0.5f);
    EXPECT_NEAR(room()->getScrollWnd()->getPositionY(), 0, 0.5f) << "the shelf rolled back to its start";
    // This flag is read from the class and not from the room object, so it does not belong to a
    // single visit.
    EXPECT_FALSE(P001::isToolScrollFirstRun());
}

TEST_F(CareRoomTest, TheShowerWaitsForTheCostumeAndStays200FromTheLeftEdge) {
    openRoom(1);
    closeStory();
    KzSprite* head = room()->getSprinkler();
    const eng::Vec2 home = worldOf(head);
    // The same kind of drag that works later is tried first with the costume still on; neither the
    // position nor the shower sound may react.
    drag({home, eng::Vec2(100, 600)}, 0.5);
    advance(0.2);
    EXPECT_EQ(worldOf(head), home) << "the shower may not move before the costume is off";
    EXPECT_EQ(countHeard("sfx_general_06"), 0);

    takeCostumeOff();
    press(0, home);
    advance(0.2);
    move(0, eng::Vec2(20, 600));
    frames(1);
    // Only x is limited. The finger goes to x 20, so with a visible origin of 0 the head stops at
    // 200, while y still follows the finger to 600.
    const float leftmost = eng::Director::instance().getVisibleOrigin().x + P001::kSprinklerLeftMargin;
    EXPECT_NEAR(worldOf(head).x, leftmost, 0.5f);
    EXPECT_NEAR(worldOf(head).y, 600, 0.5f);
    EXPECT_NE(room()->getShowerEmitter(), nullptr);
    EXPECT_EQ(countHeard("sfx_general_06"), 1);
    release(0, eng::Vec2(20, 600));
    advance(0.4);
    EXPECT_EQ(room()->getShowerEmitter(), nullptr);
    EXPECT_NEAR(worldOf(head).distance(home), 0, 0.5f) << "let go, the shower goes back to its hook";
}

TEST_F(CareRoomTest, NoChatterWhileTheStoryIsUpThenAGiggleAfterFiveIdleSeconds) {
    openRoom(2);   // a girl
    advance(6.5);  // the card closes by itself at 7.8 s
    EXPECT_EQ(countHeard("voice_hehe_01"), 0) << "no chatter while the story card is up";
    advance(0.5);
    ASSERT_TRUE(room()->isStoryClosed());
    advance(4.6);
    EXPECT_EQ(countHeard("voice_hehe_01"), 0);
    advance(0.2);
    EXPECT_EQ(countHeard("voice_hehe_01"), 1);
    advance(9.8);  // 5 s of rest, then 5 s of waiting
    EXPECT_EQ(countHeard("voice_xixi_01"), 0);
    advance(0.4);
    EXPECT_EQ(countHeard("voice_xixi_01"), 1) << "the next giggle of the cycle";
}

TEST_F(CareRoomTest, ATouchRestartsTheIdleWait) {
    openRoom(1);  // a boy
    closeStory();
    advance(4.0);
    KzSprite* costume = room()->getClothes();
    tap(worldOf(costume));
    // Eight seconds after the card closed, a wait that had not restarted would have ended long
    // ago. Restarted when the costume is back, 0.3 s after the tap, it ends at 5.3 s, between the
    // checks at 4.0 s and 5.5 s.
    advance(4.0);
    EXPECT_EQ(countHeard("voice1_hehe_01"), 0);
    advance(1.5);  // the costume's way back ends 0.3 s after the tap, and restarts the wait too
    EXPECT_EQ(countHeard("voice1_hehe_01"), 1);
}

TEST_F(CareRoomTest, TheCameraHidesTheCostumeArrow) {
    openRoom(1);
    room()->onClickCamera();
    // The camera works on the arrow's opacity, while the hint tests read isVisible; the two are
    // separate states of the same sprite.
    EXPECT_EQ(room()->getClothesArrow()->getOpacity(), 0);
    room()->onCloseCamera();
    EXPECT_EQ(room()->getClothesArrow()->getOpacity(), 255);
}

}  // namespace
}  // namespace caretest

namespace caretest {
namespace {

// The hand-back and the game window are for the tools that finish during a drag
// or open a mini-game; any tool of the shelf carries them, so the shampoo shows them.
TEST_F(CareRoomTest, AToolFinishedDuringADragFliesHomeUntouchableThenReports) {
    openRoomReady(1);
    P001_HeadWash* shampoo = tool<P001_HeadWash>();
    bringIntoShelf(shampoo->getShelfSprite());
    KzSprite* sprite = shampoo->getShelfSprite();
    const eng::Vec2 start = worldOf(sprite);
    press(0, start);
    frames(1);
    move(0, eng::Vec2(500, 600));
    frames(2);
    ASSERT_TRUE(shampoo->getInHandSprite()->isVisible());
    // Called directly while the finger is still down, in place of a job that ends in mid-drag. The
    // later release must not disturb the flight home.
    shampoo->handBackAfterFinish(true);
    EXPECT_FALSE(sprite->isEnabled());
    EXPECT_FALSE(room()->getScrollWnd()->isEnabled());
    release(0, eng::Vec2(500, 600));
    frames(1);
    EXPECT_EQ(countHeard("voice1_hehe_01"), 0) << "the praise waits for the tool to arrive";
    advance(0.15);
    EXPECT_FALSE(shampoo->getInHandSprite()->isVisible());
    EXPECT_TRUE(sprite->isEnabled());
    EXPECT_TRUE(room()->getScrollWnd()->isEnabled());
    EXPECT_EQ(countHeard("voice1_hehe_01"), 1) << "the room heard that the job is done";
    bool ticked = false;
    // The tick is looked for among the children of the item's parent, so it is expected beside the
    // shelf sprite and not inside it.
    for (eng::Node* n : sprite->getParent()->getChildren())
        if (auto* s = dynamic_cast<KzSprite*>(n)) ticked = ticked || s->getSpriteFileName() == "game/common/hook.png";
    EXPECT_TRUE(ticked) << "a tick on the shelf item";
}

TEST_F(CareRoomTest, AGameWindowStopsTheChatterAndTheShowerHintUntilItCloses) {
    openRoomReady(2);
    P001_HeadWash* shampoo = tool<P001_HeadWash>();
    // An empty layer is enough as the game, since only the window around it and the room's
    // reaction are tested.
    KzLayer* game = KzLayer::create();
    QmModalDialog* window = shampoo->openGameWindow(game);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(room()->isGameWndOpen());
    EXPECT_EQ(window->getParent(), room());
    EXPECT_EQ(window->getLocalZOrder(), P001::kDialogZOrder);
    // Six seconds is longer than the five-second idle wait, so silence here comes from the open
    // window and not from a wait still running.
    advance(6);
    EXPECT_EQ(countHeard("voice_hehe_01"), 0) << "no chatter while a game is open";
    shampoo->closeGameWindow(window);
    EXPECT_FALSE(room()->isGameWndOpen());
    // Leaves time for a full five-second wait counted from the closing.
    advance(5.2);
    EXPECT_EQ(countHeard("voice_hehe_01"), 1);
}

}  // namespace
}  // namespace caretest

namespace caretest {
namespace {

TEST_F(CareRoomTest, LeavingTheRoomDropsItsSceneAndTheNextVisitStartsFresh) {
    openRoomReady(3);
    P001_HeadWash* shampoo = tool<P001_HeadWash>();
    rub(shampoo, {areaCentre(shampoo) + eng::Vec2(-40, 0), areaCentre(shampoo) + eng::Vec2(40, 0)}, 0.5);
    ASSERT_TRUE(shampoo->getIsCure());
    // This extra reference keeps the room object alive after the page change, so its child list
    // can still be read below.
    eng::RefPtr<P001> old(room());
    runtime().keyBack();
    advance(1.5);
    EXPECT_EQ(currentPage()->getPageNumber(), 102) << "back from the care room is the pet choice";
    EXPECT_TRUE(old->getChildren().empty()) << "the room let go of its whole tree";
    // Bubbles and rubbish are kept by the tool class, not by one room, so they would carry over
    // into the next visit if leaving did not clear them.
    EXPECT_EQ(P001_Base::getBubblesNumber(), 0);
    EXPECT_TRUE(P001_Base::rubbishList().empty());
    // Given up before the second visit, so that the test no longer holds the old room while the
    // new one is built.
    old = nullptr;
    // The same pet is chosen again, so the change of story comes from the visit and not from the
    // pet.
    openRoom(3);
    EXPECT_EQ(P001::getPlot(), P001::kPlot1) << "the next visit plays the next story";
    EXPECT_FALSE(tool<P001_HeadWash>()->getIsCure()) << "nothing of the last visit is kept";
}

}  // namespace
}  // namespace caretest
