// The 60 Hz frame grid: exact seconds, odd waits ending where asked, no frame lost
// to microsecond rounding.
#include <gtest/gtest.h>

#include <numeric>

#include "host/common/FrameSchedule.h"

namespace eng::host {
namespace {

// One stretch of time in microseconds and the number of frames it must be cut into.
struct ScheduleCase {
    const char* name;
    int64_t totalUs;
    size_t frames;
};

class FrameScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(FrameScheduleTest, FramesEndOnTheGridAndExactlyAtTheTotal) {
    const ScheduleCase& c = GetParam();
    std::vector<int64_t> ends = frameEnds(c.totalUs);
    ASSERT_EQ(ends.size(), c.frames);
    // The zero and negative cases end here; back() on an empty vector would be undefined.
    if (ends.empty()) return;
    EXPECT_EQ(ends.back(), c.totalUs);
    // Leaves out the last frame, which ends at the total and may be off the grid.
    for (size_t i = 0; i + 1 < ends.size(); ++i) {
        // Each end is worked out from the frame's number, rounded down: 16666, 33333, 50000.
        // Adding up a rounded frame length would drift instead, giving 49998 for the third.
        EXPECT_EQ(ends[i], static_cast<int64_t>(i + 1) * 1000000 / 60) << "frame " << i;
        EXPECT_LT(ends[i], ends[i + 1]);
    }
}

// In the 251 ms case frame 14 ends at 233333 and frame 15 at 251000, not at its grid point 250000:
// the odd millisecond stretches the last frame and adds no sixteenth. A 3 ms stretch still gets a
// frame of its own.
INSTANTIATE_TEST_SUITE_P(Stretches, FrameScheduleTest,
                         ::testing::Values(ScheduleCase{"oneSecond", 1000000, 60}, ScheduleCase{"oneFrame", 16667, 1},
                                           ScheduleCase{"roundedDownFrame", 16666, 1},
                                           ScheduleCase{"wait251ms", 251000, 15}, ScheduleCase{"wait250ms", 250000, 15},
                                           ScheduleCase{"halfSecond", 500000, 30}, ScheduleCase{"shortBlip", 3000, 1},
                                           ScheduleCase{"zero", 0, 0}, ScheduleCase{"negative", -5, 0},
                                           ScheduleCase{"tenSeconds", 10000000, 600}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FrameSchedule, WholeFramesConvertWithoutDrift) {
    EXPECT_EQ(framesToMicros(60), 1000000);
    EXPECT_EQ(framesToMicros(1), 16667);
    // Three frames are 50000, not three times the rounded 16667, which would be 50001.
    EXPECT_EQ(framesToMicros(3), 50000);
    EXPECT_EQ(framesToMicros(0), 0);
    // Seven frames are 116666.67 microseconds, not a whole number, yet the way there and back must
    // still give seven.
    EXPECT_EQ(frameEnds(framesToMicros(7)).size(), 7u);
    EXPECT_EQ(secondsToMicros(0.251), 251000);
    EXPECT_EQ(secondsToMicros(-1), 0);
}

}  // namespace
}  // namespace eng::host
