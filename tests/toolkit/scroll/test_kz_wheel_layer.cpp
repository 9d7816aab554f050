// KzWheelLayer under real fingers: the spoke layout and what it puts on screen,
// which spokes are drawn at a rotation, the flick and its clamp to the span, a
// slow drag settling on whole degrees, selection by click and by index, and
// refused input.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Director.h"
#include "tests/toolkit/scroll/ScrollTestSupport.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scroll/KzWheelLayer.h"

namespace kztest {
namespace {

using eng::Rect;
using eng::Vec2;

// Drives a wheel by finger and by call and checks its angles, its visible spokes and where their
// contents end up on screen. The tests share one fixture whose makeWheel builds the spokes and
// puts the wheel on stage. Angles grow clockwise, with 0 to the right and -90 at the top, so the
// wheel turns from 0 down to minus its span to bring later spokes up. getCurrentRotate gives the
// angle the wheel is heading for and getRotation the one it has reached, so tests advance the
// clock before comparing the second.
const Vec2 kCentre(384, 681);
// Also the radius of the circle the finger follows in the slow turns.
constexpr float kSpokeLength = 200;

class WheelTest : public KzTouchTest {
protected:
    // `count` tiles riding `kSpokeLength` out along their spokes, `step` degrees apart,
    // the wheel centred on kCentre and taking touches anywhere.
    KzWheelLayer* makeWheel(int count, float step) {
        KzWheelLayer* wheel = KzWheelLayer::create();
        wheel->setPosition(kCentre);
        std::vector<eng::RefPtr<KzWheelItem>> items;
        for (int i = 0; i < count; ++i) {
            KzLayer* spoke = KzLayer::create();
            eng::Size s = spoke->getContentSize();
            // The tile sits to the right of the layer's centre, so turning the layer swings it
            // round the wheel; at layer rotation 0 it points right.
            KzSprite* tile =
                makeSprite("c" + std::to_string(i), Vec2(s.width / 2 + kSpokeLength, s.height / 2), "tile_red.png");
            spoke->addChild2(tile);
            items.emplace_back(KzWheelItem::create(spoke, tile));
        }
        // This 200 is the opacity of the contents' touch effect, not the spoke length; the final
        // 50 is how far a selected content slides out.
        wheel->initWithItems(items, step, 200, eng::Color3B(166, 166, 166), 50);
        // The touch rectangle is in the wheel's own coordinates and covers its whole content area,
        // so drags may start between the spokes too.
        wheel->setCustomizeTouchRect(Rect(Vec2(), wheel->getContentSize()), true);
        return put(wheel);
    }
    // The middle of the rectangle stays on the tile's centre however the spoke is turned, so this
    // can be used at any rotation.
    static Vec2 worldCentre(KzBase* kz) {
        Rect r = kz->getContentRectInWorld();
        return Vec2(r.midX(), r.midY());
    }
    // Writes one digit per spoke, 1 for shown, and on the way checks that a spoke's layer and its
    // content are shown or hidden together.
    static std::string shownSpokes(KzWheelLayer* wheel) {
        std::string s;
        for (int i = 0; i < wheel->getItemCount(); ++i) {
            KzWheelItem* item = wheel->getItem(i);
            bool shown = item->getLayer()->isVisible();
            EXPECT_EQ(item->getContent()->nodeInstance()->isVisible(), shown) << i;
            s += shown ? '1' : '0';
        }
        return s;
    }
};

TEST_F(WheelTest, SpokesFanOutFromTheTopByTheStep) {
    KzWheelLayer* wheel = makeWheel(5, 30);
    ASSERT_EQ(wheel->getItemCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(wheel->getItem(i)->getLayer()->getRotation(), -90.0f + 30.0f * static_cast<float>(i)) << i;
        EXPECT_EQ(wheel->getItem(i)->getLayer()->getTag(), i);
        EXPECT_EQ(wheel->getItem(i)->getContent()->nodeInstance()->getTag(), i);
        EXPECT_EQ(wheel->getItem(i)->getContent()->effectOpacity, 200);
    }
    // The span is the angle between the first and the last spoke: 4 steps of 30, not 5.
    EXPECT_FLOAT_EQ(wheel->getAngleSpan(), 120);
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), 0);
    EXPECT_EQ(wheel->getSelectedItem(), -1);
    EXPECT_EQ(wheel->getPrevSelectedItem(), -1);
    EXPECT_EQ(shownSpokes(wheel), "11111");
    // Spoke 0 points up, spoke 3 to the right, spoke 4 30 degrees below it.
    Vec2 up = worldCentre(wheel->getItem(0)->getContent());
    EXPECT_NEAR(up.x, kCentre.x, 0.5f);
    EXPECT_NEAR(up.y, kCentre.y + kSpokeLength, 0.5f);
    Vec2 right = worldCentre(wheel->getItem(3)->getContent());
    EXPECT_NEAR(right.x, kCentre.x + kSpokeLength, 0.5f);
    EXPECT_NEAR(right.y, kCentre.y, 0.5f);
    Vec2 below = worldCentre(wheel->getItem(4)->getContent());
    // Spoke 4 stands at 30 degrees clockwise from the right, so it is 200 x sin 30 = 100 points
    // below the centre.
    EXPECT_NEAR(below.y, kCentre.y - kSpokeLength / 2, 0.5f);
    frames(1);
    EXPECT_TRUE(expectPixelNear(screenshot(), up, eng::Color4B(255, 0, 0, 255)));
    // The spokes cover only -90 to 30 degrees, so the spot straight to the left stays empty.
    EXPECT_TRUE(expectPixelNear(screenshot(), kCentre + Vec2(-kSpokeLength, 0), eng::Color4B(0, 0, 0, 255)));
}

