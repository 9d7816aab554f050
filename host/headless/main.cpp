// The headless runner: an off-screen GL ES context on EGL, the virtual clock (or,
// with --wall, the real one, frames paced at 60 Hz), the app, an optional script of
// touches and waits, N frames, a screenshot of the last frame and a report of the
// run. Exit codes: 0 success, 1 start-up failure or an unwritable output file, 2 bad
// arguments or script, or a run cut short by the app quitting.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "host/common/AssetPaths.h"
#include "host/common/FrameSchedule.h"
#include "host/common/HostOptions.h"
#include "host/common/RunnerLogLevel.h"
#include "host/common/Runtime.h"
#include "host/headless/LogWatch.h"
#include "host/headless/RunReport.h"
#include "host/headless/Script.h"
#include "host/headless/ScriptRunner.h"

using namespace eng;
using namespace eng::host;

namespace {

// The monkey's progress lines: often enough to watch memory over a long run.
constexpr int kMonkeyProgressEvery = 1000;

void sleepUntil(int64_t untilUs) {
    for (int64_t now = Clock::instance().nowUs(); now < untilUs; now = Clock::instance().nowUs())
        std::this_thread::sleep_for(std::chrono::microseconds(untilUs - now));
}

// The frames after the script; "" or why the run failed.
std::string runTrailingFrames(Runtime& runtime, const HostOptions& o, const ScriptRun& run) {
    // A screenshot needs a drawn frame even when nothing else asked for one.
    int frames = o.frames > 0 || run.framesRun > 0 || o.screenshot.empty() ? o.frames : 1;
    if (runtime.finished()) return "";  // the script expected the quit
    int ran = runtime.run(framesToMicros(frames));
    if (runtime.finished() && ran < frames)
        return "the app quit after " + std::to_string(ran) + " of the " + std::to_string(frames) + " frames";
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    // The sound library's start would catch SIGINT and SIGTERM and turn them into a
    // window's quit event, which a run without a window never reads: a time limit
    // or Ctrl-C could then not stop a run. Read by SDL when it starts.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    ParseResult args = parseHostOptions(std::vector<std::string>(argv + 1, argv + argc), true);
    if (!args.ok || args.options.help) {
        if (!args.ok) std::fprintf(stderr, "petcare-headless: %s\n", args.error.c_str());
        std::fputs(hostUsage("petcare-headless", true).c_str(), args.ok ? stdout : stderr);
        return args.ok ? 0 : 2;
    }
    const HostOptions& o = args.options;
    if (std::string error; !applyRunnerLogLevel(o.log, std::getenv("ENG_LOG_LEVEL"), error)) {
        std::fprintf(stderr, "petcare-headless: %s\n", error.c_str());
        return 2;
    }
    ScriptParse script;
    if (!o.script.empty()) {
        script = loadScript(o.script);
        if (!script.ok) {
            std::fprintf(stderr, "petcare-headless: %s\n", script.error.c_str());
            return 2;
        }
    }

    if (o.wall) Clock::instance().useWallTime();
    else
        Clock::instance().useVirtualTime();
    auto context = GLContext::createHeadless(o.width, o.height);
    if (!context) {
        std::fprintf(stderr, "petcare-headless: no off-screen GL context (try EGL_PLATFORM=surfaceless)\n");
        return 1;
    }
    RuntimeConfig config;
    config.screenPixels = Size(static_cast<float>(o.width), static_cast<float>(o.height));
    // A run of its own, in a scratch folder, never touches a player's saved data.
    std::string scratch = makeTempFolder("petcare-headless");
    config.writableFolder = scratch;
    // Before the launch, so a script's bridge and warning checks see its lines too.
    LogWatch watch;
    Runtime runtime;
    runtime.setWallPacer(sleepUntil);
    auto app = createApplication();
    if (app) app->setAdvertsShown(!o.noAdverts);
    bool started = runtime.start(config) && app;
    if (started && o.drawOnlyShots) Director::instance().getRenderer()->setScreenDrawn(false);
    // Page times count from the launch, which builds the first pages.
    PageLog pages(Clock::instance().nowMs());
    runtime.setFrameObserver([&] { pages.observe(app->pageNumber(), Clock::instance().nowMs()); });
    if (!started || !runtime.launch(*app)) {
        std::fprintf(stderr, "petcare-headless: the engine or the app did not start\n");
        if (!scratch.empty()) removeTempFolder(scratch);
        return 1;
    }
    int status = 0;
    ScriptRun run = runScript(runtime, script.commands, o.script, kMonkeyProgressEvery, &watch);
    if (!run.ok) {
        std::fprintf(stderr, "petcare-headless: %s\n", run.error.c_str());
        status = 2;
    }
    if (status == 0) {
        std::string cut = runTrailingFrames(runtime, o, run);
        if (!cut.empty()) {
            std::fprintf(stderr, "petcare-headless: --frames: %s (a quit request)\n", cut.c_str());
            status = 2;
        }
    }
    if (status == 0 && !o.screenshot.empty()) {
        if (!runtime.saveScreenshot(o.screenshot)) {
            std::fprintf(stderr, "petcare-headless: cannot write the screenshot %s\n", o.screenshot.c_str());
            status = 1;
        } else {
            std::printf("petcare-headless: wrote %s (%dx%d)\n", o.screenshot.c_str(), o.width, o.height);
        }
    }
    // The report tells about every run that started, failed ones too.
    if (!o.stats.empty() && !RunReport::collect(runtime, pages).writeTo(o.stats)) {
        std::fprintf(stderr, "petcare-headless: cannot write the report %s\n", o.stats.c_str());
        if (status == 0) status = 1;
    }
    runtime.shutdown();
    app.reset();
    if (!scratch.empty()) removeTempFolder(scratch);
    return status;
}
