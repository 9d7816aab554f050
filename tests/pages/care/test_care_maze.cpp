// The tweezers and the worm maze through real touches: the maze opened over a
// smelly spot, the worm grabbed only at its body, held at a wall, dropped when
// the finger runs away, left where it was let go and grabbed again, the way
// from start to exit with the tray, the close button leaving the spot open,
// and two spots needing two mazes; a golden screenshot of the worm half-way.
#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_mouse_joint.h>

#include "pages/care/P001_Forceps.h"
#include "pages/care/P001_Froceps_Game.h"
#include "tests/pages/care/CareTestSupport.h"
#include "tests/harness/GoldenImage.h"

namespace {

using caretest::CareRoomTest;

// Cell centres of the maze in design points (five columns of 128 from x 64,
// six rows of 130 down from y 1090), as the generator lays them out.
eng::Vec2 cell(int col, int row) { return eng::Vec2(64 + 128 * col + 64, 1090 - 130 * row - 65); }

// The generator's solution, start to exit.
const int kWay[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {1, 2}, {2, 2}, {2, 1},
                       {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {4, 5}};
constexpr float kWormRadius = 20;
constexpr float kHalfWall = 11;

class CareMazeTest : public CareRoomTest {
protected:
    P001_Forceps* tweezers() { return tool<P001_Forceps>(); }
    KzSprite* spot(int i) { return tweezers()->getRubbish().at(i); }

    // Picks the tweezers from the shelf and moves them so their probe touches spot i.
    void openMazeAt(int i) {
        P001_Forceps* t = tweezers();
        ASSERT_NE(t, nullptr);
        bringIntoShelf(t->getShelfSprite());
        const eng::Vec2 start = worldOf(t->getShelfSprite());
        const eng::Vec2 target = worldOf(spot(i)) + eng::Vec2(85, 70);
        press(0, start);
        frames(1);
        for (int k = 1; k <= 30; ++k) {
            move(0, start + (target - start) * (k / 30.0f));
            frames(1);
        }
        release(0, target);
        advance(1.0);
    }
    P001_Froceps_Game* game() {
        QmModalDialog* dialog = tweezers() ? tweezers()->getGameDialog() : nullptr;
        return dialog ? dynamic_cast<P001_Froceps_Game*>(dialog->getContent()) : nullptr;
    }
    // Screen point of a point in the maze scene.
    eng::Vec2 screen(const eng::Vec2& p) { return game()->getWorm()->getParent()->convertToWorldSpace(p); }
    eng::Vec2 wormAt() { return game()->getWorm()->getPosition(); }

    // Takes the tweezers in the maze: finger down on them and a frame's wait.
    eng::Vec2 takeForceps() {
        const eng::Vec2 at = worldOf(game()->getForceps());
        press(1, at);
        advance(0.2);
        return at;
    }
    // Moves the finger so the tweezers' tip goes to `tip` (maze scene) in steps of at most 4 points.
    void tipTo(eng::Vec2& finger, const eng::Vec2& tip) {
        const eng::Vec2 to = screen(tip) - eng::Vec2(-60, 30);
        const int steps = std::max(1, static_cast<int>(finger.distance(to) / 4));
        const eng::Vec2 from = finger;
        for (int k = 1; k <= steps; ++k) {
            finger = from + (to - from) * (static_cast<float>(k) / steps);
            move(1, finger);
            frames(1);
        }
    }
    // Takes the tweezers and grabs the worm at its middle: the tip comes near
    // from below and right, then lands on the middle in one quick move.
    eng::Vec2 grabWorm() {
        eng::Vec2 finger = takeForceps();
        tipTo(finger, wormAt() + eng::Vec2(45, -45));
        finger = screen(wormAt()) - eng::Vec2(-60, 30);
        move(1, finger);
        frames(1);
        EXPECT_TRUE(game()->isWormCaught());
        return finger;
    }
    void walkTheWay(eng::Vec2& finger, int from, int to) {
        for (int i = from; i <= to; ++i) {
            tipTo(finger, cell(kWay[i][0], kWay[i][1]));
            frames(6);
        }
    }
};

TEST_F(CareMazeTest, ASpotOpensItsMazeWithTheWormAtTheStart) {
    openRoomReady(1);
    ASSERT_EQ(tweezers()->getRubbish().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(spot(i)->isVisible());  // the fireflies show the spot
        EXPECT_NE(spot(i)->getUserData2(), nullptr);
    }
    const int opened = countHeard("sfx_general_03");
    openMazeAt(0);
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(room()->isGameWndOpen());
    EXPECT_EQ(countHeard("sfx_general_03"), opened + 1);
    EXPECT_TRUE(wormAt().distance(cell(0, 0)) < 1);
    b2Body* wormBody = game()->getWormBody();
    ASSERT_NE(wormBody, nullptr);
    EXPECT_EQ(wormBody->GetType(), b2_dynamicBody);
    EXPECT_NEAR(wormBody->GetPosition().x * 32, cell(0, 0).x, 0.01);
    ASSERT_NE(game()->getMazeBody(), nullptr);
    EXPECT_EQ(game()->getMazeBody()->GetType(), b2_staticBody);
    EXPECT_FALSE(game()->getTray()->isVisible());
    EXPECT_FALSE(game()->getExitArea()->isVisible());
}

TEST_F(CareMazeTest, TweezersAwayFromTheWormGrabNothingAndFollowTheFinger) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(game(), nullptr);
    eng::Vec2 finger = takeForceps();
    // Over the open floor of the first cell, beside the worm and then just off its body.
    for (const eng::Vec2& tip : {cell(1, 0), wormAt() + eng::Vec2(kWormRadius + 4, 0)}) {
        tipTo(finger, tip);
        EXPECT_FALSE(game()->isWormCaught());
        EXPECT_EQ(game()->getMouseJoint(), nullptr);
        EXPECT_LT(worldOf(game()->getForceps()).distance(finger + eng::Vec2(110, -30)), 2.0f);
    }
    EXPECT_LT(wormAt().distance(cell(0, 0)), 1);
    const eng::Vec2 grabAt = wormAt() + eng::Vec2(kWormRadius - 4, 0);
    tipTo(finger, grabAt);
    EXPECT_TRUE(game()->isWormCaught());
    ASSERT_NE(game()->getMouseJoint(), nullptr);
    EXPECT_NEAR(game()->getMouseJoint()->GetMaxForce(), 200 * game()->getWormBody()->GetMass(), 1e-3);
    EXPECT_NEAR(game()->getMouseJoint()->GetTarget().x * 32, grabAt.x, 0.01);
    EXPECT_EQ(countHeard("sfx_p001_08"), 1);
}

// Below the first cell is a wall (grid line y 960, 22 thick): pulled into it,
// the worm stops with its body on the wall's face and does not pass.
TEST_F(CareMazeTest, TheWormPulledAgainstAWallStaysAtTheWall) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(game(), nullptr);
    eng::Vec2 finger = grabWorm();
    const float wallFace = 960 + kHalfWall;
    tipTo(finger, eng::Vec2(cell(0, 0).x, wallFace - 60));  // well inside the wall
    advance(1.0);
    ASSERT_TRUE(game()->isWormCaught());
    EXPECT_NEAR(wormAt().y, wallFace + kWormRadius, 1.5f);
    EXPECT_LT(std::fabs(wormAt().x - cell(0, 0).x), 64 - kHalfWall - kWormRadius);  // still in its cell
    // the tweezers are drawn holding it
    EXPECT_LT(game()->getForceps()->getPosition().distance(wormAt() + eng::Vec2(165, -70)), 0.5f);
}

