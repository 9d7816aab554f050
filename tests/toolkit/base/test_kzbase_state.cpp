// Selection (toggling, exclusive selection, a dead selected node), saved state put
// back at once or by an action, copying settings into a clone, and the instance
// types that reach KzBase from any engine node.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Director.h"
#include "tests/toolkit/base/KzTouchTestSupport.h"
#include "toolkit/nodes/KzLayer.h"

namespace kztest {
namespace {

using eng::Vec2;

// The points are 200 apart and the box is 40 wide, so a tap on one node cannot hit the other.
const Vec2 kA(200, 300), kB(400, 300);

class KzStateTest : public KzTouchTest {
protected:
    KzSprite* selectable(const std::string& name, const Vec2& at, bool exclusive) {
        KzSprite* s = makeSprite(name, at, "box.png");
        log_->listenToClicks(s);
        s->selectAble = true;
        s->exclusiveSelect = exclusive;
        return put(s);
    }
};

// The selected node is tracked once for all of KzBase, which is how clicking b can deselect a
// without the two knowing each other.
TEST_F(KzStateTest, ExclusiveSelectionLeavesOnlyTheLastClickedSelected) {
    KzSprite* a = selectable("a", kA, true);
    KzSprite* b = selectable("b", kB, true);
    tap(kA);
    tap(kB);
    EXPECT_FALSE(a->getIsSelected());
    EXPECT_TRUE(b->getIsSelected());
    EXPECT_EQ(KzBase::getToggleSelectedObj(), b);
    // a heard its selection and then its deselection, before b's selection.
    EXPECT_EQ(log_->selectedStates, (std::vector<bool>{true, false, true}));
}

TEST_F(KzStateTest, WithoutExclusiveSelectionBothStaySelected) {
    KzSprite* a = selectable("a", kA, false);
    KzSprite* b = selectable("b", kB, false);
    tap(kA);
    tap(kB);
    EXPECT_TRUE(a->getIsSelected());
    EXPECT_TRUE(b->getIsSelected());
}

// Two taps switch the selection on and off again. The drag then starts from an unselected node.
TEST_F(KzStateTest, AClickTogglesAndTheEndOfADragSelects) {
    KzSprite* a = selectable("a", kA, true);
    tap(kA);
    tap(kA);
    EXPECT_FALSE(a->getIsSelected());
    // With clicks off, the selection below can only come from the end of the drag.
    a->clickAble = false;
    log_->listenToMoves(a);
    drag({kA, kA + Vec2(50, 0)}, 0.1);
    EXPECT_TRUE(a->getIsSelected());
}

// The shared record must be cleared when its node dies. Otherwise the tap on b would try to
// deselect a destroyed node.
TEST_F(KzStateTest, ADestroyedSelectedNodeIsNoLongerTheSelectedOne) {
    KzSprite* a = selectable("a", kA, true);
    tap(kA);
    ASSERT_EQ(KzBase::getToggleSelectedObj(), a);
    a->removeFromParent();
    frames(1);  // the pool lets go of it
    EXPECT_EQ(KzBase::getToggleSelectedObj(), nullptr);
    KzSprite* b = selectable("b", kB, true);
    tap(kB);  // would deselect a dead node
    EXPECT_EQ(KzBase::getToggleSelectedObj(), b);
}

struct RestoreCase {
    const char* name;
    // Zero restores within the call itself; a positive value runs an action for that many seconds.
    float duration;
};

class KzRestoreTest : public KzStateTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(KzRestoreTest, SavedValuesComeBackAtOnceOrAfterTheDuration) {
    const RestoreCase& c = GetParam();
    KzSprite* s = addSprite("tool", kA, "box.png");
    // Different x and y scales reveal a restore that mixes them up or applies one value to both.
    s->setScaleX(1.5f);
    s->setScaleY(0.5f);
    s->setRotation(30);
    s->saveCurrentPosition();
    s->saveCurrentScale();
    s->saveCurrentRotate();
    s->setPosition(kB);
    s->setScale(1);
    s->setRotation(0);
    s->restoreSavedPosition(c.duration);
    s->restoreSavedScale(c.duration);
    s->restoreSavedRotate(c.duration);
    if (c.duration > 0) {
        EXPECT_EQ(s->getPosition(), kB) << c.name;  // not there yet
        // The three restores run side by side, so advancing by one duration finishes them all.
        advance(c.duration);
    }
    EXPECT_EQ(s->getPosition(), kA) << c.name;
    EXPECT_FLOAT_EQ(s->getScaleX(), 1.5f) << c.name;
    EXPECT_FLOAT_EQ(s->getScaleY(), 0.5f) << c.name;
    EXPECT_FLOAT_EQ(s->getRotation(), 30) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Durations, KzRestoreTest,
                         ::testing::Values(RestoreCase{"at once", 0}, RestoreCase{"by action", 0.5f}));

// The recursive save has to record the child's own flag as well as the layer's, since both are
// switched off before the restore. The z-order goes from 3 to 9 and back to 3.
TEST_F(KzStateTest, SavedEnabledAndZOrderComeBackRecursively) {
    KzLayer* layer = KzLayer::create();
    scene_->addChild(layer, 3);
    KzSprite* child = addSprite("child", kA, "box.png", layer);
    layer->saveCurrentEnabled(true);
    layer->saveCurrentZOrder();
    layer->setEnabled(false, true);
    layer->setLocalZOrder(9);
    EXPECT_FALSE(child->isEnabled());
    layer->restoreSavedEnabled(true);
    layer->restoreSavedZOrder();
    EXPECT_TRUE(child->isEnabled());
    EXPECT_TRUE(layer->isEnabled());
    EXPECT_EQ(layer->getLocalZOrder(), 3);
}

// User tag and picture are copied either way, but the touch priority comes only with the events:
// -3 with them, 0 without.
TEST_F(KzStateTest, ACloneCarriesTheEventsOnlyWhenAsked) {
    KzSprite* original = makeSprite("orig", kA, "box.png");
    log_->listenToClicks(original);
    put(original);
    original->setUserTag(7);
    original->touchPriority = -3;
    original->setCustomizeTouchRect(eng::Rect(-20, -20, 80, 80), true);
    for (bool copyEvents : {true, false}) {
        auto* copy = static_cast<KzSprite*>(original->clone(copyEvents, false));
        ASSERT_NE(copy, nullptr);
        copy->setName("copy");
        // Moved away from the original at kA, so that only the copy can answer the tap.
        copy->setPosition(kB);
        scene_->addChild(copy);
        log_->events.clear();
        // The picture reaches 20 points from its centre. The copied rectangle spans -20 to 60 in
        // the node's own space, which is 40 points to the right of the centre, so a tap at 35 hits
        // only that.
        tap(kB + Vec2(35, 0));  // inside the copied touch rectangle only
        EXPECT_EQ(log_->count("copy:click"), copyEvents ? 1 : 0) << copyEvents;
        EXPECT_EQ(copy->touchPriority, copyEvents ? -3 : 0);
        EXPECT_EQ(copy->getUserTag(), 7);
        EXPECT_EQ(copy->getSpriteFileName(), original->getSpriteFileName());
        // Otherwise the first copy would still be at kB to answer the second pass's tap.
        copy->removeFromParent();
    }
}

// The marks are child nodes made on the first press and hidden, not removed, on release. For the
// 40 x 40 box they run from the top left corner clockwise.
TEST_F(KzStateTest, SelectedFrameMarksTheFourCornersWhileHeld) {
    KzSprite* s = makeSprite("btn", kA, "box.png");
    log_->listenToClicks(s);
    s->selectedFrameEnabled = true;
    put(s);
    press(0, kA);
    ASSERT_EQ(s->getChildrenCount(), 4u);
    std::vector<Vec2> corners;
    for (eng::Node* mark : s->getChildren()) {
        EXPECT_TRUE(mark->isVisible());
        corners.push_back(mark->getPosition());
    }
    EXPECT_EQ(corners, (std::vector<Vec2>{{0, 40}, {40, 40}, {40, 0}, {0, 0}}));
    release(0, kA);
    for (eng::Node* mark : s->getChildren()) EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(s->getChildrenCount(), 4u);  // made once, kept for the next press
    s->removeAllChildren();                // the owner clears the node: marks come back
    press(0, kA);
    // The marks have to be children again after the clearing; merely remembering that they were
    // once made would leave the count at 0.
    EXPECT_EQ(s->getChildrenCount(), 4u);
    release(0, kA);
}

// One helper call and the state expected after the given seconds. Position and visibility are not
// compared when the node is expected off the stage.
struct MotionCase {
    const char* name;
    std::function<void(KzSprite*)> run;
    float seconds;
    Vec2 at;
    bool visible;
    bool onStage;
};

class KzMotionTest : public KzStateTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(KzMotionTest, ActionHelpersEndWhereTheySay) {
    const MotionCase& c = GetParam();
    eng::RefPtr<KzSprite> s(addSprite("tool", kA, "box.png"));  // held: one case removes it
    c.run(s.get());
    advance(c.seconds);
    EXPECT_EQ(s->getParent() != nullptr, c.onStage) << c.name;
    if (!c.onStage) return;
    EXPECT_EQ(s->getPosition(), c.at) << c.name;
    EXPECT_EQ(s->isVisible(), c.visible) << c.name;
}

// The delay comes before the motion: a 0.3 delay and a 0.2 move finish at 0.5, so 0.25 still shows
// kA and 0.6 shows kB. A move in waits hidden at its offset, (200, 400), before arriving. A move
// out ends hidden and back at kA.
INSTANTIATE_TEST_SUITE_P(
    Helpers, KzMotionTest,
    ::testing::Values(
        MotionCase{"move to with delay, early", [](KzSprite* s) { s->runActionMoveTo(0.2f, kB, 0.3f); }, 0.25f, kA,
                   true, true},
        MotionCase{"move to with delay", [](KzSprite* s) { s->runActionMoveTo(0.2f, kB, 0.3f); }, 0.6f, kB, true, true},
        MotionCase{"move in, early", [](KzSprite* s) { s->runActionMoveIn(0.2f, Vec2(0, 100), 0.3f); }, 0.1f,
                   kA + Vec2(0, 100), false, true},
        MotionCase{"move in", [](KzSprite* s) { s->runActionMoveIn(0.2f, Vec2(0, 100), 0.3f); }, 0.6f, kA, true, true},
        MotionCase{"move out", [](KzSprite* s) { s->runActionMoveOut(0.2f, Vec2(0, 100), 0.1f); }, 0.4f, kA, false,
                   true},
        MotionCase{"delay remove, early", [](KzSprite* s) { s->runActionDelayRemove(0.5f); }, 0.4f, kA, true, true},
        MotionCase{"delay remove", [](KzSprite* s) { s->runActionDelayRemove(0.5f); }, 0.6f, kA, true, false}),
    [](const ::testing::TestParamInfo<MotionCase>& i) { return "case" + std::to_string(i.index); });

TEST_F(KzStateTest, RotateForeverTurnsAFullCircleEachDuration) {
    KzSprite* s = addSprite("wheel", kA, "box.png");
    s->runActionRotateForever(1.0f);
    advance(0.25);
    EXPECT_NEAR(s->getRotation(), 90.0f, 0.5f);
    advance(1.0);
    // After 1.25 turns the angle may read 450 or 90; the remainder accepts both.
    EXPECT_NEAR(std::fmod(s->getRotation(), 360.0f), 90.0f, 0.5f);
}

TEST(KzInstanceType, ReachesKzBaseFromAnyNode) {
    // Types need no director: an empty sprite and a layer are enough.
    eng::RefPtr<eng::Node> plain(eng::Node::create());
    eng::RefPtr<KzSprite> sprite(KzSprite::create());
    eng::AutoreleasePool::current().drain();  // the RefPtrs are the only owners now
    struct Case {
        eng::Node* node;
        int type;
        bool isKz;
    };
    // A plain engine node and a null pointer both give -1 and no KzBase, so callers may pass
    // either without checking first.
    const Case cases[] = {{sprite.get(), 1, true}, {plain.get(), -1, false}, {nullptr, -1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(nodeKzInstanceType(c.node), c.type);
        EXPECT_EQ(convertToKzBase(c.node) != nullptr, c.isKz);
    }
    // The conversion must lead back to the very same node.
    EXPECT_EQ(convertToKzBase(sprite.get())->nodeInstance(), sprite.get());
}

// The free function, given only an engine node, and the member function must agree on the type.
TEST_F(KzStateTest, LayerInstanceTypeIsTwo) {
    KzLayer* layer = KzLayer::create();
    EXPECT_EQ(nodeKzInstanceType(layer), 2);
    EXPECT_EQ(convertToKzBase(layer)->getKzInstanceType(), 2);
}

}  // namespace
}  // namespace kztest
