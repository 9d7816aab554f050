// The scheduler: intervals without drift on 60 Hz frames, delays, repeat counts,
// pause, time scale, update priorities, and changes made from inside callbacks
// (pausing, resuming and unscheduling a target from its own callback included).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scheduler.h"

namespace {

// Drives a scheduler by hand through update(), so its time passes only in the steps a test
// chooses, mostly sixtieths of a second. Callbacks bump counters or append letters to a string,
// and the tests compare these with the expected runs and order. Timers are identified by a target
// address plus a key, while a target's per-frame update has a priority and no key. Many cases
// change the schedule from inside a running callback, where the outcome depends on whether the
// affected timer has already had its turn in that pass.
constexpr float kFrame = 1.0f / 60.0f;

// A fresh fixture is built for each test, so timers and pauses do not carry over.
struct SchedulerTest : ::testing::Test {
    eng::Scheduler sched;
    int targetA = 0, targetB = 0;  // addresses used as targets
    void frames(int n) {
        for (int i = 0; i < n; ++i) sched.update(kFrame);
    }
};

struct TimerCase {
    const char* name;
    float interval;
    // Counts the runs after the first: 0 runs once, 2 runs three times.
    unsigned repeat;
    // Stands in for the first interval rather than adding to it: delay 0.5 with interval 0.25 runs
    // at 0.5, 0.75 and 1.0 s, three times in 60 frames.
    float delay;
    int frames;
    int expectedRuns;
};

class SchedulerTimerTable : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(SchedulerTimerTable, RunsTheExpectedNumberOfTimes) {
    const TimerCase& c = GetParam();
    int runs = 0;
    sched.schedule([&](float) { ++runs; }, &targetA, "t", c.interval, c.repeat, c.delay);
    frames(c.frames);
    EXPECT_EQ(runs, c.expectedRuns) << c.name;
}

// Cases come in pairs around a boundary: 0.2 s has not fired at frame 11 and has at frame 12, and
// a 0.5 s delay has not fired at frame 29 and has at frame 30.
INSTANTIATE_TEST_SUITE_P(Timers, SchedulerTimerTable,
                         ::testing::Values(
                             // 0.2 s is exactly 12 frames: float accumulation must not push it to 13.
                             TimerCase{"interval 0.2 over 1 s", 0.2f, eng::Scheduler::kRepeatForever, 0, 60, 5},
                             TimerCase{"interval 0.2 just short", 0.2f, eng::Scheduler::kRepeatForever, 0, 11, 0},
                             TimerCase{"interval 0.2 at 12 frames", 0.2f, eng::Scheduler::kRepeatForever, 0, 12, 1},
                             TimerCase{"every frame", 0.0f, eng::Scheduler::kRepeatForever, 0, 10, 10},
                             TimerCase{"repeat 2 runs three times", 0.1f, 2, 0, 120, 3},
                             TimerCase{"once after delay 0.5", 0.0f, 0, 0.5f, 29, 0},
                             TimerCase{"once after delay 0.5 fires", 0.0f, 0, 0.5f, 30, 1},
                             TimerCase{"once after delay stays once", 0.0f, 0, 0.5f, 120, 1},
                             TimerCase{"delay then interval", 0.25f, eng::Scheduler::kRepeatForever, 0.5f, 60, 3}),
                         [](const auto& p) {
                             // Test names may hold only letters, digits and underscores, so "every
                             // frame" becomes "every_frame". Names must still differ after the
                             // replacement.
                             std::string n = p.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// 0.35 s holds three whole intervals of 0.1 s. Each gets its own call, and the first is handed the
// interval rather than the whole frame time.
TEST_F(SchedulerTest, BigFrameCatchesUpEveryInterval) {
    std::vector<float> dts;
    sched.schedule([&](float dt) { dts.push_back(dt); }, &targetA, "t", 0.1f);
    sched.update(0.35f);
    ASSERT_EQ(dts.size(), 3u);
    EXPECT_FLOAT_EQ(dts[0], 0.1f);
}

TEST_F(SchedulerTest, PausedTargetDoesNotRunAndResumes) {
    int runs = 0;
    sched.schedule([&](float) { ++runs; }, &targetA, "t", 0.0f);
    sched.pauseTarget(&targetA);
    frames(5);
    EXPECT_EQ(runs, 0);
    sched.resumeTarget(&targetA);
    frames(5);
    // Five and not ten: the frames missed during the pause are not made up.
    EXPECT_EQ(runs, 5);
}

TEST_F(SchedulerTest, PauseBeforeAnyTimerHoldsTheTimersScheduledLater) {
    int runs = 0;
    sched.pauseTarget(&targetA);  // an off-stage node is paused before it schedules
    sched.schedule([&](float) { ++runs; }, &targetA, "t", 0.0f);
    sched.scheduleUpdate(&targetA, 0, [&](float) { ++runs; });
    frames(3);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(sched.isTargetPaused(&targetA));
    sched.resumeTarget(&targetA);
    frames(1);
    // One run from the timer and one from the update, both held by the earlier pause.
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, PauseOutlivesTheLastTimerButNotUnscheduleAll) {
    int runs = 0;
    sched.scheduleOnce([&](float) { ++runs; }, &targetA, "once", 0.0f);
    sched.pauseTarget(&targetA);
    sched.unschedule("once", &targetA);
    EXPECT_TRUE(sched.isTargetPaused(&targetA));  // still paused with nothing scheduled
    sched.unscheduleAllForTarget(&targetA);       // forgets the pause as well
    EXPECT_FALSE(sched.isTargetPaused(&targetA));
    sched.schedule([&](float) { ++runs; }, &targetA, "t", 0.0f);
    frames(2);
    // Both runs come from "t", since "once" was removed before any frame passed.
    EXPECT_EQ(runs, 2);
}

// The pause is looked at when each timer's turn comes. Frame one gives "ab", as c finds its target
// paused. Frame two gives only "b".
TEST_F(SchedulerTest, CallbackPausingItsOwnTargetStopsItsLaterTimersThisPass) {
    std::string order;
    sched.schedule(
        [&](float) {
            order += "a";
            sched.pauseTarget(&targetA);
        },
        &targetA, "a", 0.0f);
    sched.schedule([&](float) { order += "b"; }, &targetB, "b", 0.0f);
    sched.schedule([&](float) { order += "c"; }, &targetA, "c", 0.0f);
    frames(2);
    EXPECT_EQ(order, "abb");
    sched.resumeTarget(&targetA);
    frames(1);
    EXPECT_EQ(order, "abbab");  // a pauses its target again before c's turn
}

// The mirror case: in frame one "early" is skipped, a resumes the target, and "late" runs in the
// same pass. Frame two runs all three in the order they were scheduled.
TEST_F(SchedulerTest, CallbackResumingATargetLetsItsLaterTimersRunThisPass) {
    std::string order;
    sched.schedule([&](float) { order += "b"; }, &targetB, "early", 0.0f);
    sched.schedule(
        [&](float) {
            order += "a";
            sched.resumeTarget(&targetB);
        },
        &targetA, "a", 0.0f);
    sched.schedule([&](float) { order += "B"; }, &targetB, "late", 0.0f);
    sched.pauseTarget(&targetB);
    frames(1);
    EXPECT_EQ(order, "aB");  // "early" had already been passed over
    frames(1);
    EXPECT_EQ(order, "aBbaB");
}

TEST_F(SchedulerTest, CallbackUnschedulingItsOwnTargetThenSchedulingAgain) {
    std::string order;
    sched.pauseTarget(&targetB);
    sched.schedule(
        [&](float) {
            order += "a";
            // Removes the very timer whose callback is running, and the callback goes on using its
            // captures afterwards, so the scheduler must keep it alive until it returns.
            sched.unscheduleAllForTarget(&targetA);
            sched.schedule([&](float) { order += "n"; }, &targetA, "new", 0.0f);
        },
        &targetA, "a", 0.0f);
    sched.schedule([&](float) { order += "x"; }, &targetA, "x", 0.0f);
    sched.scheduleUpdate(&targetA, 0, [&](float) { order += "u"; });
    frames(1);
    // The update's "u" comes first because updates run before timers within a frame.
    EXPECT_EQ(order, "ua");  // "x" was removed before its turn, "new" waits a frame
    frames(2);
    EXPECT_EQ(order, "uann");
    EXPECT_TRUE(sched.isScheduled("new", &targetA));
    EXPECT_FALSE(sched.isScheduled("x", &targetA));
    EXPECT_FALSE(sched.hasUpdate(&targetA));
    EXPECT_EQ(sched.timerCount(), 1u);
    EXPECT_TRUE(sched.isTargetPaused(&targetB));  // another target's pause is untouched
}

TEST_F(SchedulerTest, UpdatesAddedOutOfOrderRunByPriorityFromTheNextFrame) {
    std::string order;
    int t1, t2, t3;
    sched.scheduleUpdate(&t1, 0, [&](float) {
        order += "a";
        // Keeps the additions to the first frame, since the callback runs again in later ones.
        if (!sched.hasUpdate(&t2)) {
            sched.scheduleUpdate(&t2, -5, [&](float) { order += "b"; });
            sched.scheduleUpdate(&t3, 5, [&](float) { order += "c"; });
        }
    });
    frames(1);
    EXPECT_EQ(order, "a");
    frames(1);
    // The second frame adds "bac", by priorities -5, 0 and 5.
    EXPECT_EQ(order, "abac");
    sched.unscheduleUpdate(&t2);
    sched.scheduleUpdate(&t2, 1, [&](float) { order += "B"; });
    frames(1);
    // Re-added with priority 1, t2 now runs between t1 at 0 and t3 at 5.
    EXPECT_EQ(order, "abacaBc");
}

TEST_F(SchedulerTest, FinishedTimerLeavesNoTraceOfItsTarget) {
    int runs = 0;
    sched.scheduleOnce([&](float) { ++runs; }, &targetA, "once", 0.0f);
    sched.schedule([&](float) { ++runs; }, &targetB, "twice", 0.0f, 1);
    frames(4);
    // One run from "once" and two from "twice", whose repeat count is 1.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(sched.timerCount(), 0u);
    EXPECT_FALSE(sched.isScheduled("once", &targetA));
    EXPECT_FALSE(sched.isTargetPaused(&targetA));
    // The same key starts afresh.
    sched.scheduleOnce([&](float) { runs += 10; }, &targetA, "once", 0.0f);
    frames(2);
    EXPECT_EQ(runs, 13);
}

TEST_F(SchedulerTest, ManyPausedTargetsDoNotHoldBackTheOthers) {
    std::vector<int> offStage(5000);
    for (int& node : offStage) sched.pauseTarget(&node);
    int runs = 0;
    // Every second target gets an update, so the paused set mixes targets with work and targets
    // with a pause alone.
    for (size_t i = 0; i < offStage.size(); i += 2) sched.scheduleUpdate(&offStage[i], 0, [&](float) { ++runs; });
    sched.schedule([&](float) { ++runs; }, &targetA, "t", 0.0f);
    frames(2);
    // Both runs belong to targetA, one per frame. None of the 2500 paused updates ran.
    EXPECT_EQ(runs, 2);
    for (int& node : offStage) sched.unscheduleAllForTarget(&node);
    // The lambda takes its element by reference because the address is the target; a copy would
    // have a different one.
    EXPECT_EQ(std::count_if(offStage.begin(), offStage.end(), [&](int& node) { return sched.isTargetPaused(&node); }),
              0);
    EXPECT_FALSE(sched.hasUpdate(&offStage[0]));
    EXPECT_TRUE(sched.isScheduled("t", &targetA));
}

TEST_F(SchedulerTest, TimeScaleStretchesIntervals) {
    int runs = 0;
    sched.schedule([&](float) { ++runs; }, &targetA, "t", 0.5f);
    sched.setTimeScale(0.5f);
    frames(60);  // half a second of scaled time
    // At full speed the same 60 frames would give two runs.
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityStableAmongEquals) {
    std::string order;
    int t1, t2, t3, t4;
    sched.scheduleUpdate(&t1, 5, [&](float) { order += "a"; });
    sched.scheduleUpdate(&t2, -1, [&](float) { order += "b"; });
    sched.scheduleUpdate(&t3, 5, [&](float) { order += "c"; });
    sched.scheduleUpdate(&t4, 0, [&](float) { order += "d"; });
    sched.update(kFrame);
    // Priorities -1, 0, 5, 5: a and c tie and keep the order in which they were added.
    EXPECT_EQ(order, "bdac");
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndOthers) {
    int a = 0, b = 0;
    sched.schedule(
        [&](float) {
            ++a;
            sched.unschedule("a", &targetA);
            sched.unschedule("b", &targetB);
        },
        &targetA, "a", 0.0f);
    sched.schedule([&](float) { ++b; }, &targetB, "b", 0.0f);
    frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // removed before its turn in the same pass
    EXPECT_EQ(sched.timerCount(), 0u);
}

TEST_F(SchedulerTest, TimerAddedInCallbackStartsNextFrame) {
    int inner = 0;
    // The inner timer is added during the pass but gets no turn in it, so a callback that keeps
    // scheduling cannot extend the current frame.
    sched.scheduleOnce([&](float) { sched.schedule([&](float) { ++inner; }, &targetB, "inner", 0.0f); }, &targetA,
                       "outer", 0.0f);
    sched.update(kFrame);
    EXPECT_EQ(inner, 0);
    sched.update(kFrame);
    EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, CallbackMayRescheduleItsOwnKey) {
    int runs = 0;
    // A named std::function lets the callback pass itself on. It captures itself by reference, so
    // it has to outlive the frames below.
    std::function<void(float)> fn = [&](float) {
        ++runs;
        // Frees the key first, because scheduling a key that is still in use leaves the existing
        // timer in place.
        sched.unschedule("t", &targetA);
        if (runs < 3) sched.scheduleOnce(fn, &targetA, "t", 0.0f);
    };
    sched.scheduleOnce(fn, &targetA, "t", 0.0f);
    frames(10);
    EXPECT_EQ(runs, 3);
}

TEST_F(SchedulerTest, UnscheduleAllForTargetStopsTimersAndUpdate) {
    int runs = 0;
    sched.schedule([&](float) { ++runs; }, &targetA, "t", 0.0f);
    sched.scheduleUpdate(&targetA, 0, [&](float) { ++runs; });
    sched.unscheduleAllForTarget(&targetA);
    frames(3);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(sched.hasUpdate(&targetA));
}

TEST_F(SchedulerTest, SameKeyAgainKeepsOneTimer) {
    int runs = 0;
    sched.schedule([&](float) { ++runs; }, &targetA, "t", 0.0f);
    sched.schedule([&](float) { runs += 100; }, &targetA, "t", 0.0f);
    frames(1);
    // The first callback stays: a replacement would give 100, and two timers 101.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(sched.timerCount(), 1u);
}

TEST_F(SchedulerTest, WorkFromAnotherThreadRunsOnNextUpdateInOrder) {
    std::vector<int> seen;
    std::thread worker([&] {
        // The index is captured by value, as the work runs after the loop has ended.
        for (int i = 0; i < 3; ++i) sched.performInMainThread([&seen, i] { seen.push_back(i); });
    });
    // Joining first makes sure all three items are queued before the update, and that the vector
    // is touched by this thread alone.
    worker.join();
    EXPECT_TRUE(seen.empty());
    sched.update(kFrame);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

}  // namespace