// The angle runs from the right-hand ray through below (90) and left (180) to above (270), so it
// does not turn negative above the ray.
TEST_F(WheelTest, TheClockwiseAngleOfAPointIsMeasuredFromTheCentre) {
    KzWheelLayer* wheel = makeWheel(1, 30);
    EXPECT_NEAR(wheel->getWheelLayerPointDegree(kCentre + Vec2(0, -100)), 90, 1e-3);
    EXPECT_NEAR(wheel->getWheelLayerPointDegree(kCentre + Vec2(-100, 0)), 180, 1e-3);
    EXPECT_NEAR(wheel->getWheelLayerPointDegree(kCentre + Vec2(0, 100)), 270, 1e-3);
}

struct VisibleCase {
    float rotation;
    const char* shown;
};

class WheelVisibilityTest : public WheelTest, public ::testing::WithParamInterface<VisibleCase> {};

// A spoke is drawn if its angle plus the rotation is at most 180 degrees from -90, exactly 180
// included. At rotation 0 the spoke at 90 is just shown. The one at 270 points the same way as the
// first, a full turn on, and stays hidden so that the two do not overlap.
TEST_P(WheelVisibilityTest, OnlySpokesWithinHalfATurnOfTheTopAreDrawn) {
    KzWheelLayer* wheel = makeWheel(6, 90);  // spokes at -90, 0, 90, 180, 270, 360
    wheel->rotateTo(GetParam().rotation, false, 0);
    EXPECT_EQ(shownSpokes(wheel), GetParam().shown) << GetParam().rotation;
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), GetParam().rotation);
    // The wheel keeps the full angle, here down to -450, while the node's rotation is reduced to
    // less than one turn with the sign kept: -450 becomes -90.
    EXPECT_FLOAT_EQ(wheel->getRotation(), std::fmod(GetParam().rotation, 360.0f));
}

INSTANTIATE_TEST_SUITE_P(Rotations, WheelVisibilityTest,
                         ::testing::Values(VisibleCase{0, "111000"}, VisibleCase{-180, "111110"},
                                           VisibleCase{-360, "001111"}, VisibleCase{-450, "000111"}));

// A straight drag towards or away from the centre, the time it takes and the angle the wheel must
// come to rest at.
struct FlickCase {
    const char* name;
    float start;
    float fromX, toX;  // along the line through the centre, right of it
    int ms;
    float settles;
};