// Pulled on past the wall, the finger runs 120 from the tweezers: they let go and fly home.
TEST_F(CareMazeTest, TheFingerRunningAwayDropsTheWorm) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(game(), nullptr);
    eng::Vec2 finger = grabWorm();
    tipTo(finger, eng::Vec2(cell(0, 0).x, 960 - 150));
    EXPECT_FALSE(game()->isWormCaught());
    EXPECT_EQ(game()->getMouseJoint(), nullptr);
    EXPECT_EQ(game()->getWormBody()->GetType(), b2_staticBody);
    EXPECT_GT(wormAt().y, 960 + kHalfWall + kWormRadius - 1.5f);  // still above the wall
    EXPECT_FALSE(game()->getForceps()->isEnabled());
    advance(0.4);
    EXPECT_TRUE(game()->getForceps()->isEnabled());
    EXPECT_LT(game()->getForceps()->getPosition().distance(game()->getForceps()->getSavedPosition()), 0.5f);
}

TEST_F(CareMazeTest, LetGoLeavesTheWormWhereItIsAndANewGrabGoesOn) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(game(), nullptr);
    eng::Vec2 finger = grabWorm();
    walkTheWay(finger, 1, 2);  // to the second row's second cell
    advance(0.5);
    // the point of the worm the tweezers hold is where the tip is
    const eng::Vec2 held = eng::Vec2(game()->getMouseJoint()->GetAnchorB().x, game()->getMouseJoint()->GetAnchorB().y) * 32;
    EXPECT_LT(held.distance(cell(1, 1)), 3);
    release(1, finger);
    frames(1);
    const eng::Vec2 left = wormAt();
    EXPECT_FALSE(game()->isWormCaught());
    EXPECT_EQ(game()->getWormBody()->GetType(), b2_staticBody);
    advance(2.0);
    EXPECT_LT(wormAt().distance(left), 0.01f);
    EXPECT_LE(std::fabs(game()->getWorm()->getRotation()), 30.01f);
    finger = grabWorm();
    EXPECT_LT(wormAt().distance(left), 1.0f);  // grabbed where it lay
    walkTheWay(finger, 3, 4);
    advance(0.5);
    EXPECT_LT(wormAt().distance(cell(0, 2)), kWormRadius + 3);
}

