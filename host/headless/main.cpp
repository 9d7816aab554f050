// The headless runner: an off-screen GL ES context on EGL, the virtual clock, the
// app, an optional script of touches and waits, N frames, and a screenshot of the
// last frame. Exit codes: 0 success, 1 start-up failure, 2 bad arguments or script.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/render/GLContext.h"
#include "host/common/AssetPaths.h"
#include "host/common/FrameSchedule.h"
#include "host/common/HostOptions.h"
#include "host/common/Runtime.h"
#include "host/headless/Script.h"
#include "host/headless/ScriptRunner.h"

using namespace eng;
using namespace eng::host;

int main(int argc, char** argv) {
    ParseResult args = parseHostOptions(std::vector<std::string>(argv + 1, argv + argc), true);
    if (!args.ok || args.options.help) {
        if (!args.ok) std::fprintf(stderr, "petcare-headless: %s\n", args.error.c_str());
        std::fputs(hostUsage("petcare-headless", true).c_str(), args.ok ? stdout : stderr);
        return args.ok ? 0 : 2;
    }
    const HostOptions& o = args.options;
    ScriptParse script;
    if (!o.script.empty()) {
        script = loadScript(o.script);
        if (!script.ok) {
            std::fprintf(stderr, "petcare-headless: %s\n", script.error.c_str());
            return 2;
        }
    }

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
    Runtime runtime;
    auto app = createApplication();
    if (!runtime.start(config) || !app || !runtime.launch(*app)) {
        std::fprintf(stderr, "petcare-headless: the engine or the app did not start\n");
        if (!scratch.empty()) removeTempFolder(scratch);
        return 1;
    }
    int status = 0;
    ScriptRun run = runScript(runtime, script.commands, o.script);
    if (!run.ok) {
        std::fprintf(stderr, "petcare-headless: %s\n", run.error.c_str());
        status = 2;
    }
    if (status == 0) {
        // A screenshot needs a drawn frame even when nothing else asked for one.
        int frames = o.frames > 0 || run.framesRun > 0 || o.screenshot.empty() ? o.frames : 1;
        runtime.runVirtual(framesToMicros(frames));
        if (!o.screenshot.empty() && !runtime.saveScreenshot(o.screenshot)) {
            std::fprintf(stderr, "petcare-headless: cannot write the screenshot %s\n", o.screenshot.c_str());
            status = 1;
        } else if (!o.screenshot.empty()) {
            std::printf("petcare-headless: wrote %s (%dx%d)\n", o.screenshot.c_str(), o.width, o.height);
        }
    }
    runtime.shutdown();
    app.reset();
    if (!scratch.empty()) removeTempFolder(scratch);
    return status;
}
