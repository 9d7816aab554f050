// The harness's clock: whole seconds are exactly 60 frames and exactly that many
// milliseconds, odd waits end where asked, scheduled timers see the same time, and
// every test starts fresh (clean director, empty recorded audio, its own folder).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/io/FileUtils.h"
#include "tests/harness/HeadlessTest.h"

namespace eng::test {
namespace {

class HarnessTimeTest : public HeadlessTest {
protected:
    // The override hides the base class's SetUp, so it has to be called here, and first. The empty
    // scene gives the waits something to run.
    void SetUp() override {
        HeadlessTest::SetUp();
        runScene(Scene::create());
    }
};

struct WaitCase {
    const char* name;
    double seconds;
    int64_t ms;
    int frames;
};

// HarnessTimeTest already brings in the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class HarnessWaits : public HarnessTimeTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(HarnessWaits, AdvanceRunsWholeFramesAndExactTime) {
    const WaitCase& c = GetParam();
    // Clock and frame counter are compared with their values before the wait, so the test does not
    // depend on where they start.
    int64_t before = Clock::instance().nowMs();
    unsigned framesBefore = Director::instance().getTotalFrames();
    EXPECT_EQ(advance(c.seconds), c.frames);
    EXPECT_EQ(Clock::instance().nowMs() - before, c.ms);
    EXPECT_EQ(static_cast<int>(Director::instance().getTotalFrames() - framesBefore), c.frames);
}

// One frame is 16.67 ms and shows as 17 on a millisecond clock, yet sixty frames must be 1000 ms
// and not 60 x 17 = 1020: the rounding must not add up.
INSTANTIATE_TEST_SUITE_P(Waits, HarnessWaits,
                         ::testing::Values(WaitCase{"oneSecond", 1.0, 1000, 60},
                                           WaitCase{"threeSeconds", 3.0, 3000, 180},
                                           WaitCase{"halfSecond", 0.5, 500, 30}, WaitCase{"oneFrame", 1.0 / 60, 17, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HarnessTimeTest, OddWaitsInMillisecondsAreExact) {
    int64_t before = Clock::instance().nowMs();
    advanceMs(251);
    EXPECT_EQ(Clock::instance().nowMs() - before, 251);
    advanceMs(250);
    // Measured from the first start, 251 + 250, so an error carried over from the first wait would
    // show here.
    EXPECT_EQ(Clock::instance().nowMs() - before, 501);
}

TEST_F(HarnessTimeTest, SixtyFramesFireAOneSecondTimerOnce) {
    int fired = 0;
    Director::instance().getScheduler().scheduleOnce([&](float) { ++fired; }, this, "t", 1.0f);
    // After 59 frames the timer is not due. The sixtieth frame must fire it: if the summed frame
    // times fell a hair short of one second, it would slip to the next frame.
    advance(59.0 / 60);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(HarnessTimeTest, EachTestHasItsOwnFolderAndAudio) {
    // Asks whether both paths lead to the same folder, so a trailing '/' or a link in one of them
    // makes no difference.
    EXPECT_TRUE(std::filesystem::equivalent(FileUtils::instance().getWritablePath(), writableFolder()))
        << FileUtils::instance().getWritablePath() << " vs " << writableFolder();
    EXPECT_TRUE(std::filesystem::is_directory(writableFolder()));
    EXPECT_EQ(writableFolder().rfind("/tmp/petcare-test-", 0), 0u);
    // Looks for played effects alone, so other calls recorded while the test starts are allowed.
    for (const auto& call : audio().calls()) EXPECT_NE(call.op, "playEffect") << "left over from an earlier test";
    AudioEngine::instance().playEffect("sound/button.mp3");
    // Stops the test here if nothing was recorded, since back() on an empty list would be
    // undefined.
    ASSERT_FALSE(audio().calls().empty());
    EXPECT_EQ(audio().calls().back().op, "playEffect");
    EXPECT_EQ(audio().calls().back().path, "sound/button.mp3");
    EXPECT_TRUE(FileUtils::instance().isFileExist("sound/button.mp3")) << "assets on the search path";
}

}  // namespace
}  // namespace eng::test
