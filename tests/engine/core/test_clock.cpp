// The virtual clock moves only when told to; wall time ignores advances.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "tests/harness/LogCapture.h"

namespace {

// Drives the shared clock instance through its two modes and checks the time it reports or the
// line it logs. Since the instance outlives a test, the virtual-time test ends by switching back
// to wall time.
TEST(Clock, VirtualTimeAdvancesExactly) {
    auto& clock = eng::Clock::instance();
    clock.useVirtualTime(5000);
    EXPECT_EQ(clock.nowMs(), 5000);
    clock.advanceMs(251);
    EXPECT_EQ(clock.nowMs(), 5251);
    clock.advanceUs(-10);  // never backwards
    EXPECT_EQ(clock.nowMs(), 5251);
    clock.useWallTime();
}

TEST(Clock, AdvanceOnWallTimeIsRefusedWithALogLine) {
    auto& clock = eng::Clock::instance();
    clock.useWallTime();
    eng::test::LogCapture log;
    clock.advanceMs(1000);
    EXPECT_EQ(log.last(), "Clock: advance ignored: the clock runs on wall time");
}

}  // namespace
