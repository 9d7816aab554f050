// The phase timers: a span timed inside another span on the same total counts once,
// and the total goes on growing span after span.
#include <gtest/gtest.h>

#include "engine/core/Stopwatch.h"

namespace eng {
namespace {

// Keeps the thread busy until `ns` nanoseconds have passed on the monotonic clock.
void busyFor(int64_t ns) {
    const int64_t until = monotonicNanos() + ns;
    while (monotonicNanos() < until) {
    }
}

TEST(StopwatchTest, NestedSpansCountOnlyTheOutermost) {
    constexpr int64_t kInner = 2'000'000;
    int64_t total = 0;
    int depth = 0;
    const int64_t start = monotonicNanos();
    {
        const OutermostNanos outer(total, depth);
        {
            const OutermostNanos inner(total, depth);
            busyFor(kInner);
        }
        EXPECT_EQ(total, 0) << "the inner span added its time while the outer one was open";
    }
    const int64_t wall = monotonicNanos() - start;
    EXPECT_EQ(depth, 0);
    EXPECT_GE(total, kInner);
    EXPECT_LE(total, wall);

    const int64_t first = total;
    {
        const OutermostNanos again(total, depth);
        busyFor(kInner);
    }
    EXPECT_GE(total, first + kInner);
}

TEST(StopwatchTest, ScopedSpansAddUp) {
    int64_t total = 0;
    for (int i = 0; i < 2; ++i) {
        const ScopedNanos span(total);
        busyFor(1'000'000);
    }
    EXPECT_GE(total, 2'000'000);
}

}  // namespace
}  // namespace eng
