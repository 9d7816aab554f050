// Where the skeleton node is: its bounding box, the touch size around the anchor
// point, the hit test with and without it, slot anchor points and bone positions.
#include <gtest/gtest.h>

#include <cmath>

#include "KzSkeletonTestSupport.h"
#include "engine/touch/Touch.h"

namespace kztest {
namespace {

// Places a test skeleton at a known point, asks the node for a box, a hit or a slot position, and
// compares the answer with values worked out by hand from the skeleton's pictures. HitCase tables
// drive both hit tests: an offset is added to the node's position, so a row reads as a point
// relative to the node. The click test goes the whole way from a tap to a handler; it creates its
// own node and adds it to the scene last, because entering the scene is what registers it for
// touches.
class SkeletonGeometryTest : public SkeletonFixture {};

::testing::AssertionResult near(const eng::Vec2& got, const eng::Vec2& want) {
    // Both axes must be closer than 0.001, enough slack for float error from bone transforms. A
    // NaN coordinate fails, as comparisons with it are false.
    if (std::fabs(got.x - want.x) < 1e-3f && std::fabs(got.y - want.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") is not (" << want.x << ", " << want.y
                                         << ")";
}

// The test skeleton at the origin: body 100 x 100 centred on (0, 50); the hat on
// the head bone at (0, 200), turned, 80 x 20 after its scale.
TEST_F(SkeletonGeometryTest, BoundingBoxInWorldAndNodeSpace) {
    KzSkeletonAnimation* node = addSkeleton(eng::Vec2(300, 400));
    ASSERT_NE(node, nullptr);
    eng::Rect world = node->getContentRectInWorld();
    EXPECT_NEAR(world.minX(), 250, 0.5);
    EXPECT_NEAR(world.maxX(), 350, 0.5);
    EXPECT_NEAR(world.minY(), 400, 0.5);
    // The head bone is at 400 + 200 = 600 and the turned hat is centred on it, so only a lower
    // limit for the top is checked.
    EXPECT_GT(world.maxY(), 600) << "the hat sits above the head bone";

    // The same box with the node's position taken off: 250 - 300 = -50 and 400 - 400 = 0.
    eng::Rect local = node->getContentRectNotTransform();
    EXPECT_NEAR(local.minX(), -50, 0.5);
    EXPECT_NEAR(local.minY(), 0, 0.5);

    // world was copied at scale 1, so it stays the yardstick for both checks after the scaling.
    node->setScale(2.0f);
    EXPECT_NEAR(node->getContentScaleSize().width, 2 * world.size.width, 0.5);
    EXPECT_NEAR(node->getContentRectNotTransform().size.width, world.size.width, 0.5) << "unscaled in node space";
}

struct HitCase {
    eng::Vec2 offset;  // from the node's position, in world points
    bool inside;
};

TEST_F(SkeletonGeometryTest, TouchSizeAroundTheAnchorPoint) {
    KzSkeletonAnimation* node = addSkeleton(eng::Vec2(300, 400));
    ASSERT_NE(node, nullptr);
    node->setAnchorPoint(eng::Vec2(0.5f, 0));
    node->setTouchAbleSize(eng::Size(200, 300));
    ASSERT_TRUE(node->hasCustomizeTouchRect());
    // The origin is minus anchor times size: -(0.5 * 200) = -100 and -(0 * 300) = 0, so the area
    // spans x -100 to 100 and y 0 to 300.
    const eng::Rect& r = node->getCustomizeTouchRect();
    EXPECT_EQ(r.origin, eng::Vec2(-100, 0));
    EXPECT_EQ(r.size, eng::Size(200, 300));

    // Points lie one unit to either side of an edge; the edges themselves are left open.
    const HitCase cases[] = {
        {{-99, 1}, true}, {{99, 299}, true}, {{-101, 1}, false},
        {{0, -1}, false}, {{0, 301}, false}, {{101, 150}, false},
    };
    for (const auto& c : cases) {
        eng::Touch* touch = eng::Touch::create(0, node->getPosition() + c.offset);
        EXPECT_EQ(node->containsTouchLocation(touch), c.inside) << c.offset.x << ", " << c.offset.y;
    }
}

TEST_F(SkeletonGeometryTest, WithoutTouchSizeTheBoundingBoxIsTheHitArea) {
    KzSkeletonAnimation* node = addSkeleton(eng::Vec2(300, 400));
    ASSERT_NE(node, nullptr);
    const HitCase cases[] = {
        {{0, 50}, true}, {{-49, 1}, true}, {{-51, 50}, false}, {{0, -2}, false}, {{70, 50}, false},
    };
    for (const auto& c : cases) {
        eng::Touch* touch = eng::Touch::create(0, node->getPosition() + c.offset);
        EXPECT_EQ(node->containsTouchLocation(touch), c.inside) << c.offset.x << ", " << c.offset.y;
    }
}

TEST_F(SkeletonGeometryTest, ClickOnTheSkeletonReachesTheHandler) {
    KzSkeletonAnimation* node = KzSkeletonAnimation::createWithFile(tkJson(), tkAtlas());
    ASSERT_NE(node, nullptr);
    struct Clicks : eng::Ref {
        int count = 0;
        void onClick(eng::Node*, void*) { ++count; }
    };
    auto* clicks = new Clicks();
    node->setOnClick(clicks, &Clicks::onClick);
    node->setPosition(eng::Vec2(384, 500));
    scene_->addChild(node);  // registers on entry: clickAble is on
    frames(1);
    EXPECT_TRUE(node->isRegistered());
    tap(eng::Vec2(384, 550));
    // 80 points off the middle is past the body's half width of 50, so a count of 1 proves both
    // the hit and the miss.
    tap(eng::Vec2(384 + 80, 550));  // beside the body
    EXPECT_EQ(clicks->count, 1);
    // Without this reference the removal would destroy the node, and isRegistered below would be
    // called on freed memory.
    eng::RefPtr<KzSkeletonAnimation> keep(node);  // the scene held the last reference
    node->removeFromParent();
    EXPECT_FALSE(node->isRegistered());
    clicks->release();
}

TEST_F(SkeletonGeometryTest, SlotAnchorPointsAndPositions) {
    KzSkeletonAnimation* node = addSkeleton(eng::Vec2(300, 400));
    ASSERT_NE(node, nullptr);
    // body: centred on its bone, so the bone's origin is the picture's middle.
    EXPECT_EQ(node->getSlotAnchorPoint("body"), eng::Vec2(0.5f, 0.5f));
    // hat: x 10, y 4, 90 degrees, scale x 2, 40 x 20: ax = -4, ay = 10.
    eng::Vec2 hat = node->getSlotAnchorPoint("hat");
    // Turning (10, 4) back by 90 degrees gives (4, -10), negated (-4, 10). Divided by the scaled
    // size 80 x 20 and moved by one half, the anchor is (0.45, 1.0).
    EXPECT_NEAR(hat.x, -4.0f / 80 + 0.5f, 1e-5);
    EXPECT_NEAR(hat.y, 10.0f / 20 + 0.5f, 1e-5);

    EXPECT_TRUE(near(node->getBoneWorldPosition("head"), eng::Vec2(300, 600)));
    // A slot's position is its bone's: the hat's own offset of (10, 4) does not show up here.
    EXPECT_TRUE(near(node->getSlotWorldPosition("hat"), eng::Vec2(300, 600)));
    EXPECT_TRUE(near(node->getSlotWorldPosition("body"), eng::Vec2(300, 450)));

    eng::Vec2 anchor, position;
    eng::Size size;
    float rotation = -1;
    ASSERT_TRUE(node->getSlotInfo("hat", &anchor, &position, &size, &rotation));
    EXPECT_EQ(anchor, hat);
    EXPECT_TRUE(near(position, eng::Vec2(300, 600)));
    // The size is the picture's before the slot's x scale of 2, so 40 and not the 80 used for the
    // anchor.
    EXPECT_EQ(size, eng::Size(40, 20));
    EXPECT_FLOAT_EQ(rotation, 30.0f);
}

TEST_F(SkeletonGeometryTest, UnknownNamesGiveZeroValues) {
    // Away from the origin, a zero result cannot be mistaken for the node's own position.
    KzSkeletonAnimation* node = addSkeleton(eng::Vec2(300, 400));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getSlotAnchorPoint("tail"), eng::Vec2());
    EXPECT_EQ(node->getSlotAnchorPoint("badge"), eng::Vec2()) << "a slot showing nothing";
    EXPECT_EQ(node->getSlotWorldPosition("tail"), eng::Vec2());
    EXPECT_EQ(node->getBoneWorldPosition("tail"), eng::Vec2());
    // Starting from ones shows that the failing call writes zeros instead of leaving the caller's
    // values.
    eng::Vec2 anchor(1, 1), position(1, 1);
    eng::Size size(1, 1);
    float rotation = 1;
    EXPECT_FALSE(node->getSlotInfo("tail", &anchor, &position, &size, &rotation));
    EXPECT_EQ(anchor, eng::Vec2());
    EXPECT_EQ(size, eng::Size());
    EXPECT_EQ(rotation, 0.0f);
}

}  // namespace
}  // namespace kztest