class WheelFlickTest : public WheelTest, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(WheelFlickTest, AQuickFlickTurnsFurtherWithinTheSpan) {
    const FlickCase& c = GetParam();
    KzWheelLayer* wheel = makeWheel(5, 30);
    wheel->rotateTo(c.start, false, 0);
    // The finger stays on one ray from the centre: the drag itself turns nothing.
    drag({kCentre + Vec2(c.fromX, 0), kCentre + Vec2(c.toX, 0)}, c.ms / 1000.0);
    // The resting angle is known as soon as the finger lifts; the visible turn to it takes the
    // time advanced below.
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), c.settles) << c.name;
    // The drag must turn the wheel, not carry it along.
    EXPECT_EQ(wheel->getPosition(), kCentre) << c.name;
    advance(0.35);
    EXPECT_NEAR(wheel->getRotation(), c.settles, 1e-3) << c.name;
}

// Leftward flicks turn towards the negative end and rightward ones back. The span of 120 allows
// -120 to 0, so the flick from -110 stops at -120 and the one to the right cannot leave 0. The
// last two show that a flick has to be both quick and long: 320 ms is too slow, 25 points too
// short.
INSTANTIATE_TEST_SUITE_P(Flicks, WheelFlickTest,
                         ::testing::Values(FlickCase{"left from -30", -30, 240, 140, 200, -40},
                                           FlickCase{"right from 0", 0, 140, 240, 200, 0},
                                           FlickCase{"far left near the end", -110, 240, 40, 100, -120},
                                           FlickCase{"too slow", -30, 240, 140, 320, -30},
                                           FlickCase{"too short", -30, 240, 215, 100, -30}),
                         [](const ::testing::TestParamInfo<FlickCase>& i) { return "case" + std::to_string(i.index); });

TEST_F(WheelTest, ASlowTurnSettlesOnWholeDegreesInAFifthOfASecond) {
    KzWheelLayer* wheel = makeWheel(5, 30);
    const float target = 47.6f;  // degrees counter-clockwise, so the wheel turns to -47.6
    press(0, kCentre + Vec2(kSpokeLength, 0));
    frames(1);
    for (int i = 1; i <= 20; ++i) {
        // The finger goes round in 20 steps of 2.38 degrees; the factor turns degrees into
        // radians.
        float a = target * static_cast<float>(i) / 20 * 0.017453292f;
        move(0, kCentre + Vec2(std::cos(a), std::sin(a)) * kSpokeLength);
        frames(1);
    }
    // Holding the finger still makes the gesture longer than the 320 ms that is already too slow
    // for a flick, so the release only settles the angle.
    advance(0.4);
    EXPECT_NEAR(wheel->getCurrentRotate(), -47.6f, 0.05f);
    EXPECT_NEAR(wheel->getRotation(), -47.6f, 0.05f);
    release(0, kCentre + Vec2(std::cos(target * 0.017453292f), std::sin(target * 0.017453292f)) * kSpokeLength);
    // The fraction is dropped towards zero: -47.6 goes to -47, where rounding to the nearest
    // degree would give -48.
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -47);
    advanceMs(100);
    // Half way through the 0.2 seconds the wheel must be between the two angles, which shows that
    // it glides and does not jump.
    EXPECT_GT(wheel->getRotation(), -47.6f);
    EXPECT_LT(wheel->getRotation(), -47.0f);
    advanceMs(120);
    EXPECT_NEAR(wheel->getRotation(), -47, 1e-3);
}

// Across the ray the measured angle jumps from near 0 to near 360. Taken raw, going from 20 to 340
// would look like a turn of 320 degrees; the wheel must follow the 40 actually made, from -60 to
// -100, which is still inside the span.
TEST_F(WheelTest, ATurnAcrossTheRightHandRayStaysContinuous) {
    KzWheelLayer* wheel = makeWheel(5, 30);
    wheel->rotateTo(-60, false, 0);
    // From 20 degrees below the ray to 20 above it: a 40-degree counter-clockwise turn.
    std::vector<Vec2> arc;
    for (int d = -20; d <= 20; d += 5) {
        float a = static_cast<float>(d) * 0.017453292f;
        arc.push_back(kCentre + Vec2(std::cos(a), std::sin(a)) * kSpokeLength);
    }
    press(0, arc.front());
    frames(1);
    for (size_t i = 1; i < arc.size(); ++i) {
        move(0, arc[i]);
        frames(1);
    }
    EXPECT_NEAR(wheel->getCurrentRotate(), -100, 0.05f);
    release(0, arc.back());
    advance(0.5);
    EXPECT_NEAR(wheel->getCurrentRotate(), -100, 1e-3);
}

