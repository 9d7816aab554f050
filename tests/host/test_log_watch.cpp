// The script run's log watch: it reads the bridge actions from the lines the
// real bridge writes (so a change of their wording fails here, not silently in
// an autoplay), keeps the warning and error lines a run did not announce, and
// puts the log's previous sink back when it goes.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "host/headless/LogWatch.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/harness/LogCapture.h"

namespace eng::host {
namespace {

TEST(LogWatch, TakesTheBridgeActionsTheBridgeLogs) {
    LogWatch watch;
    KzUtils::callaction_void(13, "");
    KzUtils::callaction_void_callback(31, 4, "", nullptr, nullptr);
    KzUtils::callaction_void(22, "a,b");
    EXPECT_EQ(watch.takeBridgeActions(), (std::vector<int>{13, 31, 22}));
    EXPECT_TRUE(watch.takeBridgeActions().empty()) << "taken once";
}

TEST(LogWatch, ReadsOnlyTheBridgesOwnLines) {
    const struct {
        const char* tag;
        const char* message;
        int action;
    } cases[] = {
        {"KzUtils", "callaction_void: actiontype 14", 14},
        {"KzUtils", "callaction_void_callback: actiontype 3", 3},
        {"Other", "callaction_void: actiontype 14", -1},
        {"KzUtils", "callaction_void: actiontype 14 extra", -1},
        {"KzUtils", "callaction_void: actiontype ", -1},
        {"KzUtils", "cppcallback: dropped, nobody registered for action 16", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogWatch::bridgeActionOf(c.tag, c.message), c.action) << c.tag << " " << c.message;
}

TEST(LogWatch, KeepsTheWarningsNotAllowedAndRestoresTheSink) {
    eng::test::LogCapture seen;
    {
        LogWatch watch;
        watch.allow("no P001_BASE");
        ENG_LOGW("KzUtils", "P001===================== no P001_BASE");
        ENG_LOGI("Text", "font Arial not installed");
        ENG_LOGW("Texture", "cannot read %s", "a.png");
        ENG_LOGE("Settings", "torn file");
        EXPECT_EQ(watch.takeWarnings(),
                  (std::vector<std::string>{"W/Texture: cannot read a.png", "E/Settings: torn file"}));
        EXPECT_TRUE(watch.takeWarnings().empty());
        EXPECT_EQ(seen.lines().size(), 4u) << "every line still reaches the sink that was there";
    }
    ENG_LOGW("Texture", "after the watch");
    EXPECT_EQ(seen.last(), "Texture: after the watch");
}

}  // namespace
}  // namespace eng::host
