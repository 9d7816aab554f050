// The tweezers and the worm maze through real touches: the maze opened over a
// smelly spot, the worm grabbed only at its body, held at a wall, dropped when
// the finger runs away, left where it was let go and grabbed again, the way
// from start to exit with the tray, the worm out the moment its body meets the
// exit, a worm out counting however the window is closed (with or without a
// tray), the close button leaving the spot open, and two spots needing two
// mazes; a golden screenshot of the worm half-way.
#include <algorithm>
#include <cmath>
#include <fstream>

#include <box2d/b2_body.h>
#include <box2d/b2_mouse_joint.h>

#include "engine/io/FileUtils.h"
#include "pages/care/P001_Forceps.h"
#include "pages/care/P001_Froceps_Game.h"
#include "tests/pages/care/CareTestSupport.h"
#include "tests/harness/GoldenImage.h"
#include "tests/pages/care/CareToolDrivers.h"

namespace {

using caretest::CareToolsTest;

constexpr float kWormRadius = 20;
constexpr float kHalfWall = 11;

using CareMazeTest = CareToolsTest;

TEST_F(CareMazeTest, ASpotOpensItsMazeWithTheWormAtTheStart) {
    openRoomReady(1);
    ASSERT_EQ(tweezers()->getRubbish().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(smellySpot(i)->isVisible());  // the fireflies show the spot
        EXPECT_NE(smellySpot(i)->getUserData2(), nullptr);
    }
    const int opened = countHeard("sfx_general_03");
    openMazeAt(0);
    ASSERT_NE(mazeGame(), nullptr);
    EXPECT_TRUE(room()->isGameWndOpen());
    EXPECT_EQ(countHeard("sfx_general_03"), opened + 1);
    EXPECT_TRUE(wormAt().distance(mazeCell(0, 0)) < 1);
    b2Body* wormBody = mazeGame()->getWormBody();
    ASSERT_NE(wormBody, nullptr);
    EXPECT_EQ(wormBody->GetType(), b2_dynamicBody);
    EXPECT_NEAR(wormBody->GetPosition().x * 32, mazeCell(0, 0).x, 0.01);
    ASSERT_NE(mazeGame()->getMazeBody(), nullptr);
    EXPECT_EQ(mazeGame()->getMazeBody()->GetType(), b2_staticBody);
    EXPECT_FALSE(mazeGame()->getTray()->isVisible());
    EXPECT_FALSE(mazeGame()->getExitArea()->isVisible());
}

TEST_F(CareMazeTest, TweezersAwayFromTheWormGrabNothingAndFollowTheFinger) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(mazeGame(), nullptr);
    eng::Vec2 finger = takeForceps();
    // Over the open floor of the first cell, beside the worm and then just off its body.
    for (const eng::Vec2& tip : {mazeCell(1, 0), wormAt() + eng::Vec2(kWormRadius + 4, 0)}) {
        tipTo(finger, tip);
        EXPECT_FALSE(mazeGame()->isWormCaught());
        EXPECT_EQ(mazeGame()->getMouseJoint(), nullptr);
        EXPECT_LT(worldOf(mazeGame()->getForceps()).distance(finger + eng::Vec2(110, -30)), 2.0f);
    }
    EXPECT_LT(wormAt().distance(mazeCell(0, 0)), 1);
    const eng::Vec2 grabAt = wormAt() + eng::Vec2(kWormRadius - 4, 0);
    tipTo(finger, grabAt);
    EXPECT_TRUE(mazeGame()->isWormCaught());
    ASSERT_NE(mazeGame()->getMouseJoint(), nullptr);
    EXPECT_NEAR(mazeGame()->getMouseJoint()->GetMaxForce(), 200 * mazeGame()->getWormBody()->GetMass(), 1e-3);
    EXPECT_NEAR(mazeGame()->getMouseJoint()->GetTarget().x * 32, grabAt.x, 0.01);
    EXPECT_EQ(countHeard("sfx_p001_08"), 1);
}

// Below the first cell is a wall (grid line y 960, 22 thick): pulled into it,
// the worm stops with its body on the wall's face and does not pass.
TEST_F(CareMazeTest, TheWormPulledAgainstAWallStaysAtTheWall) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(mazeGame(), nullptr);
    eng::Vec2 finger = grabWorm();
    const float wallFace = 960 + kHalfWall;
    tipTo(finger, eng::Vec2(mazeCell(0, 0).x, wallFace - 60));  // well inside the wall
    advance(1.0);
    ASSERT_TRUE(mazeGame()->isWormCaught());
    EXPECT_NEAR(wormAt().y, wallFace + kWormRadius, 1.5f);
    EXPECT_LT(std::fabs(wormAt().x - mazeCell(0, 0).x), 64 - kHalfWall - kWormRadius);  // still in its cell
    // the tweezers are drawn holding it
    EXPECT_LT(mazeGame()->getForceps()->getPosition().distance(wormAt() + eng::Vec2(165, -70)), 0.5f);
}