TEST_F(WheelTest, ClickingASpokeTurnsItToTheTopAndSlidesItOut) {
    KzWheelLayer* wheel = makeWheel(5, 30);
    wheel->setOnClick(log_.get(), KZ_EVENT(&EventLog::onClick));
    KzBase* one = wheel->getItem(1)->getContent();
    KzBase* three = wheel->getItem(3)->getContent();
    // The home positions are noted before anything is selected, because selecting moves the
    // contents.
    Vec2 oneHome = one->getSavedPosition(), threeHome = three->getSavedPosition();
    wheel->setSelectedItem(1);
    advance(0.4);
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -30);
    // Positions are in the spoke's own coordinates, where +x points outwards, so the slide is (50,
    // 0) at any rotation.
    EXPECT_EQ(one->nodeInstance()->getPosition(), oneHome + Vec2(50, 0));
    // The tap point has to be worked out after the wheel has come to rest, since spoke 3 has
    // turned with it.
    tap(worldCentre(three));
    advance(0.4);
    EXPECT_EQ(wheel->getSelectedItem(), 3);
    EXPECT_EQ(wheel->getPrevSelectedItem(), 1);
    EXPECT_EQ(log_->count("c3:click"), 1);
    EXPECT_EQ(one->nodeInstance()->getPosition(), oneHome);
    EXPECT_EQ(three->nodeInstance()->getPosition(), threeHome + Vec2(50, 0));
    // Spoke 3 stands at 0 degrees in the layout, so it takes a turn of -90 to bring it to the top.
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -90);
    EXPECT_NEAR(wheel->getRotation(), -90, 1e-3);
    Vec2 top = worldCentre(three);
    EXPECT_NEAR(top.x, kCentre.x, 0.5f);
    EXPECT_NEAR(top.y, kCentre.y + kSpokeLength + 50, 0.5f);
}

// Index -1 clears the selection: content 2 slides home and becomes the previous selection, but the
// wheel stays at -60, as there is no spoke to turn to.
TEST_F(WheelTest, SelectingNothingOnlyMovesThePreviousContentBack) {
    KzWheelLayer* wheel = makeWheel(5, 30);
    KzBase* two = wheel->getItem(2)->getContent();
    wheel->setSelectedItem(2);
    advance(0.4);
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -60);
    wheel->setSelectedItem(-1);
    advance(0.3);
    EXPECT_EQ(wheel->getSelectedItem(), -1);
    EXPECT_EQ(wheel->getPrevSelectedItem(), 2);
    EXPECT_EQ(two->nodeInstance()->getPosition(), two->getSavedPosition());
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), -60);
    EXPECT_NEAR(wheel->getRotation(), -60, 1e-3);
}

TEST_F(WheelTest, SpokesWithoutTheirPartsAreRefused) {
    captureWarnings();
    KzLayer* spoke = KzLayer::create();
    EXPECT_EQ(KzWheelItem::create(spoke, nullptr), nullptr);
    EXPECT_TRUE(warned("a spoke needs content"));
    KzWheelLayer* wheel = KzWheelLayer::create();
    KzSprite* tile = makeSprite("c0", Vec2(), "tile_red.png");
    spoke->addChild2(tile);
    // An empty entry is dropped with a warning and the rest are kept. One spoke is left, so the
    // span is 0 whatever the step.
    std::vector<eng::RefPtr<KzWheelItem>> items{eng::RefPtr<KzWheelItem>(),
                                                eng::RefPtr<KzWheelItem>(KzWheelItem::create(spoke, tile))};
    wheel->initWithItems(items, 45, 255, eng::Color3B::white());
    EXPECT_TRUE(warned("left out"));
    EXPECT_EQ(wheel->getItemCount(), 1);
    EXPECT_FLOAT_EQ(wheel->getAngleSpan(), 0);
    wheel->setSelectedItem(7);  // out of range: nothing turns
    // The index is recorded as given even though no spoke has it; only the turning is skipped.
    EXPECT_EQ(wheel->getSelectedItem(), 7);
    EXPECT_FLOAT_EQ(wheel->getCurrentRotate(), 0);
}

}  // namespace
}  // namespace kztest
