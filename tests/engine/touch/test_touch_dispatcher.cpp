// Touch routing: priority order and swallowing, claims decided on began, reports
// to claimants only, all-touches batches, two fingers, the Touch record and its
// lifetime, and bad reports or registrations answered with a log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/engine/touch/TouchRecorder.h"

namespace {

using namespace touchtest;
using eng::LogLevel;
using eng::Touch;
using eng::TouchDispatcher;
using eng::Vec2;

// Touches are reported to a dispatcher by id and location, and the journal shows which handlers
// heard what, and in which order. A targeted handler is asked on began and, if it claims the
// touch, hears its later reports; what no claimant swallowed goes to the all-touches handlers as
// one batch. The fixture owns the targeted handlers it creates, while all-touches handlers are
// locals of the tests. Tables cover routing and bad reports, and single tests cover the touch
// record's contents, its lifetime and registrations.
struct TouchDispatcherTest : DispatcherTest {
    std::vector<std::unique_ptr<Targeted>> targeted;

    // Creates, configures and registers a handler in one step. Each handler has its own heap
    // allocation, so the pointer held by the dispatcher and the returned reference stay valid when
    // the vector grows. The claims answer is a fixed value here, and a test that needs a choice
    // per touch replaces the function afterwards.
    Targeted& addTargeted(const std::string& name, int priority, bool swallows, bool claims = true) {
        targeted.push_back(std::make_unique<Targeted>(name, journal));
        Targeted& h = *targeted.back();
        h.claims = [claims](Touch*) { return claims; };
        d.addTargetedHandler(&h, priority, swallows);
        return h;
    }
    std::vector<std::string> offerOrder() const {
        std::vector<std::string> names;
        // The downcast holds because the tests that call this register just Targeted objects as
        // targeted handlers. A handler of another type would make it undefined behaviour.
        for (const auto& offer : d.targetedOfferOrder()) names.push_back(static_cast<Targeted*>(offer.handler)->name);
        return names;
    }
};

// ---- priority order and swallowing ------------------------------------------

struct Spec {
    const char* name;
    int priority;
    bool swallows;
    bool claims;
};
struct OrderCase {
    const char* title;
    std::vector<Spec> handlers;  // in the order they are added
    // Names expected to receive began, in order. Handlers behind a swallowing claimant are left
    // out, so this can be shorter than the list of handlers.
    std::vector<std::string> asked;
    // The part of asked that also claims the touch, and so must hear its end.
    std::vector<std::string> claimants;
    // False as soon as one claimant swallows, whatever the other claimants do.
    bool allTouchesSeesIt;
};
std::ostream& operator<<(std::ostream& os, const OrderCase& c) { return os << c.title; }

class PriorityTable : public TouchDispatcherTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PriorityTable, AsksInOrderAndRoutesTheEndToClaimants) {
    const OrderCase& c = GetParam();
    for (const Spec& s : c.handlers) addTargeted(s.name, s.priority, s.swallows, s.claims);
    AllTouches all("all", journal);
    d.addAllTouchesHandler(&all, 0);
    // The order a check can read without a touch is the order the touch meets them in.
    const std::vector<std::string> offered = offerOrder();
    ASSERT_EQ(offered.size(), c.handlers.size());
    // Compares just as many names as asked holds, because the offer order lists every handler
    // while a touch may stop early. In swallowing_claimant_stops_the_offer the order is A, B but
    // only A is asked. The size check above keeps this from reading past the end of offered.
    EXPECT_TRUE(std::equal(c.asked.begin(), c.asked.end(), offered.begin())) << ::testing::PrintToString(offered);

    d.touchesBegan({{1, {10, 10}}});
    std::vector<std::string> expected;
    // Being asked is itself a began report, so a handler that refuses still leaves a line here.
    for (const std::string& n : c.asked) expected.push_back(n + " began 1");
    if (c.allTouchesSeesIt) expected.push_back("all began 1");
    EXPECT_EQ(take(), expected);

    d.touchesEnded({{1, {10, 10}}});
    expected.clear();
    // A refusal ends a handler's part in the touch. In refusing_swallower_swallows_nothing both A
    // and B hear began, but just B hears ended.
    for (const std::string& n : c.claimants) expected.push_back(n + " ended 1");
    if (c.allTouchesSeesIt) expected.push_back("all ended 1");
    EXPECT_EQ(take(), expected);
}

