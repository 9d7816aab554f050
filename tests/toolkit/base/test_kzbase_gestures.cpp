// Two-finger gestures through the real dispatcher: the pinch factor and its limits,
// mirrored nodes keeping their sign, rotation from the third report on, and the
// click a second finger takes away.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "tests/toolkit/base/KzTouchTestSupport.h"

namespace kztest {
namespace {

using eng::Vec2;

const Vec2 kAt(200, 300);

class KzGestureTest : public KzTouchTest {
protected:
    KzSprite* pinchable(bool scale, bool rotate) {
        KzSprite* s = makeSprite("pet", kAt, "box.png");
        log_->listenToClicks(s);
        log_->listenToMoves(s);
        s->multiTouchScale = scale;
        s->multiTouchRotate = rotate;
        return put(s);
    }
    // First finger held on the node; the second goes down at `from` and then to each point.
    void secondFinger(const Vec2& from, const std::vector<Vec2>& points) {
        press(0, kAt);
        press(1, from);
        for (const Vec2& p : points) move(1, p);
        release(1, points.empty() ? from : points.back());
        release(0, kAt);
    }
};

struct PinchCase {
    const char* name;
    float startX, startY;
    float firstDistance, secondDistance;
    double wantX, wantY;  // as factors of the window width W: computed below
};

class KzPinchTest : public KzGestureTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(KzPinchTest, ScaleGrowsByTwiceTheChangeOverTheWindowWidthWithinTheLimits) {
    const PinchCase& c = GetParam();
    KzSprite* s = pinchable(true, false);
    s->setScaleX(c.startX);
    s->setScaleY(c.startY);
    secondFinger(kAt + Vec2(c.firstDistance - 1, 0), {kAt + Vec2(c.firstDistance, 0), kAt + Vec2(c.secondDistance, 0)});
    EXPECT_NEAR(s->getScaleX(), c.wantX, 1e-5) << c.name;
    EXPECT_NEAR(s->getScaleY(), c.wantY, 1e-5) << c.name;
    EXPECT_EQ(log_->count("pet:click"), 0) << c.name;
}

const double kW = 768.0;  // the design width is the window width in points
INSTANTIATE_TEST_SUITE_P(
    Pinches, KzPinchTest,
    ::testing::Values(PinchCase{"100 further apart", 1, 1, 100, 200, 1 + 200 / kW, 1 + 200 / kW},
                      PinchCase{"closer", 1, 1, 300, 200, 1 - 200 / kW, 1 - 200 / kW},
                      PinchCase{"capped at 2", 1.9f, 1.9f, 100, 400, 2.0, 2.0},
                      PinchCase{"floored at 0.5", 0.6f, 0.6f, 400, 100, 0.5, 0.5},
                      PinchCase{"mirrored keeps its sign", -1, 1, 100, 200, -(1 + 200 / kW), 1 + 200 / kW},
                      PinchCase{"mirrored is capped by magnitude", -1.9f, 1.9f, 100, 400, -2.0, 2.0}),
    [](const ::testing::TestParamInfo<PinchCase>& i) { return "case" + std::to_string(i.index); });

TEST_F(KzGestureTest, ScaleLimitsAreTheNodesOwn) {
    KzSprite* s = pinchable(true, false);
    s->maxScale = 1.1f;
    secondFinger(kAt + Vec2(99, 0), {kAt + Vec2(100, 0), kAt + Vec2(400, 0)});
    EXPECT_FLOAT_EQ(s->getScale(), 1.1f);
}

TEST_F(KzGestureTest, RotationStartsWithTheThirdReport) {
    KzSprite* s = pinchable(false, true);
    // Reports: distance only; angle 45 stored; angle 90: turned 45 degrees anticlockwise.
    secondFinger(kAt + Vec2(100, 0), {kAt + Vec2(101, 0), kAt + Vec2(100, 100), kAt + Vec2(0, 100)});
    EXPECT_NEAR(s->getRotation(), 315.0f, 1e-3);
    EXPECT_EQ(s->getScale(), 1.0f);
}

TEST_F(KzGestureTest, RotationTurnsClockwiseWithTheFingers) {
    KzSprite* s = pinchable(false, true);
    s->setRotation(10);
    secondFinger(kAt + Vec2(0, 100), {kAt + Vec2(0, 101), kAt + Vec2(100, 100), kAt + Vec2(100, 0)});
    EXPECT_NEAR(s->getRotation(), 55.0f, 1e-3);
}

TEST_F(KzGestureTest, WithoutTheTwoFingerSettingsASecondFingerChangesNothing) {
    KzSprite* s = pinchable(false, false);
    secondFinger(kAt + Vec2(99, 0), {kAt + Vec2(100, 0), kAt + Vec2(400, 0)});
    EXPECT_EQ(s->getScale(), 1.0f);
    EXPECT_EQ(log_->count("pet:click"), 1);  // the second finger went unseen
}

TEST_F(KzGestureTest, AfterTheSecondFingerLiftsTheDragGoesOnButNoClick) {
    KzSprite* s = pinchable(true, false);
    press(0, kAt);
    press(1, kAt + Vec2(100, 0));
    release(1, kAt + Vec2(100, 0));
    move(0, kAt + Vec2(5, 0));
    release(0, kAt + Vec2(5, 0));
    EXPECT_EQ(log_->count("pet:click"), 0);
    EXPECT_EQ(log_->count("pet:moveended"), 1);
    EXPECT_EQ(s->getPosition(), kAt + Vec2(5, 0));
    tap(kAt + Vec2(5, 0));  // a new gesture counts clicks again
    EXPECT_EQ(log_->count("pet:click"), 1);
}

}  // namespace
}  // namespace kztest