TEST_F(CareMazeTest, TheWayFromStartToExitClearsTheSpot) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(game(), nullptr);
    const eng::Vec2 exitAt = screen(cell(4, 5) + eng::Vec2(128, 0));
    eng::Vec2 finger = grabWorm();
    walkTheWay(finger, 1, 19);
    tipTo(finger, exitAt);
    P001_Froceps_Game* g = game();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isWormOut());
    EXPECT_EQ(g->getWormBody(), nullptr);
    EXPECT_EQ(g->getMazeBody(), nullptr);
    EXPECT_EQ(spot(0)->getUserTag(), 1);
    EXPECT_EQ(spot(0)->getUserData2(), nullptr);  // its fireflies are gone
    EXPECT_EQ(countHeard("finish"), 1);
    advance(0.6);
    EXPECT_TRUE(g->getTray()->isVisible());
    release(1, finger);
    advance(3.0);
    EXPECT_EQ(tweezers()->getGameDialog(), nullptr);
    EXPECT_FALSE(room()->isGameWndOpen());
    EXPECT_FALSE(tweezers()->getIsCure());  // the other spot is still there
    EXPECT_EQ(spot(1)->getUserTag(), 0);
}

TEST_F(CareMazeTest, ClosingLeavesTheSpotOpenAndTheNextTouchStartsAgain) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(game(), nullptr);
    eng::Vec2 finger = grabWorm();
    walkTheWay(finger, 1, 3);
    release(1, finger);
    frames(1);
    KzSprite* close = game()->getJson()->getSubSpriteByKey("btnClose");
    tap(worldOf(close));
    advance(1.0);
    EXPECT_EQ(tweezers()->getGameDialog(), nullptr);
    EXPECT_FALSE(room()->isGameWndOpen());
    EXPECT_EQ(spot(0)->getUserTag(), 0);
    EXPECT_NE(spot(0)->getUserData2(), nullptr);
    openMazeAt(0);
    ASSERT_NE(game(), nullptr);
    EXPECT_LT(wormAt().distance(cell(0, 0)), 1);
}

TEST_F(CareMazeTest, TwoSpotsNeedTwoMazes) {
    openRoomReady(1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(tweezers()->getIsCure());
        openMazeAt(i);
        ASSERT_NE(game(), nullptr);
        eng::Vec2 finger = grabWorm();
        walkTheWay(finger, 1, 19);
        tipTo(finger, cell(4, 5) + eng::Vec2(128, 0));
        release(1, finger);
        advance(3.0);
        EXPECT_EQ(spot(i)->getUserTag(), 1);
    }
    EXPECT_TRUE(tweezers()->getIsCure());
}

TEST_F(CareMazeTest, GoldenWormHalfWay) {
    openRoomReady(1);
    openMazeAt(0);
    ASSERT_NE(game(), nullptr);
    eng::Vec2 finger = grabWorm();
    walkTheWay(finger, 1, 10);
    advance(0.5);
    EXPECT_TRUE(eng::test::matchesGolden(screenshot(), std::string(PETCARE_TEST_DATA) + "/care_maze.png"));
}

}  // namespace
