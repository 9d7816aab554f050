// Dragging through the real dispatcher: axis locks, the move-able rectangle,
// relative moves, will-move-to changing or refusing a move, exclusive touch across
// two fingers (and its release when a drag ends without a lift: the node leaves the
// stage, or the touch or a two-finger gesture is cancelled), and priority and
// swallowing between overlapping nodes.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/toolkit/base/KzTouchTestSupport.h"

namespace kztest {
namespace {

using eng::Vec2;

// Each drag starts with the finger exactly on the node's position, so a node that follows freely
// ends at the finger's own position and the expected values can be written as kAt plus the
// finger's travel.
const Vec2 kAt(200, 300);

class KzDragTest : public KzTouchTest {};

// One combination of axis locks. The node's end and the last report are separate fields because
// they differ when both axes are locked.
struct AxisCase {
    bool x, y;
    Vec2 nodeEnd;    // where the node ends after a drag by (50, 40)
    Vec2 lastEvent;  // the location of the last moving report
};

class KzDragAxisTest : public KzDragTest, public ::testing::WithParamInterface<AxisCase> {};

// A locked axis drops that part of the finger's travel from both the node and the report. With
// only y enabled, a finger ending at (250, 340) leaves both at (200, 340).
TEST_P(KzDragAxisTest, OnlyTheEnabledAxesFollowTheFinger) {
    const AxisCase& c = GetParam();
    KzSprite* s = makeSprite("tool", kAt, "box.png");
    log_->listenToMoves(s);
    put(s);
    s->moveAbleX = c.x;
    s->moveAbleY = c.y;
    pressMoveRelease({kAt, kAt + Vec2(20, 10), kAt + Vec2(50, 40)});
    EXPECT_EQ(s->getPosition(), c.nodeEnd);
    // back() on an empty vector is undefined, so the test has to stop here if no report came.
    ASSERT_FALSE(log_->movingLocations.empty());
    EXPECT_EQ(log_->movingLocations.back(), c.lastEvent);
}

INSTANTIATE_TEST_SUITE_P(Locks, KzDragAxisTest,
                         ::testing::Values(AxisCase{true, true, kAt + Vec2(50, 40), kAt + Vec2(50, 40)},
                                           AxisCase{false, true, kAt + Vec2(0, 40), kAt + Vec2(0, 40)},
                                           AxisCase{true, false, kAt + Vec2(50, 0), kAt + Vec2(50, 0)},
                                           // Neither axis: the node stays, the report carries the finger.
                                           AxisCase{false, false, kAt, kAt + Vec2(50, 40)}));

// The rectangle allows x = 180 only and y from 250 to 350. A width of zero is still a limit, not a
// missing rectangle. The finger at (300, 320) puts the node at (180, 320), and at (320, 500) it
// puts it at (180, 350).
TEST_F(KzDragTest, TheMoveAbleRectangleClampsEvenWhenItHasNoWidth) {
    KzSprite* s = makeSprite("tool", kAt, "box.png");
    log_->listenToMoves(s);
    put(s);
    s->setCustomizeMoveAbleRect(eng::Rect(180, 250, 0, 100));
    pressMoveRelease({kAt, kAt + Vec2(100, 20), kAt + Vec2(120, 200)});
    EXPECT_EQ(s->getPosition(), Vec2(180, 350));
    // The moving report carries the clamped location, not the finger's.
    EXPECT_EQ(log_->movingLocations.front(), Vec2(180, 320));
}

// The handler may edit the event's location in place, and its answer decides whether the move
// happens. Report one turns (230, 300) into (500, 300); report two is refused, so the node stays
// there instead of going to the finger at x = 290.
TEST_F(KzDragTest, WillMoveToMayChangeOrRefuseTheMove) {
    KzSprite* s = makeSprite("tool", kAt, "box.png");
    log_->listenToMoves(s);
    put(s);
    int report = 0;
    log_->willMoveTo = [&](KzTouchEvent* e) {
        ++report;
        if (report == 1) {
            e->location.x = 500;  // the handler moves it elsewhere
            return true;
        }
        return false;  // later reports are refused
    };
    pressMoveRelease({kAt, kAt + Vec2(30, 0), kAt + Vec2(90, 0)});
    EXPECT_EQ(s->getPosition(), Vec2(500, 300));
    EXPECT_EQ(log_->count("tool:willmoveto"), 2);
    // A refused move is asked about but gives no moving report, hence two questions and one move.
    EXPECT_EQ(log_->count("tool:moving"), 1);
}

// The handler answers true, so only the cleared flag can stop this move: moveAble has to be looked
// at again after the handler returns.
TEST_F(KzDragTest, SwitchingMoveAbleOffFromWillMoveToStopsTheDrag) {
    KzSprite* s = makeSprite("tool", kAt, "box.png");
    log_->listenToMoves(s);
    put(s);
    log_->willMoveTo = [s](KzTouchEvent*) {
        s->moveAble = false;
        return true;
    };
    pressMoveRelease({kAt, kAt + Vec2(30, 0)});
    EXPECT_EQ(s->getPosition(), kAt);
    EXPECT_EQ(log_->count("tool:moving"), 0);
}

// Refusing at this earlier step means will-move-to is not even asked, yet the gesture still ends
// with its moveended report.
TEST_F(KzDragTest, BeforeMovingAnsweringFalseSkipsTheMove) {
    KzSprite* s = makeSprite("tool", kAt, "box.png");
    log_->listenToMoves(s);
    put(s);
    log_->beforeMovingAnswer = false;
    pressMoveRelease({kAt, kAt + Vec2(30, 0)});
    EXPECT_EQ(s->getPosition(), kAt);
    EXPECT_EQ(log_->count("tool:willmoveto"), 0);
    EXPECT_EQ(log_->count("tool:moveended"), 1);
}

// A relative move applies the finger's step since its last report. The second step is (25, 5) -
// (10, 0) = (15, 5), which takes the node from (600, 600) to (615, 605). Following the finger
// absolutely would pull it back to (225, 305).
TEST_F(KzDragTest, RelativeMoveAddsEachStepToWhereTheNodeIsNow) {
    KzSprite* s = makeSprite("tool", kAt, "box.png");
    log_->listenToMoves(s);
    put(s);
    s->setRelativeMove(true);
    press(0, kAt);
    move(0, kAt + Vec2(10, 0));
    s->setPosition(Vec2(600, 600));  // moved by the page meanwhile
    move(0, kAt + Vec2(25, 5));
    release(0, kAt + Vec2(25, 5));
    EXPECT_EQ(s->getPosition(), Vec2(615, 605));
}

// Finger travel is in world points and must be divided by the parent's scale: (40, 20) becomes
// (20, 10) in the parent, so (50, 100) ends at (70, 110).
TEST_F(KzDragTest, ADraggedNodeInsideAMovedParentFollowsInParentSpace) {
    eng::Node* parent = eng::Node::create();
    parent->setPosition(Vec2(100, 100));
    parent->setScale(2.0f);
    scene_->addChild(parent);
    KzSprite* s = makeSprite("tool", Vec2(50, 100), "box.png");  // world (200, 300)
    log_->listenToMoves(s);
    put(s, parent);
    pressMoveRelease({kAt, kAt + Vec2(40, 20)});
    EXPECT_EQ(s->getPosition(), Vec2(70, 110));
}

// The finger's x runs 200, 230, 260, 230, 210. Measured from the turn at 260, the end is 210 - 260
// = -50.
TEST_F(KzDragTest, MotionSinceTheTurnCountsFromWhereTheFingerLastReversed) {
    KzSprite* s = makeSprite("tool", kAt, "box.png");
    log_->listenToMoves(s);
    put(s);
    // Steps of more than 20 points set a direction; the reversal at +60 is the turn.
    pressMoveRelease({kAt, kAt + Vec2(30, 0), kAt + Vec2(60, 0), kAt + Vec2(30, 0), kAt + Vec2(10, 0)});
    ASSERT_EQ(log_->ended.size(), 1u);
    EXPECT_EQ(log_->ended[0].moveFromTurn, Vec2(-50, 0));
    // The largest distance from the start is kept when the finger comes back: it ends only 10
    // points away, but had been 60 away.
    EXPECT_EQ(log_->ended[0].maxMoveInWorld, Vec2(60, 0));
}

struct ExclusiveCase {
    bool secondExclusive;
    bool secondClaims;
};

class KzExclusiveTouchTest : public KzDragTest, public ::testing::WithParamInterface<ExclusiveCase> {};

// The second node's own exclusiveTouch decides whether it may start while the first is being
// dragged. If it is set, the node neither claims finger 1 nor moves; if not, both drags run side
// by side.
TEST_P(KzExclusiveTouchTest, ASecondFingerCannotStartOnAnExclusiveNodeDuringADrag) {
    KzSprite* first = makeSprite("first", kAt, "box.png");
    KzSprite* second = makeSprite("second", Vec2(500, 300), "box.png");
    log_->listenToMoves(first);
    log_->listenToMoves(second);
    second->exclusiveTouch = GetParam().secondExclusive;
    put(first);
    put(second);
    // The first drag must be under way before finger 1 lands, or there would be nothing to keep
    // the second node out.
    press(0, kAt);
    move(0, kAt + Vec2(20, 0));
    press(1, Vec2(500, 300));
    move(1, Vec2(540, 300));
    EXPECT_EQ(log_->count("second:touchable"), GetParam().secondClaims ? 1 : 0);
    EXPECT_EQ(second->getPosition(), GetParam().secondClaims ? Vec2(540, 300) : Vec2(500, 300));
    release(1, Vec2(540, 300));
    release(0, kAt + Vec2(20, 0));
    // The id is shared by all nodes and is -1 when none holds the touch. A stale id would keep
    // exclusive nodes from starting a drag.
    EXPECT_EQ(KzBase::globalMovingTouchId, -1);
}

INSTANTIATE_TEST_SUITE_P(Exclusive, KzExclusiveTouchTest,
                         ::testing::Values(ExclusiveCase{true, false}, ExclusiveCase{false, true}));

// How a drag on the first node ends without its finger lifting.
enum class DragLoss {
    RemovedFromStage,        // and kept alive, as a page keeps a tool it puts back later
    RemovedByItsOwnHandler,  // and destroyed there
    TouchCancelled,
    PinchCancelled,        // both fingers of a two-finger gesture
    PinchSecondCancelled,  // only the second one: the first finger stays down
};

struct LossCase {
    const char* name;
    DragLoss loss;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LossCase. Failures then show the case's name instead of raw bytes.
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class KzLostDragTest : public KzDragTest, public ::testing::WithParamInterface<LossCase> {};

// Starts a drag on the first node, ends it in the way the case names, checks that the shared id is
// free again, and then proves it by dragging the second node with a new finger.
TEST_P(KzLostDragTest, ReleasesTheExclusiveTouchForTheNextNode) {
    const LossCase& c = GetParam();
    KzSprite* first = makeSprite("first", kAt, "box.png");
    KzSprite* second = makeSprite("second", Vec2(500, 300), "box.png");
    log_->listenToMoves(first);
    log_->listenToMoves(second);
    // Both nodes report to this one handler, so it runs again during the second node's drag. The
    // flag lives in the lambda, which is why it is mutable, and keeps later calls from touching a
    // node that is already destroyed.
    if (c.loss == DragLoss::RemovedByItsOwnHandler)
        log_->willMoveTo = [first, removed = false](KzTouchEvent*) mutable {
            // A page dropping a tool the moment it reaches the pet; nobody else holds it.
            if (!removed) first->removeFromParent();
            removed = true;
            return true;
        };
    // Declared outside the switch so that the reference lasts to the end of the test. In that case
    // the node's destruction cannot be what frees the touch; leaving the stage has to do it.
    eng::RefPtr<KzSprite> kept;
    const bool pinch = c.loss == DragLoss::PinchCancelled || c.loss == DragLoss::PinchSecondCancelled;
    // Without a two-finger setting the node would not take the second finger.
    if (pinch) first->multiTouchScale = true;
    put(first);
    put(second);

    press(0, kAt);
    frames(1);
    if (pinch) {
        press(1, kAt + Vec2(10, 10));
        frames(1);
        move(1, kAt + Vec2(30, 30));
    } else {
        move(0, kAt + Vec2(20, 0));
    }
    frames(1);
    // Shows that there is a held touch to lose; otherwise the check for -1 below could pass
    // without a drag. The handler case is left out because its node went during the move.
    if (c.loss != DragLoss::RemovedByItsOwnHandler) {
        ASSERT_NE(KzBase::globalMovingTouchId, -1) << "the first node holds the touch";
    }
    switch (c.loss) {
        case DragLoss::RemovedFromStage:
            // The reference is taken before the removal, which may give up the last other one.
            kept = first;
            first->removeFromParent();
            break;
        case DragLoss::RemovedByItsOwnHandler: break;  // already gone
        case DragLoss::TouchCancelled:
        case DragLoss::PinchCancelled: runtime().touches().cancelAll(); break;
        // Finger 0 stays down here, yet the id must be released all the same.
        case DragLoss::PinchSecondCancelled: runtime().touches().cancel(1); break;
    }
    frames(1);
    EXPECT_EQ(KzBase::globalMovingTouchId, -1) << c.name;

    // Another finger (the first may still be down) takes the other node and drags it.
    press(2, Vec2(500, 300));
    frames(1);
    move(2, Vec2(540, 320));
    frames(1);
    EXPECT_EQ(log_->count("second:touchable"), 1) << c.name;
    EXPECT_EQ(second->getPosition(), Vec2(540, 320)) << c.name;
    release(2, Vec2(540, 320));
    // Finger 0 was never lifted when the node was removed or only finger 1 was cancelled, so it is
    // lifted here if it is still down.
    if (runtime().touches().isDown(0)) release(0, kAt + Vec2(20, 0));
    frames(1);
    EXPECT_EQ(KzBase::globalMovingTouchId, -1);
}

// GoogleTest allows only letters, digits and underscores in these names, so the index is used and
// the readable text goes into the failure messages.
INSTANTIATE_TEST_SUITE_P(
    Losses, KzLostDragTest,
    ::testing::Values(LossCase{"taken off the stage and kept", DragLoss::RemovedFromStage},
                      LossCase{"removed by its own drag handler", DragLoss::RemovedByItsOwnHandler},
                      LossCase{"touch cancelled", DragLoss::TouchCancelled},
                      LossCase{"two-finger gesture cancelled", DragLoss::PinchCancelled},
                      LossCase{"second finger of a two-finger gesture cancelled", DragLoss::PinchSecondCancelled}),
    [](const ::testing::TestParamInfo<LossCase>& i) { return "case" + std::to_string(i.index); });

// With exclusiveTouch off, the node still takes just one finger: finger 1 gives no second claim,
// and its long move leaves no trace in the end position.
TEST_F(KzDragTest, ANodeFollowsOneFingerEvenWithoutExclusiveTouch) {
    KzSprite* s = makeSprite("tool", kAt, "box.png");
    log_->listenToMoves(s);
    s->exclusiveTouch = false;
    put(s);
    press(0, kAt);
    press(1, kAt + Vec2(5, 5));  // a second finger on the same node
    move(1, kAt + Vec2(100, 100));
    move(0, kAt + Vec2(30, 0));
    EXPECT_EQ(log_->count("tool:touchable"), 1);
    EXPECT_EQ(s->getPosition(), kAt + Vec2(30, 0));
    release(1, kAt + Vec2(100, 100));
    release(0, kAt + Vec2(30, 0));
}

struct OverlapCase {
    const char* name;
    int lowerPriority, upperPriority;  // "lower" was added first, "upper" on top of it
    bool lowerSwallows, upperSwallows;
    std::vector<std::string> claims;  // in the order they claimed
};

class KzOverlapTest : public KzDragTest, public ::testing::WithParamInterface<OverlapCase> {};

// The lower priority value hears the touch first; on a tie, the node added later does. Swallowing
// stops only the nodes that come after. With lower at -5 and upper swallowing at 0, lower has
// already claimed, so both are listed.
TEST_P(KzOverlapTest, PriorityAndSwallowingDecideWhoHearsTheTouch) {
    const OverlapCase& c = GetParam();
    KzSprite* lower = makeSprite("lower", kAt, "box.png");
    KzSprite* upper = makeSprite("upper", kAt, "box.png");
    for (KzSprite* s : {lower, upper}) log_->listenToClicks(s);
    // Priorities and swallowing are set before the nodes join the stage; the last test changes the
    // priority of a node already there.
    lower->touchPriority = c.lowerPriority;
    lower->swallowTouches = c.lowerSwallows;
    upper->touchPriority = c.upperPriority;
    upper->swallowTouches = c.upperSwallows;
    scene_->addChild(lower);
    scene_->addChild(upper);
    tap(kAt);
    std::vector<std::string> claimed;
    // Events read as "name:event". Keeping the names in log order lets one comparison check both
    // who claimed and in which order.
    for (const auto& e : log_->events)
        if (e.find(":touchable") != std::string::npos) claimed.push_back(e.substr(0, e.find(':')));
    EXPECT_EQ(claimed, c.claims) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Overlap, KzOverlapTest,
    ::testing::Values(OverlapCase{"equal, nobody swallows: the later first", 0, 0, false, false, {"upper", "lower"}},
                      OverlapCase{"equal, the later swallows", 0, 0, false, true, {"upper"}},
                      OverlapCase{"lower priority value first", -5, 0, false, false, {"lower", "upper"}},
                      OverlapCase{"lower value swallows", -5, 0, true, false, {"lower"}},
                      OverlapCase{"higher value swallowing does not block", -5, 0, false, true, {"lower", "upper"}}),
    [](const ::testing::TestParamInfo<OverlapCase>& i) { return "case" + std::to_string(i.index); });

// Both nodes swallow, so each tap reaches just one. The first goes to upper, added later; the
// second goes to lower at -10. Had the change come late, upper would have two clicks and lower
// none.
TEST_F(KzDragTest, SetNewTouchPriorityTakesEffectAtOnce) {
    KzSprite* lower = makeSprite("lower", kAt, "box.png");
    KzSprite* upper = makeSprite("upper", kAt, "box.png");
    for (KzSprite* s : {lower, upper}) {
        log_->listenToClicks(s);
        s->swallowTouches = true;
        scene_->addChild(s);
    }
    tap(kAt);
    lower->setNewTouchPriority(-10);
    tap(kAt);
    EXPECT_EQ(log_->count("upper:click"), 1);
    EXPECT_EQ(log_->count("lower:click"), 1);
    EXPECT_EQ(lower->touchPriority, -10);
}

}  // namespace
}  // namespace kztest