// Pulled on past the wall, the finger runs 120 from the tweezers: they let go and fly home.
TEST_F(CareMazeTest, TheFingerRunningAwayDropsTheWorm) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(mazeGame(), nullptr);
    eng::Vec2 finger = grabWorm();
    tipTo(finger, eng::Vec2(mazeCell(0, 0).x, 960 - 150));
    EXPECT_FALSE(mazeGame()->isWormCaught());
    EXPECT_EQ(mazeGame()->getMouseJoint(), nullptr);
    EXPECT_EQ(mazeGame()->getWormBody()->GetType(), b2_staticBody);
    EXPECT_GT(wormAt().y, 960 + kHalfWall + kWormRadius - 1.5f);  // still above the wall
    EXPECT_FALSE(mazeGame()->getForceps()->isEnabled());
    advance(0.4);
    EXPECT_TRUE(mazeGame()->getForceps()->isEnabled());
    EXPECT_LT(mazeGame()->getForceps()->getPosition().distance(mazeGame()->getForceps()->getSavedPosition()), 0.5f);
}

TEST_F(CareMazeTest, LetGoLeavesTheWormWhereItIsAndANewGrabGoesOn) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(mazeGame(), nullptr);
    eng::Vec2 finger = grabWorm();
    walkTheWay(finger, 1, 2);  // to the second row's second cell
    advance(0.5);
    // the point of the worm the tweezers hold is where the tip is
    const eng::Vec2 held =
        eng::Vec2(mazeGame()->getMouseJoint()->GetAnchorB().x, mazeGame()->getMouseJoint()->GetAnchorB().y) * 32;
    EXPECT_LT(held.distance(mazeCell(1, 1)), 3);
    release(1, finger);
    frames(1);
    const eng::Vec2 left = wormAt();
    EXPECT_FALSE(mazeGame()->isWormCaught());
    EXPECT_EQ(mazeGame()->getWormBody()->GetType(), b2_staticBody);
    advance(2.0);
    EXPECT_LT(wormAt().distance(left), 0.01f);
    EXPECT_LE(std::fabs(mazeGame()->getWorm()->getRotation()), 30.01f);
    finger = grabWorm();
    EXPECT_LT(wormAt().distance(left), 1.0f);  // grabbed where it lay
    walkTheWay(finger, 3, 4);
    advance(0.5);
    EXPECT_LT(wormAt().distance(mazeCell(0, 2)), kWormRadius + 3);
}

TEST_F(CareMazeTest, TheWayFromStartToExitClearsTheSpot) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(mazeGame(), nullptr);
    const eng::Vec2 exitAt = mazeScreen(mazeCell(4, 5) + eng::Vec2(128, 0));
    eng::Vec2 finger = grabWorm();
    walkTheWay(finger, 1, 19);
    tipTo(finger, exitAt);
    P001_Froceps_Game* g = mazeGame();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isWormOut());
    EXPECT_EQ(g->getWormBody(), nullptr);
    EXPECT_EQ(g->getMazeBody(), nullptr);
    EXPECT_EQ(smellySpot(0)->getUserTag(), 1);
    EXPECT_EQ(smellySpot(0)->getUserData2(), nullptr);  // its fireflies are gone
    EXPECT_EQ(countHeard("finish"), 1);
    advance(0.6);
    EXPECT_TRUE(g->getTray()->isVisible());
    release(1, finger);
    advance(3.0);
    EXPECT_EQ(tweezers()->getGameDialog(), nullptr);
    EXPECT_FALSE(room()->isGameWndOpen());
    EXPECT_FALSE(tweezers()->getIsCure());  // the other spot is still there
    EXPECT_EQ(smellySpot(1)->getUserTag(), 0);
}

// Out the moment the worm's body meets the exit, while its middle is still outside.
TEST_F(CareMazeTest, TheWormIsOutWhenItsBodyMeetsTheExit) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(mazeGame(), nullptr);
    eng::Vec2 finger = grabWorm();
    walkTheWay(finger, 1, kMazeWaySteps - 1);
    advance(0.5);
    P001_Froceps_Game* g = mazeGame();
    ASSERT_FALSE(g->isWormOut());
    ASSERT_FALSE(g->getExitArea()->getContentRectInWorld().intersects(g->getWorm()->getContentRectInWorld()));
    // A move is handled between frames: it sees the worm as the last frame left it.
    const eng::Rect exitRect = g->getExitArea()->getContentRectInWorld();
    eng::Rect seen = g->getWorm()->getContentRectInWorld();
    eng::Vec2 seenMiddle = worldOf(g->getWorm());
    for (int i = 0; i < 400 && !g->isWormOut(); ++i) {
        finger += eng::Vec2(1, 0);
        move(1, finger);
        if (g->isWormOut()) break;
        ASSERT_FALSE(exitRect.intersects(seen)) << "the worm's body met the exit but it is not out";
        frames(1);
        seen = g->getWorm()->getContentRectInWorld();
        seenMiddle = worldOf(g->getWorm());
    }
    ASSERT_TRUE(g->isWormOut()) << "the worm never reached the exit";
    EXPECT_TRUE(exitRect.intersects(seen));
    EXPECT_FALSE(exitRect.containsPoint(seenMiddle)) << "out before its middle is in the exit";
    release(1, finger);
}

