// Changes made from inside touch callbacks: a handler removing itself or another,
// adding a handler, re-prioritising, clearing every handler, and an owner that
// deletes a handler right after removing it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/touch/TouchRecorder.h"

namespace {

using namespace touchtest;
using eng::Touch;

// Callbacks change the dispatcher's registrations while it is still walking through them, and the
// journal shows who is called afterwards. A removal counts at once, even for handlers that come
// later in the same pass, while additions and new priorities wait until the current report is
// finished. One report call is one pass, however many touches it holds. Most tests put the change
// in a hook of A, which is asked first, so that the effect on the handlers behind it can be seen.
struct ReentryTest : DispatcherTest {
    // Three non-swallowing claimants asked in the order A, B, C, then one all-touches handler.
    Targeted a{"A", journal}, b{"B", journal}, c{"C", journal};
    AllTouches all{"all", journal};

    void SetUp() override {
        d.addTargetedHandler(&a, 0, false);
        d.addTargetedHandler(&b, 1, false);
        d.addTargetedHandler(&c, 2, false);
        d.addAllTouchesHandler(&all, 0);
    }
};

TEST_F(ReentryTest, HandlerRemovingItselfOnBeganIsNoClaimant) {
    // B still returns true after removing itself, but a handler that is no longer registered can't
    // become a claimant. The offer goes on to C.
    b.onBegan = [&](Touch*) { d.removeHandler(&b); };
    d.touchesBegan({{1, {0, 0}}});
    EXPECT_EQ(take(), (Lines{"A began 1", "B began 1", "C began 1", "all began 1"}));
    d.touchesEnded({{1, {0, 0}}});
    EXPECT_EQ(take(), (Lines{"A ended 1", "C ended 1", "all ended 1"}));
}

TEST_F(ReentryTest, SwallowerRemovedDuringItsBeganDoesNotHideTheTouch) {
    Targeted gate{"gate", journal};
    gate.onBegan = [&](Touch*) { d.removeHandler(&gate); };
    // Priority -1 puts gate before A. It claims and is marked as swallowing, so without its
    // removal the journal would end after "gate began 1".
    d.addTargetedHandler(&gate, -1, true);
    d.touchesBegan({{1, {0, 0}}});
    EXPECT_EQ(take(), (Lines{"gate began 1", "A began 1", "B began 1", "C began 1", "all began 1"}));
}

TEST_F(ReentryTest, HandlerRemovingItselfOnMovedHearsNothingMore) {
    d.touchesBegan({{1, {0, 0}}});
    take();
    a.onMoved = [&](Touch*) { d.removeHandler(&a); };
    d.touchesMoved({{1, {1, 0}}});
    d.touchesMoved({{1, {2, 0}}});
    d.touchesEnded({{1, {2, 0}}});
    // The first move still reaches B and C after A has left, and A is missing from everything
    // after its own line.
    EXPECT_EQ(take(), (Lines{"A moved 1", "B moved 1", "C moved 1", "all moved 1", "B moved 1", "C moved 1",
                             "all moved 1", "B ended 1", "C ended 1", "all ended 1"}));
}

TEST_F(ReentryTest, RemovedLaterHandlersAreSkippedInTheSamePass) {
    a.onBegan = [&](Touch*) {
        d.removeHandler(&c);
        // The batch goes out after the targeted offers, so removing its handler during the first
        // offer silences it for both touches.
        d.removeHandler(&all);
    };
    d.touchesBegan({{1, {0, 0}}, {2, {5, 5}}});
    EXPECT_EQ(take(), (Lines{"A began 1", "B began 1", "A began 2", "B began 2"}));
}

TEST_F(ReentryTest, ClaimantRemovedByAnotherMissesTheRestOfTheMove) {
    d.touchesBegan({{1, {0, 0}}});
    take();
    // B claimed the touch on began, so a claim alone is not enough: the handler must still be
    // registered when its turn comes.
    a.onMoved = [&](Touch*) { d.removeHandler(&b); };
    d.touchesMoved({{1, {1, 0}}});
    EXPECT_EQ(take(), (Lines{"A moved 1", "C moved 1", "all moved 1"}));
}

TEST_F(ReentryTest, ClaimantRemovedByAnotherGetsNoEnd) {
    d.touchesBegan({{1, {0, 0}}});
    take();
    a.onEnded = [&](Touch*) { d.removeHandler(&b); };
    d.touchesEnded({{1, {0, 0}}});
    EXPECT_EQ(take(), (Lines{"A ended 1", "C ended 1", "all ended 1"}));
}

TEST_F(ReentryTest, HandlerDeletedRightAfterRemovalIsNeverTouched) {
    auto doomed = std::make_unique<Targeted>("D", journal);
    d.addTargetedHandler(doomed.get(), 5, false);
    d.touchesBegan({{1, {0, 0}}});
    take();
    // The owner removes and destroys it from inside an earlier claimant's report.
    a.onMoved = [&](Touch*) {
        // The removal has to come before the destruction. D claimed the touch and comes after A, B
        // and C, so the pass would still reach its pointer if the removal didn't count at once.
        d.removeHandler(doomed.get());
        doomed.reset();
    };
    d.touchesMoved({{1, {3, 0}}});
    EXPECT_EQ(take(), (Lines{"A moved 1", "B moved 1", "C moved 1", "all moved 1"}));
}

TEST_F(ReentryTest, HandlerAddedDuringAPassWaitsForTheNextOne) {
    Targeted late{"late", journal};
    AllTouches lateAll{"lateAll", journal};
    a.onBegan = [&](Touch* t) {
        // Limits the additions to touch 1, so the hook doesn't register the same handlers again
        // for later touches.
        if (t->getId() != 1) return;
        d.addTargetedHandler(&late, -10, false);  // would be asked first if it counted
        d.addAllTouchesHandler(&lateAll, -10);
    };
    d.touchesBegan({{1, {0, 0}}, {2, {1, 1}}});
    EXPECT_EQ(take(),
              (Lines{"A began 1", "B began 1", "C began 1", "A began 2", "B began 2", "C began 2", "all began 1,2"}));
    // Not a claimant of the touches already down either.
    d.touchesEnded({{1, {0, 0}}});
    // late was not asked about touch 1 and so gets no end. lateAll does, because all-touches
    // handlers make no claims and the batch goes to whoever is registered when the pass starts.
    EXPECT_EQ(take(), (Lines{"A ended 1", "B ended 1", "C ended 1", "lateAll ended 1", "all ended 1"}));

    d.touchesBegan({{3, {0, 0}}});
    EXPECT_EQ(take(), (Lines{"late began 3", "A began 3", "B began 3", "C began 3", "lateAll began 3", "all began 3"}));
}

TEST_F(ReentryTest, ReprioritisingTakesEffectAfterThePass) {
    // With no claims there is nothing to route later, so the journal shows the offer order alone.
    a.claims = b.claims = c.claims = [](Touch*) { return false; };
    a.onBegan = [&](Touch* t) {
        // C would move ahead of A, which has 0, but touch 2 belongs to the same report and still
        // meets the old order.
        if (t->getId() == 1) d.setPriority(-1, &c);
    };
    d.touchesBegan({{1, {0, 0}}, {2, {0, 0}}});
    EXPECT_EQ(take(),
              (Lines{"A began 1", "B began 1", "C began 1", "A began 2", "B began 2", "C began 2", "all began 1,2"}));
    d.touchesBegan({{3, {0, 0}}});
    EXPECT_EQ(take(), (Lines{"C began 3", "A began 3", "B began 3", "all began 3"}));
}

TEST_F(ReentryTest, RemovingEveryHandlerMidPassStopsAllCalls) {
    d.touchesBegan({{1, {0, 0}}});
    take();
    a.onMoved = [&](Touch*) { d.removeAllHandlers(); };
    d.touchesMoved({{1, {1, 1}}});
    d.touchesEnded({{1, {1, 1}}});
    // Neither the rest of the move nor the end reaches anyone, and dropping the handlers sends
    // them no cancel.
    EXPECT_EQ(take(), (Lines{"A moved 1"}));
    EXPECT_FALSE(d.hasHandler(&a));
    EXPECT_EQ(d.activeTouchCount(), 0u);
}

}  // namespace
