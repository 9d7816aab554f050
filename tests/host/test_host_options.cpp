// The runners' command line: sizes, frame counts, the wall clock, the report and the
// log level, and the messages for bad input.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "host/common/HostOptions.h"
#include "host/common/RunnerLogLevel.h"

namespace eng::host {
namespace {

TEST(HostOptions, DefaultsToA540x960Phone) {
    ParseResult r = parseHostOptions({}, true);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.options.width, 540);
    EXPECT_EQ(r.options.height, 960);
    EXPECT_EQ(r.options.frames, 0);
}

TEST(HostOptions, ReadsEveryHeadlessOption) {
    // Options with a value take the next item of the list, while --wall and --draw-only-shots
    // stand alone. Each is followed here by another option, which would be lost if the flag
    // swallowed it as a value.
    ParseResult r = parseHostOptions({"--size", "1080x1920", "--frames", "240", "--script", "a.txt", "--screenshot",
                                      "out.png", "--wall", "--draw-only-shots", "--stats", "run.txt"},
                                     true);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.width, 1080);
    EXPECT_EQ(r.options.height, 1920);
    EXPECT_EQ(r.options.frames, 240);
    EXPECT_EQ(r.options.script, "a.txt");
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_TRUE(r.options.wall);
    EXPECT_TRUE(r.options.drawOnlyShots);
    EXPECT_EQ(r.options.stats, "run.txt");
    // Parsing an empty list shows that both flags are off by default, so the true values above
    // come from the options given.
    EXPECT_FALSE(parseHostOptions({}, true).options.wall);
    EXPECT_FALSE(parseHostOptions({}, true).options.drawOnlyShots);
}

TEST(HostOptions, AdvertsAreLeftOutOnAskOnBothRunnersAndSquareScreensPass) {
    for (bool headless : {true, false}) {
        // A 1000x1000 screen marks the edge of the portrait rule: only a width greater than the
        // height counts as landscape, so equal sides pass.
        ParseResult r = parseHostOptions({"--no-adverts", "--size", "1000x1000"}, headless);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(r.options.noAdverts);
        EXPECT_FALSE(parseHostOptions({}, headless).options.noAdverts);
    }
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    // Selects which runner's set of options applies, as the second argument of parseHostOptions.
    bool headless;
    // Only a part of the error, looked up with find, so a row may quote just the words that matter
    // to it.
    const char* message;
};

class HostOptionsBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(HostOptionsBad, RefusesWithAMessageNamingTheProblem) {
    const BadCase& c = GetParam();
    ParseResult r = parseHostOptions(c.args, c.headless);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
}

// Malformed and out-of-range sizes share one message, while a well-formed landscape size gets its
// own, with the sides swapped as the suggestion: 2340x1080 leads to 1080x2340. The desktop rows
// pass options that the headless runner accepts, and these must come back as unknown rather than
// be silently ignored. Level names are matched by case, so INFO is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostOptionsBad,
    ::testing::Values(
        BadCase{"noX", {"--size", "540"}, true, "--size wants WxH"},
        BadCase{"zeroWidth", {"--size", "0x960"}, true, "--size wants WxH"},
        BadCase{"negative", {"--size", "-5x960"}, true, "--size wants WxH"},
        BadCase{"huge", {"--size", "99999x960"}, true, "--size wants WxH"},
        BadCase{"trailing", {"--size", "540x960px"}, true, "--size wants WxH"},
        BadCase{"missingValue", {"--frames"}, true, "needs a value"},
        BadCase{"framesWord", {"--frames", "ten"}, true, "--frames wants"},
        BadCase{"unknown", {"--fullscreen"}, true, "unknown option '--fullscreen'"},
        BadCase{"headlessOnDesktop", {"--frames", "5"}, false, "unknown option '--frames'"},
        BadCase{"wallOnDesktop", {"--wall"}, false, "unknown option '--wall'"},
        BadCase{"drawOnlyShotsOnDesktop", {"--draw-only-shots"}, false, "unknown option '--draw-only-shots'"},
        BadCase{"statsWithoutFile", {"--stats"}, true, "needs a value"},
        BadCase{
            "logUnknown", {"--log", "verbose"}, false, "--log wants one of debug, info, warn, error, not 'verbose'"},
        BadCase{"logCase", {"--log", "INFO"}, true, "--log wants one of"},
        BadCase{"logWithoutLevel", {"--log"}, true, "needs a value"},
        BadCase{"landscapePhone",
                {"--size", "2340x1080"},
                true,
                "--size 2340x1080 is landscape, and the game is portrait-only; use --size 1080x2340"},
        BadCase{"landscapeOnDesktop", {"--size", "2048x1536"}, false, "use --size 1536x2048"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(HostOptions, ReadsTheLogLevelOnBothRunners) {
    for (bool headless : {false, true}) {
        ParseResult r = parseHostOptions({"--log", "warn"}, headless);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.options.log, "warn");
    }
    // An empty string stands for an option that was not given; applyRunnerLogLevel takes it the
    // same way and goes on to the environment.
    EXPECT_EQ(parseHostOptions({}, false).options.log, "");
}

struct LevelChoice {
    const char* name;
    const char* option;
    const char* environment;  // null: not set
    bool ok;
    // Not read in a row that is refused; there the test expects the level it set itself to be
    // still in place.
    LogLevel level;       // when ok
    const char* message;  // part of the error when not
};

class RunnerLogLevelChoice : public ::testing::TestWithParam<LevelChoice> {
protected:
    void TearDown() override { setLogLevel(before_); }
    // The log level is shared by the whole process. It is saved when the fixture is constructed,
    // before the test body changes it, and TearDown puts it back even after a failed check, so
    // later tests are not affected.
    LogLevel before_ = logLevel();
};

TEST_P(RunnerLogLevelChoice, OptionThenEnvironmentThenInfo) {
    const LevelChoice& c = GetParam();
    // Error differs from the Info fallback, so a row that ends at Info proves the level was
    // actually set.
    setLogLevel(LogLevel::Error);  // so that "left alone" can be seen
    std::string error;
    EXPECT_EQ(applyRunnerLogLevel(c.option, c.environment, error), c.ok);
    if (c.ok) {
        EXPECT_EQ(logLevel(), c.level);
        EXPECT_EQ(error, "");
    } else {
        EXPECT_EQ(logLevel(), LogLevel::Error) << "a refused name changes nothing";
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// The first name that is not empty decides, and nothing after it is looked at: "warn" with "loud"
// in the environment succeeds, while "loud" alone is refused with a message that names the
// variable. An empty variable counts as one that is not set, and both end at Info.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerLogLevelChoice,
    ::testing::Values(LevelChoice{"nothingGivenIsInfo", "", nullptr, true, LogLevel::Info, ""},
                      LevelChoice{"emptyEnvironmentIsInfo", "", "", true, LogLevel::Info, ""},
                      LevelChoice{"environment", "", "debug", true, LogLevel::Debug, ""},
                      LevelChoice{"optionWinsOverEnvironment", "error", "debug", true, LogLevel::Error, ""},
                      LevelChoice{"optionWinsOverABadEnvironment", "warn", "loud", true, LogLevel::Warn, ""},
                      LevelChoice{"badEnvironment", "", "loud", false, LogLevel::Info,
                                  "ENG_LOG_LEVEL wants one of debug, info, warn, error, not 'loud'"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace eng::host