// A lower priority value is asked earlier, and among equal values the later addition goes first.
// In sharer_then_swallower, A claims without swallowing, so B is asked too; B claims and swallows,
// so neither C nor the all-touches handler hears the touch. Swallowing needs both the flag and a
// claim, since a refusing swallower lets the touch pass on.
INSTANTIATE_TEST_SUITE_P(
    Routing, PriorityTable,
    ::testing::Values(
        OrderCase{"lower_value_first",
                  {{"A", 5, false, false}, {"B", 1, false, false}, {"C", 3, false, false}},
                  {"B", "C", "A"},
                  {},
                  true},
        OrderCase{"equal_priority_later_added_first",
                  {{"A", 0, false, false}, {"B", 0, false, false}, {"C", 0, false, false}},
                  {"C", "B", "A"},
                  {},
                  true},
        OrderCase{
            "swallowing_claimant_stops_the_offer", {{"A", 0, true, true}, {"B", 1, false, true}}, {"A"}, {"A"}, false},
        OrderCase{"non_swallowing_claimants_share",
                  {{"A", 0, false, true}, {"B", 1, false, true}},
                  {"A", "B"},
                  {"A", "B"},
                  true},
        OrderCase{"refusing_swallower_swallows_nothing",
                  {{"A", 0, true, false}, {"B", 1, false, true}},
                  {"A", "B"},
                  {"B"},
                  true},
        OrderCase{"sharer_then_swallower",
                  {{"A", 0, false, true}, {"B", 1, true, true}, {"C", 2, false, true}},
                  {"A", "B"},
                  {"A", "B"},
                  false},
        OrderCase{"dialog_priority_beats_page",
                  {{"page", 0, true, true}, {"dialog", -128, true, true}},
                  {"dialog"},
                  {"dialog"},
                  false},
        OrderCase{"equal_priority_sharer_added_later_goes_first",
                  {{"A", 0, true, true}, {"B", 0, false, true}},
                  {"B", "A"},
                  {"B", "A"},
                  false}),
    [](const auto& p) { return std::string(p.param.title); });

TEST_F(TouchDispatcherTest, OfferOrderFollowsRemovalsAndNewPrioritiesAtOnce) {
    Targeted& a = addTargeted("A", 0, false);
    Targeted& b = addTargeted("B", 1, true);
    addTargeted("C", 2, false);
    EXPECT_EQ(offerOrder(), (std::vector<std::string>{"A", "B", "C"}));
    // A moves from 0 to 5, which gives B 1, C 2, A 5; taking B out leaves C, A.
    d.setPriority(5, &a);
    d.removeHandler(&b);
    EXPECT_EQ(offerOrder(), (std::vector<std::string>{"C", "A"}));
    // The front entry is C, which was added without swallowing; the one swallower, B, has just
    // been removed.
    EXPECT_FALSE(d.targetedOfferOrder().front().swallows);
    EXPECT_TRUE(take().empty()) << "reading the order asks nobody";
}

TEST_F(TouchDispatcherTest, AllTouchesHandlersFollowTheirOwnPriorityOrder) {
    AllTouches late("late", journal), early("early", journal), tie("tie", journal);
    d.addAllTouchesHandler(&late, 10);
    d.addAllTouchesHandler(&early, -5);
    // The order is early at -5, then the two at 10, where the later addition goes first just as it
    // does for targeted handlers.
    d.addAllTouchesHandler(&tie, 10);  // same as "late", added after it
    d.touchesBegan({{3, {0, 0}}});
    EXPECT_EQ(take(), (std::vector<std::string>{"early began 3", "tie began 3", "late began 3"}));
}

// ---- claims -----------------------------------------------------------------

TEST_F(TouchDispatcherTest, ClaimIsDecidedOnBeganOnly) {
    Targeted& refuser = addTargeted("R", 0, false, false);
    Targeted& taker = addTargeted("T", 1, false, true);
    d.touchesBegan({{1, {0, 0}}});
    // R has already refused touch 1. If the dispatcher asked again on a move or an end, R would
    // now show up in the journal.
    refuser.claims = [](Touch*) { return true; };  // too late for touch 1
    take();

    d.touchesMoved({{1, {5, 0}}});
    d.touchesEnded({{1, {6, 0}}});
    EXPECT_EQ(take(), (std::vector<std::string>{"T moved 1", "T ended 1"}));
    (void)taker;
}