// The exit marks the spot at once; the tool must hear of it however the window
// goes: closed before the tray has carried the worm off, while it does, or
// (a scene without a tray) only by the close button.
struct CloseCase {
    const char* name;
    bool withTray;
    double waitBeforeClose;
};

class CareMazeCloseTest : public CareToolsTest, public ::testing::WithParamInterface<CloseCase> {
protected:
    // A copy of the maze scene without its tray, in front of the real one.
    void useMazeWithoutTray() {
        std::string scene = eng::FileUtils::instance().getStringFromFile(P001_Froceps_Game::kSceneFile);
        ASSERT_FALSE(scene.empty());
        for (size_t at; (at = scene.find("\"name\": \"tray\"")) != std::string::npos;)
            scene.replace(at, 14, "\"name\": \"bin\"");
        const std::string folder = writableFolder() + "/notray";
        ASSERT_TRUE(eng::FileUtils::createDirectories(folder + "/game/json"));
        std::ofstream(folder + "/" + P001_Froceps_Game::kSceneFile) << scene;
        eng::FileUtils::instance().addSearchPath(folder, true);
    }
};

TEST_P(CareMazeCloseTest, AWormOutCountsHoweverTheWindowIsClosed) {
    if (!GetParam().withTray) useMazeWithoutTray();
    openRoomReady(1);
    P001_Forceps* t = tweezers();
    ASSERT_EQ(t->getRubbish().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(::testing::Message() << "smelly spot " << i);
        openMazeAt(i);
        P001_Froceps_Game* g = mazeGame();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->getTray() != nullptr, GetParam().withTray);
        eng::Vec2 finger = grabWorm();
        walkTheWay(finger, 1, kMazeWaySteps - 1, 8);
        tipTo(finger, mazeCell(4, 5) + eng::Vec2(128, 0), 8);
        ASSERT_TRUE(g->isWormOut());
        release(1, finger);
        frames(1);
        advance(GetParam().waitBeforeClose);
        ASSERT_NE(mazeGame(), nullptr) << "the window is still up";
        tap(worldOf(g->getJson()->getSubSpriteByKey("btnClose")));
        advance(2.0);
        EXPECT_EQ(t->getGameDialog(), nullptr);
        EXPECT_FALSE(room()->isGameWndOpen());
        EXPECT_EQ(smellySpot(i)->getUserTag(), 1);
    }
    EXPECT_TRUE(t->getIsCure()) << "both worms are out";
    EXPECT_TRUE(ticked(t));
    openMazeAt(0);
    EXPECT_EQ(mazeGame(), nullptr) << "no maze opens over a spot that is gone";
}

INSTANTIATE_TEST_SUITE_P(Closes, CareMazeCloseTest,
                         ::testing::Values(CloseCase{"atOnce", true, 0}, CloseCase{"whileTheTrayComes", true, 0.7},
                                           CloseCase{"withoutATray", false, 3.0}),
                         [](const ::testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

TEST_F(CareMazeTest, ClosingLeavesTheSpotOpenAndTheNextTouchStartsAgain) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(mazeGame(), nullptr);
    eng::Vec2 finger = grabWorm();
    walkTheWay(finger, 1, 3);
    release(1, finger);
    frames(1);
    KzSprite* close = mazeGame()->getJson()->getSubSpriteByKey("btnClose");
    tap(worldOf(close));
    advance(1.0);
    EXPECT_EQ(tweezers()->getGameDialog(), nullptr);
    EXPECT_FALSE(room()->isGameWndOpen());
    EXPECT_EQ(smellySpot(0)->getUserTag(), 0);
    EXPECT_NE(smellySpot(0)->getUserData2(), nullptr);
    openMazeAt(0);
    ASSERT_NE(mazeGame(), nullptr);
    EXPECT_LT(wormAt().distance(mazeCell(0, 0)), 1);
}

TEST_F(CareMazeTest, TwoSpotsNeedTwoMazes) {
    openRoomReady(1);
    ASSERT_EQ(tweezers()->getRubbish().size(), 2u);
    finishMazes();
    EXPECT_TRUE(tweezers()->getIsCure());
}

TEST_F(CareMazeTest, GoldenWormHalfWay) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(mazeGame(), nullptr);
    eng::Vec2 finger = grabWorm();
    walkTheWay(finger, 1, 10);
    advance(0.5);
    EXPECT_TRUE(eng::test::matchesGolden(screenshot(), std::string(PETCARE_TEST_DATA) + "/care_maze.png"));
}

}  // namespace
