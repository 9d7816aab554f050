// The tests' log capture: what it keeps, and that it puts back the sink that was
// there before it, so an outer capture survives an inner one ending, in order or
// not, and lines from another thread are kept too.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/harness/LogCapture.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

TEST(LogCapture, KeepsLinesFromItsLevelUpUntilItEnds) {
    LogCapture outer;  // takes what the inner capture leaves, never the real stderr
    {
        LogCapture all;
        LogCapture warnings(LogLevel::Warn);
        ENG_LOGD("Texture", "decoded %s", "a.png");
        ENG_LOGW("Texture", "cannot read %s", "b.png");
        ENG_LOGE("Settings", "torn file");
        warnings.end();
        ENG_LOGI("Settings", "after the warnings' end");
        EXPECT_EQ(warnings.texts(), (Lines{"Texture: cannot read b.png", "Settings: torn file"}));
        EXPECT_EQ(warnings.warnings(), 2);
        EXPECT_EQ(all.texts(), (Lines{"Settings: after the warnings' end"}))
            << "while the warnings capture lived, it took the lines";
        warnings.end();  // a second end changes nothing
        ENG_LOGI("Settings", "still the outer one's");
        EXPECT_EQ(all.last(), "Settings: still the outer one's");
    }
    EXPECT_TRUE(outer.empty());
}

TEST(LogCapture, AnOuterCaptureSeesLinesBeforeAndAfterAnInnerOne) {
    LogCapture outer;
    ENG_LOGW("Outer", "before");
    {
        LogCapture inner;
        ENG_LOGW("Inner", "during");
        EXPECT_EQ(inner.texts(), (Lines{"Inner: during"}));
    }
    ENG_LOGW("Outer", "after");
    EXPECT_EQ(outer.texts(), (Lines{"Outer: before", "Outer: after"}));
}

TEST(LogCapture, CapturesEndingOutOfOrderLeaveTheOuterOneReceiving) {
    LogCapture outer;
    auto first = std::make_unique<LogCapture>();
    auto second = std::make_unique<LogCapture>();
    first.reset();   // ends while the second still holds its sink
    second.reset();  // puts back the first's sink, which passes lines on
    ENG_LOGW("Outer", "after both");
    EXPECT_EQ(outer.texts(), (Lines{"Outer: after both"}));
}

TEST(LogCapture, KeepsLinesFromAnotherThread) {
    LogCapture log;
    std::thread worker([] { ENG_LOGW("Texture", "decoded on the worker"); });
    worker.join();
    EXPECT_TRUE(log.saw(LogLevel::Warn, "Texture", "on the worker"));
}

TEST(LogCapture, AnswersWhatWasLogged) {
    LogCapture log;
    ENG_LOGD("KzUtils", "pushUndo: push undo: 1");
    ENG_LOGW("KzUtils", "copyFile: missing.bin cannot be read");
    ENG_LOGW("Other", "copyFile: missing.bin");
    const struct {
        const char* name;
        bool got;
        bool want;
    } cases[] = {
        {"contains reads tag and message", log.contains("KzUtils: copyFile"), true},
        {"contains misses", log.contains("deleteFile"), false},
        {"saw the debug line", log.saw(LogLevel::Debug, "KzUtils", "push undo"), true},
        {"saw wants the exact level", log.saw(LogLevel::Warn, "KzUtils", "push undo"), false},
        {"saw wants the tag", log.saw(LogLevel::Warn, "Texture", "copyFile"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
    EXPECT_EQ(log.count("KzUtils", {"copyFile", "missing.bin"}), 1) << "warnings from the tag with every part";
    EXPECT_EQ(log.count("KzUtils", {"copyFile", "absent"}), 0);
    EXPECT_EQ(log.count("KzUtils", {"push undo"}), 0) << "debug lines are not counted";
    EXPECT_EQ(log.messagesFrom("Other"), (Lines{"copyFile: missing.bin"}));
    EXPECT_EQ(log.last(), "Other: copyFile: missing.bin");
    log.clear();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(log.last(), "(no line)");
}

}  // namespace
}  // namespace eng::test