TEST_F(TouchDispatcherTest, TwoFingersReachTheirOwnClaimants) {
    Targeted& first = addTargeted("A", 0, true);
    // A claims by id, so touch 1 stops at A, while touch 2 is refused by A and passes on to B.
    first.claims = [](Touch* t) { return t->getId() == 1; };
    addTargeted("B", 1, true);
    AllTouches all("all", journal);
    d.addAllTouchesHandler(&all, 0);

    d.touchesBegan({{1, {0, 0}}, {2, {50, 50}}});
    // Both touches are swallowed, so there is no line from the all-touches handler at all; an
    // empty batch is not reported.
    EXPECT_EQ(take(), (std::vector<std::string>{"A began 1", "A began 2", "B began 2"}));
    EXPECT_EQ(d.activeTouchCount(), 2u);

    d.touchesMoved({{1, {1, 0}}, {2, {51, 50}}});
    EXPECT_EQ(take(), (std::vector<std::string>{"A moved 1", "B moved 2"}));

    d.touchesEnded({{2, {52, 50}}});
    EXPECT_EQ(take(), (std::vector<std::string>{"B ended 2"}));
    // Ending one finger leaves the other one live with its claimant.
    EXPECT_EQ(d.activeTouchCount(), 1u);
}

TEST_F(TouchDispatcherTest, AllTouchesBatchHoldsOnlyTheUnswallowedTouches) {
    Targeted& grabber = addTargeted("G", 0, true);
    grabber.claims = [](Touch* t) { return t->getId() == 2; };
    AllTouches all("all", journal);
    std::vector<Vec2> deltas;
    // Runs for the began, moved and ended batches alike, so deltas fills up in journal order: two
    // entries for began, two for moved, two for ended.
    all.onAny = [&](const std::vector<Touch*>& ts) {
        for (Touch* t : ts) deltas.push_back(t->getDelta());
    };
    d.addAllTouchesHandler(&all, 0);

    d.touchesBegan({{1, {0, 0}}, {2, {9, 9}}, {3, {20, 0}}});
    // The ids are deliberately out of order. The batch must read 3,1, which follows the order of
    // this report and neither the ids nor the order in which the fingers went down.
    d.touchesMoved({{3, {25, 2}}, {1, {-4, 0}}, {2, {10, 10}}});
    d.touchesEnded({{1, {-4, 0}}, {2, {10, 10}}, {3, {25, 2}}});
    // Each targeted report of a call comes before the batch for that call, and touch 2 is missing
    // from the batches because G swallowed it.
    EXPECT_EQ(take(), (std::vector<std::string>{"G began 1", "G began 2", "G began 3", "all began 1,3", "G moved 2",
                                                "all moved 3,1", "G ended 2", "all ended 1,3"}));
    ASSERT_GE(deltas.size(), 4u);
    // Indexes 0 and 1 belong to the began batch. Touch 3 went from (20, 0) to (25, 2), hence (5,
    // 2).
    EXPECT_EQ(deltas[2], Vec2(5, 2));   // touch 3 in the moved batch
    EXPECT_EQ(deltas[3], Vec2(-4, 0));  // touch 1
}

// ---- the Touch record -------------------------------------------------------

TEST_F(TouchDispatcherTest, TouchCarriesLocationsAndClockTimes) {
    // The clock is a shared instance, so virtual time gives exact stamps here and the test
    // switches back to wall time at its end.
    eng::Clock::instance().useVirtualTime(5000);
    Targeted& h = addTargeted("H", 0, true);
    // Stays usable through the moves because the dispatcher updates one record for the whole life
    // of the touch. It isn't read after the end, when the record may be gone.
    Touch* seen = nullptr;
    h.onBegan = [&](Touch* t) { seen = t; };
    d.touchesBegan({{4, {10, 20}}});
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->getStartLocation(), Vec2(10, 20));
    // Before any move the previous location equals the start, so the delta is zero.
    EXPECT_EQ(seen->getDelta(), Vec2(0, 0));
    EXPECT_EQ(seen->getStartTimeMs(), 5000);

    eng::Clock::instance().advanceMs(16);
    d.touchesMoved({{4, {15, 25}}});
    eng::Clock::instance().advanceMs(17);
    d.touchesMoved({{4, {30, 25}}});
    EXPECT_EQ(seen->getLocation(), Vec2(30, 25));
    EXPECT_EQ(seen->getPreviousLocation(), Vec2(15, 25));
    // The delta covers the last move alone: from (15, 25) to (30, 25) is (15, 0). Measured from
    // the start it would have been (20, 5).
    EXPECT_EQ(seen->getDelta(), Vec2(15, 0));
    EXPECT_EQ(seen->getStartLocation(), Vec2(10, 20));
    EXPECT_EQ(seen->getStartTimeMs(), 5000);
    // The start time stays at 5000 while the current time follows the clock at each move: 5000 +
    // 16 + 17 = 5033.
    EXPECT_EQ(seen->getTimeMs(), 5033);

    Vec2 atEnd;
    // The location is read inside the callback to show that the end report moves the touch before
    // the claimant hears it.
    h.onEnded = [&](Touch* t) { atEnd = t->getLocation(); };
    d.touchesEnded({{4, {31, 26}}});
    EXPECT_EQ(atEnd, Vec2(31, 26));
    eng::Clock::instance().useWallTime();
}

