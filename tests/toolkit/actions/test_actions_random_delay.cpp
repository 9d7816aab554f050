// The random delay: lengths in steps of 0.0001 s from the minimum up to (not
// including) the maximum, an empty range waiting exactly the minimum, a new length
// on every pass of a repeat, the rest of a sequence moving with the drawn length,
// and bad ranges logged and turned into the minimum.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Clock.h"
#include "tests/toolkit/actions/ActionsTestScene.h"
#include "toolkit/actions/KzActionDelayTimeRandom.h"

namespace kzactions_test {
namespace {

using RandomDelayTest = ActionsTest;

// From 0.5 to 1.5 in steps of 0.0001 there are 10000 possible lengths, the longest being 1.4999.
// In 3000 even draws about 2600 different ones are expected, so asking for more than 2000 leaves
// room for chance yet fails for a coarse or clustered draw.
TEST_F(RandomDelayTest, LengthsStepByATenThousandthAndStayBelowTheMaximum) {
    std::set<long> seen;
    for (int i = 0; i < 3000; ++i) {
        eng::RefPtr<KzActionDelayTimeRandom> d(KzActionDelayTimeRandom::create(0.5f, 1.5f));
        float len = d->getDuration();
        ASSERT_GE(len, 0.5f);
        ASSERT_LE(len, 1.4999f + 1e-6f);
        // Turns the length into a step number: 0.7345 gives 2345. A float near 1.5 is exact to
        // about 0.0000001, or 0.001 of a step, so the 0.02 allowed below covers rounding only.
        double steps = (len - 0.5) * 10000.0;
        ASSERT_NEAR(steps, std::round(steps), 0.02) << len << " is not on a 0.0001 s step";
        seen.insert(std::lround(steps));
    }
    EXPECT_GT(seen.size(), 2000u) << "lengths are not spread over the range";
}

TEST_F(RandomDelayTest, EmptyRangeWaitsExactlyTheMinimum) {
    KzSprite* s = addSprite();
    auto done = std::make_shared<bool>(false);
    s->runAction(eng::Sequence::create(KzActionDelayTimeRandom::create(1.0f, 1.0f),
                                       eng::CallFunc::create([done] { *done = true; })));
    // At 60 frames a second, 59 frames are 0.983 s and 61 are 1.017 s, one frame either side of
    // the 1 s wait.
    frames(59);
    EXPECT_FALSE(*done) << "finished before 1 s";
    frames(2);
    EXPECT_TRUE(*done) << "not finished just after 1 s";
}

TEST_F(RandomDelayTest, EveryPassOfARepeatDrawsANewLength) {
    KzSprite* s = addSprite();
    // Shared with the callback, which keeps its own reference for as long as the endless repeat
    // lives.
    auto times = std::make_shared<std::vector<int64_t>>();
    s->runAction(eng::RepeatForever::create(
        eng::Sequence::create(KzActionDelayTimeRandom::create(0.5f, 1.5f),
                              eng::CallFunc::create([times] { times->push_back(eng::Clock::instance().nowMs()); }))));
    advance(20.0);
    // Even if every pass took the full 1.5 s, 20 s would hold 13 of them.
    ASSERT_GE(times->size(), 13u);
    std::set<int64_t> gaps;
    for (size_t i = 1; i < times->size(); ++i) {
        // Callbacks run on whole frames, so a gap can differ from the drawn length by up to a
        // frame; that is the 17 ms allowed on either side.
        int64_t gap = (*times)[i] - (*times)[i - 1];
        EXPECT_GE(gap, 500 - 17) << "pass " << i;
        EXPECT_LE(gap, 1500 + 17) << "pass " << i;
        gaps.insert(gap);
    }
    EXPECT_GT(gaps.size(), 3u) << "the passes did not pause differently";
}

TEST_F(RandomDelayTest, TheSequenceMovesWithTheLengthDrawnAtStart) {
    KzSprite* s = addSprite();
    auto* delay = KzActionDelayTimeRandom::create(2.0f, 3.0f);
    auto* seq = eng::Sequence::create(delay, eng::MoveBy::create(1.0f, eng::Vec2(60, 0)));
    s->runAction(seq);
    // The first frame starts the sequence and with it the draw, so the length may be read only
    // after it.
    frames(1);
    float wait = delay->getDuration();
    ASSERT_GE(wait, 2.0f);
    ASSERT_LT(wait, 3.0f);
    // Stops just short of the drawn wait, even counting the frame already run. The 1.2 s that
    // follow cover the rest of the wait and the whole 1 s move.
    advance(wait - 0.05);
    EXPECT_EQ(s->getPositionX(), 0) << "the move began before the drawn wait was over";
    advance(1.2);
    EXPECT_FLOAT_EQ(s->getPositionX(), 60);
}

// The expected field is the wait after correction. It equals the given minimum except for a
// negative one, where -1 becomes 0.
struct BadRange {
    float minimum, maximum;
    float expected;
    const char* logged;
};

void PrintTo(const BadRange& c, std::ostream* os) { *os << c.minimum << ".." << c.maximum; }

class RandomDelayBadRange : public ActionsTest, public ::testing::WithParamInterface<BadRange> {};

TEST_P(RandomDelayBadRange, IsLoggedAndWaitsTheMinimum) {
    captureWarnings();
    const BadRange& c = GetParam();
    eng::RefPtr<KzActionDelayTimeRandom> d(KzActionDelayTimeRandom::create(c.minimum, c.maximum));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getDuration(), c.expected);
    EXPECT_TRUE(warned(c.logged)) << "no line with '" << c.logged << "'";
}

// The names are picked by position, so they must stay in the order of the ranges below, and a new
// range needs a new name here or the index runs past the array. They are spelled out because test
// names cannot contain a minus sign or a dot.
std::string badRangeName(const ::testing::TestParamInfo<BadRange>& info) {
    static const char* const kNames[] = {"MaximumBelowMinimum", "MaximumNotANumber", "NegativeMinimum"};
    return kNames[info.index];
}

// Every comparison with NaN is false, so a plain test for a maximum less than the minimum would
// let the second range through; it has to be treated as a bad maximum too.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomDelayBadRange,
                         ::testing::Values(BadRange{2.0f, 1.0f, 2.0f, "maximum 1 is below the minimum 2"},
                                           BadRange{1.0f, NAN, 1.0f, "maximum nan is below the minimum 1"},
                                           BadRange{-1.0f, 0.0f, 0.0f, "minimum -1 is not a length"}),
                         badRangeName);

}  // namespace
}  // namespace kzactions_test
