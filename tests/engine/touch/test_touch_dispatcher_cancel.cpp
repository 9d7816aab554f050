// Cancellation: the report reaches every claimant of every live touch in order, a
// cancelled touch is gone (its later end is ignored, so it never becomes a tap),
// a second began for a live id cancels the old touch, cancels from inside a
// callback, and switching dispatch off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/touch/TouchRecorder.h"

namespace {

using namespace touchtest;
using eng::LogLevel;
using eng::Touch;
using eng::Vec2;

// Two non-swallowing claimants and one all-touches handler watch touches end by cancellation,
// whether it is reported, requested for all touches, forced by a second began or caused by
// switching dispatch off. Because none of them swallows, each normal report shows up as A, then B,
// then the all-touches batch. A cancelled touch leaves the dispatcher at once, so its later
// reports are unknown. Several tests cancel from inside a callback, where the cancel lines appear
// in the middle of the report that triggered them.
struct CancelTest : DispatcherTest {
    Targeted a{"A", journal}, b{"B", journal};
    AllTouches all{"all", journal};

    void SetUp() override {
        d.addTargetedHandler(&a, 0, false);
        d.addTargetedHandler(&b, 1, false);
        d.addAllTouchesHandler(&all, 0);
    }
};

TEST_F(CancelTest, CancelAllReachesEveryClaimantInOrder) {
    // Touch 2 goes down first, so the expected order 2, 1 shows that cancels follow the order of
    // arrival and not the ids.
    d.touchesBegan({{2, {0, 0}}});
    d.touchesBegan({{1, {5, 5}}});
    take();
    d.cancelAllTouches();
    EXPECT_EQ(take(), (Lines{"A cancelled 2", "B cancelled 2", "A cancelled 1", "B cancelled 1", "all cancelled 2,1"}));
    EXPECT_EQ(d.activeTouchCount(), 0u);
}

TEST_F(CancelTest, EndAfterCancelIsIgnored) {
    d.touchesBegan({{1, {0, 0}}});
    d.cancelAllTouches();
    take();
    LogCapture log;
    d.touchesMoved({{1, {1, 1}}});
    d.touchesEnded({{1, {1, 1}}});
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(log.saw(LogLevel::Debug, "Touch", "touchesEnded: unknown touch id 1"));
}

TEST_F(CancelTest, ReportedCancelMovesTheTouchFirst) {
    d.touchesBegan({{1, {0, 0}}, {2, {9, 9}}});
    take();
    Vec2 where;
    // Copies the location during the callback, which must already be the reported (4, 2) and not
    // the start (0, 0).
    a.onCancelled = [&](Touch* t) { where = t->getLocation(); };
    d.touchesCancelled({{1, {4, 2}}});
    EXPECT_EQ(take(), (Lines{"A cancelled 1", "B cancelled 1", "all cancelled 1"}));
    EXPECT_EQ(where, Vec2(4, 2));
    EXPECT_EQ(d.activeTouchCount(), 1u);
}

TEST_F(CancelTest, SecondBeganForALiveIdCancelsTheOldTouch) {
    Touch* first = nullptr;
    a.onBegan = [&](Touch* t) {
        if (!first) first = t;
    };
    d.touchesBegan({{1, {0, 0}}});
    // Taken while the touch is still live; the raw pointer is not used again once the second began
    // has replaced the record.
    eng::WeakRef<Touch> old(first);
    take();

    LogCapture log;
    Vec2 start;
    a.onBegan = [&](Touch* t) { start = t->getStartLocation(); };
    d.touchesBegan({{1, {40, 40}}});
    // The old touch is cancelled for every listener before the new one is offered, so no handler
    // holds two touches with the same id.
    EXPECT_EQ(take(),
              (Lines{"A cancelled 1", "B cancelled 1", "all cancelled 1", "A began 1", "B began 1", "all began 1"}));
    EXPECT_TRUE(log.saw(LogLevel::Debug, "Touch", "touch 1 is still live"));
    EXPECT_FALSE(old);  // the old record is gone, not reused
    EXPECT_EQ(start, Vec2(40, 40));
    EXPECT_EQ(d.activeTouchCount(), 1u);
}

TEST_F(CancelTest, CancelFromAnEndCallbackTurnsTheRestOfTheBatchIntoCancels) {
    d.touchesBegan({{1, {0, 0}}, {2, {0, 0}}});
    take();
    a.onEnded = [&](Touch*) { d.cancelAllTouches(); };  // a tap that starts a transition
    d.touchesEnded({{1, {0, 0}}, {2, {0, 0}}});
    // Touch 1 is already ending, so the cancel takes just touch 2. Its lines land between A's and
    // B's end because they are written while A's callback is still running. B and the batch still
    // get the end of touch 1.
    EXPECT_EQ(take(),
              (Lines{"A ended 1", "A cancelled 2", "B cancelled 2", "all cancelled 2", "B ended 1", "all ended 1"}));
}

TEST_F(CancelTest, CancelFromAMoveCallbackStopsTheMoveReports) {
    d.touchesBegan({{1, {0, 0}}});
    take();
    a.onMoved = [&](Touch*) { d.cancelAllTouches(); };
    d.touchesMoved({{1, {3, 3}}});
    // B hears the cancel instead of the move, and the touch isn't reported as moved after it is
    // gone.
    EXPECT_EQ(take(), (Lines{"A moved 1", "A cancelled 1", "B cancelled 1", "all cancelled 1"}));
}

TEST_F(CancelTest, CancelFromABeganCallbackEndsTheOffer) {
    // A returns true after this hook, but the touch is already gone, so the claim counts for
    // nothing and B is not asked.
    a.onBegan = [&](Touch*) { d.cancelAllTouches(); };
    d.touchesBegan({{1, {0, 0}}});
    // Nobody had claimed it yet and the all-touches handler never heard of it.
    EXPECT_EQ(take(), (Lines{"A began 1"}));
    EXPECT_EQ(d.activeTouchCount(), 0u);
}

TEST_F(CancelTest, SwitchingDispatchOffCancelsAndDropsReports) {
    d.touchesBegan({{1, {0, 0}}});
    take();
    d.setDispatchEnabled(false);
    EXPECT_FALSE(d.isDispatchEnabled());
    EXPECT_EQ(take(), (Lines{"A cancelled 1", "B cancelled 1", "all cancelled 1"}));

    LogCapture log;
    d.touchesBegan({{2, {0, 0}}});
    EXPECT_TRUE(log.saw(LogLevel::Debug, "Touch", "touchesBegan: dispatch is off"));
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(d.activeTouchCount(), 0u);

    d.setDispatchEnabled(true);
    // The began dropped while dispatch was off left no record, so id 2 starts as a new touch.
    d.touchesBegan({{2, {0, 0}}});
    EXPECT_EQ(take(), (Lines{"A began 2", "B began 2", "all began 2"}));
}

TEST_F(CancelTest, DispatchSwitchedOffFromACallbackDropsTheRestOfTheBatch) {
    a.onBegan = [&](Touch* t) {
        // A hasn't claimed touch 1 yet, so it hears no cancel, and touch 2 of the same report is
        // not offered to anyone.
        if (t->getId() == 1) d.setDispatchEnabled(false);  // a transition starts
    };
    d.touchesBegan({{1, {0, 0}}, {2, {0, 0}}});
    EXPECT_EQ(take(), (Lines{"A began 1"}));
    EXPECT_EQ(d.activeTouchCount(), 0u);
}

}  // namespace
