// The scheduler: intervals without drift on 60 Hz frames, delays, repeat counts,
// pause, time scale, update priorities, and changes made from inside callbacks.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scheduler.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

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
    unsigned repeat;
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

INSTANTIATE_TEST_SUITE_P(
    Timers, SchedulerTimerTable,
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
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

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
    EXPECT_EQ(runs, 5);
}

TEST_F(SchedulerTest, TimeScaleStretchesIntervals) {
    int runs = 0;
    sched.schedule([&](float) { ++runs; }, &targetA, "t", 0.5f);
    sched.setTimeScale(0.5f);
    frames(60);  // half a second of scaled time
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
    EXPECT_EQ(order, "bdac");
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndOthers) {
    int a = 0, b = 0;
    sched.schedule([&](float) { ++a; sched.unschedule("a", &targetA); sched.unschedule("b", &targetB); },
                   &targetA, "a", 0.0f);
    sched.schedule([&](float) { ++b; }, &targetB, "b", 0.0f);
    frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // removed before its turn in the same pass
    EXPECT_EQ(sched.timerCount(), 0u);
}

TEST_F(SchedulerTest, TimerAddedInCallbackStartsNextFrame) {
    int inner = 0;
    sched.scheduleOnce([&](float) { sched.schedule([&](float) { ++inner; }, &targetB, "inner", 0.0f); },
                       &targetA, "outer", 0.0f);
    sched.update(kFrame);
    EXPECT_EQ(inner, 0);
    sched.update(kFrame);
    EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, CallbackMayRescheduleItsOwnKey) {
    int runs = 0;
    std::function<void(float)> fn = [&](float) {
        ++runs;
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
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(sched.timerCount(), 1u);
}

TEST_F(SchedulerTest, WorkFromAnotherThreadRunsOnNextUpdateInOrder) {
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) sched.performInMainThread([&seen, i] { seen.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(seen.empty());
    sched.update(kFrame);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

}  // namespace