TEST_F(TouchDispatcherTest, TouchLivesOnlyWhileSomeoneHoldsIt) {
    Targeted& h = addTargeted("H", 0, true);
    eng::WeakRef<Touch> weak;
    Touch* kept = nullptr;
    // Runs for both touches, so the weak reference ends up on the second one, touch 2.
    h.onBegan = [&](Touch* t) { weak.reset(t); };
    d.touchesBegan({{1, {0, 0}}, {2, {5, 5}}});
    ASSERT_TRUE(weak);

    // Touch 1 is not retained: it dies with its end. Touch 2 is kept by the handler.
    eng::WeakRef<Touch> first;
    h.onEnded = [&](Touch* t) {
        // Taken while the touch is still alive inside its end callback, so an empty reference
        // afterwards means the touch was destroyed, not that the reference was never set.
        if (t->getId() == 1) first.reset(t);
        if (t->getId() == 2) {
            // The raw pointer may outlive the callback only because of this retain, which the
            // release below has to balance.
            t->retain();
            kept = t;
        }
    };
    d.touchesEnded({{1, {0, 0}}});
    EXPECT_FALSE(first);
    d.touchesEnded({{2, {7, 8}}});
    ASSERT_NE(kept, nullptr);
    // The dispatcher has let go of its reference, so the one taken by the handler is all that is
    // left.
    EXPECT_EQ(kept->referenceCount(), 1u);
    EXPECT_EQ(kept->getLocation(), Vec2(7, 8));
    // Drops the last reference and destroys the touch; kept must not be used from here on.
    kept->release();
    EXPECT_FALSE(weak);
}

// ---- one object, both kinds -------------------------------------------------

struct Owner {
    virtual ~Owner() = default;
    int payload = 0;
};
// Owner comes first and has its own virtual table and data, so in the usual layout neither handler
// part starts at the address of the object itself. That makes a pointer to the whole object differ
// from both pointers given at registration.
struct BothKinds : Owner, eng::TargetedTouchHandler, eng::AllTouchesHandler {
    Journal* journal;
    explicit BothKinds(Journal& j) : journal(&j) {}
    bool onTouchBegan(Touch* t) override {
        journal->push_back("both targeted");
        // Refuses the touch, so the all-touches side still gets it and later reports don't come
        // back to the targeted side.
        return false;
    }
    void onTouchesBegan(const std::vector<Touch*>&) override { journal->push_back("both all"); }
};

TEST_F(TouchDispatcherTest, RemovingTheWholeObjectDropsBothKinds) {
    BothKinds both(journal);
    d.addTargetedHandler(&both, 0, false);
    d.addAllTouchesHandler(&both, 0);
    EXPECT_TRUE(d.hasHandler(static_cast<eng::AllTouchesHandler*>(&both)));

    // A pointer to one handler part drops that kind alone, and the targeted registration stays.
    d.removeHandler(static_cast<eng::AllTouchesHandler*>(&both));
    d.touchesBegan({{1, {0, 0}}});
    EXPECT_EQ(take(), (std::vector<std::string>{"both targeted"}));

    d.addAllTouchesHandler(&both, 0);
    // The cast to void gives the address of the complete object, not of a handler part, so finding
    // both registrations takes more than comparing it with the registered pointers.
    d.removeHandler(static_cast<const void*>(&both));  // the whole object, as its owner sees itself
    EXPECT_FALSE(d.hasHandler(static_cast<eng::TargetedTouchHandler*>(&both)));
    EXPECT_FALSE(d.hasHandler(static_cast<eng::AllTouchesHandler*>(&both)));
    d.touchesBegan({{2, {0, 0}}});
    EXPECT_TRUE(take().empty());
}

// ---- bad input --------------------------------------------------------------

struct BadReport {
    const char* title;
    // A pointer to the report method lets one test body drive began, moved, ended and cancelled.
    void (TouchDispatcher::*report)(const TouchDispatcher::TouchList&);
    TouchDispatcher::TouchList touches;
    LogLevel level;
    const char* message;
};
std::ostream& operator<<(std::ostream& os, const BadReport& c) { return os << c.title; }

class BadReportTable : public TouchDispatcherTest, public ::testing::WithParamInterface<BadReport> {};

TEST_P(BadReportTable, IsIgnoredWithALogLine) {
    const BadReport& c = GetParam();
    Targeted& h = addTargeted("H", 0, true);
    Touch* live = nullptr;
    h.onBegan = [&](Touch* t) { live = t; };
    // One good touch is set up first, so the test can show that a bad report neither adds, ends
    // nor moves anything.
    d.touchesBegan({{1, {3, 4}}});
    take();

    LogCapture log;
    (d.*c.report)(c.touches);
    EXPECT_TRUE(log.saw(c.level, "Touch", c.message)) << c.title;
    EXPECT_TRUE(take().empty()) << c.title;
    // Still one: a refused began creates no touch, and in ended_nan_keeps_touch the end of touch 1
    // is dropped, so that touch stays live.
    EXPECT_EQ(d.activeTouchCount(), 1u);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->getLocation(), Vec2(3, 4));  // the live touch was not moved
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Infinity is refused like NaN and shares its message, although it is a different float value.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Unknown ids are logged at debug level, since a late move or end can follow a cancel in normal
// use. Negative ids and locations that aren't finite are logged as warnings. The bad locations in
// the moved and ended rows use id 1, which is live, so it is the location check and not the id
// lookup that refuses them.
INSTANTIATE_TEST_SUITE_P(Input, BadReportTable,
                         ::testing::Values(BadReport{"moved_unknown",
                                                     &TouchDispatcher::touchesMoved,
                                                     {{7, {0, 0}}},
                                                     LogLevel::Debug,
                                                     "touchesMoved: unknown touch id 7"},
                                           BadReport{"ended_unknown",
                                                     &TouchDispatcher::touchesEnded,
                                                     {{7, {0, 0}}},
                                                     LogLevel::Debug,
                                                     "touchesEnded: unknown touch id 7"},
                                           BadReport{"cancelled_unknown",
                                                     &TouchDispatcher::touchesCancelled,
                                                     {{7, {0, 0}}},
                                                     LogLevel::Debug,
                                                     "touchesCancelled: unknown touch id 7"},
                                           BadReport{"began_negative_id",
                                                     &TouchDispatcher::touchesBegan,
                                                     {{-1, {0, 0}}},
                                                     LogLevel::Warn,
                                                     "touchesBegan: negative touch id -1"},
                                           BadReport{"began_nan",
                                                     &TouchDispatcher::touchesBegan,
                                                     {{2, {kNaN, 0}}},
                                                     LogLevel::Warn,
                                                     "touchesBegan: touch 2 has a location that is not a number"},
                                           BadReport{"moved_infinite",
                                                     &TouchDispatcher::touchesMoved,
                                                     {{1, {0, kInf}}},
                                                     LogLevel::Warn,
                                                     "touchesMoved: touch 1 has a location that is not a number"},
                                           BadReport{"ended_nan_keeps_touch",
                                                     &TouchDispatcher::touchesEnded,
                                                     {{1, {kNaN, kNaN}}},
                                                     LogLevel::Warn,
                                                     "touchesEnded: touch 1 has a location that is not a number"}),
                         [](const auto& p) { return std::string(p.param.title); });

TEST_F(TouchDispatcherTest, BadRegistrationsAreRefusedWithALogLine) {
    LogCapture log;
    d.addTargetedHandler(nullptr, 0, true);
    EXPECT_TRUE(log.saw(LogLevel::Warn, "Touch", "addTargetedHandler: null handler"));
    d.addAllTouchesHandler(nullptr, 0);
    EXPECT_TRUE(log.saw(LogLevel::Warn, "Touch", "addAllTouchesHandler: null handler"));

    Targeted& h = addTargeted("H", 0, false, false);
    // Different values are passed on purpose: the refused call must not add a second entry, so H
    // is asked once.
    d.addTargetedHandler(&h, -3, true);  // a second registration must not double the calls
    EXPECT_TRUE(log.saw(LogLevel::Warn, "Touch", "is already registered"));
    d.touchesBegan({{1, {0, 0}}});
    EXPECT_EQ(take(), (std::vector<std::string>{"H began 1"}));

    // Its address belongs to no registered handler, so both calls below must find nothing and
    // leave H in place.
    int stranger = 0;
    d.setPriority(4, &stranger);
    EXPECT_TRUE(log.saw(LogLevel::Warn, "Touch", "setPriority: handler"));
    d.removeHandler(&stranger);
    EXPECT_TRUE(log.saw(LogLevel::Debug, "Touch", "removeHandler"));
    EXPECT_TRUE(d.hasHandler(&h));
}

}  // namespace
