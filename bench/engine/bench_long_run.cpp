// The game's idle home page at a full-HD phone's size, on the default GL driver (a
// threaded software rasterizer here), as the headless runner and the page tests run
// it: the resident memory over a long run (megabytes after the first 300 frames and
// at the end, and the growth between them in percent; the goal: under 10 over 10,000
// frames), and the main thread's CPU time for one frame with its draw calls and GL
// state changes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <GLES2/gl2.h>

#include "bench/common/HeadlessEngine.h"
#include "host/common/App.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "host/common/FrameSchedule.h"

namespace {

double residentMegabytes() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

constexpr int kSettleFrames = 300;  // past the splash, onto the home page

// The game launched on a full-HD screen; its scratch folder, or "" when skipped.
std::string launchGame(benchmark::State& state, eng::host::Runtime& runtime, std::unique_ptr<eng::host::App>& app) {
    using namespace eng;
    const std::string scratch = benchsupport::startHeadlessEngine(state, runtime, 1080, 1920, Size(1080, 1920));
    if (scratch.empty()) return "";
    app = host::createApplication();
    if (!app || !runtime.launch(*app)) {
        state.SkipWithError("the game did not launch");
        host::removeTempFolder(scratch);
        return "";
    }
    return scratch;
}

void stopGame(eng::host::Runtime& runtime, std::unique_ptr<eng::host::App>& app, const std::string& scratch) {
    runtime.shutdown();
    app.reset();
    eng::host::removeTempFolder(scratch);
}

void BM_IdleHomeResidentMemory(benchmark::State& state) {
    using namespace eng;
    const int frames = static_cast<int>(state.range(0));
    host::Runtime runtime;
    std::unique_ptr<host::App> app;
    const std::string scratch = launchGame(state, runtime, app);
    if (scratch.empty()) return;
    double settled = 0, end = 0;
    for (auto _ : state) {
        runtime.runVirtual(host::framesToMicros(kSettleFrames));
        settled = residentMegabytes();
        runtime.runVirtual(host::framesToMicros(frames - kSettleFrames));
        end = residentMegabytes();
    }
    state.counters["rssAfter300MB"] = settled;
    state.counters["rssEndMB"] = end;
    state.counters["growthPct"] = settled > 0 ? (end - settled) * 100.0 / settled : 0;
    stopGame(runtime, app, scratch);
}
BENCHMARK(BM_IdleHomeResidentMemory)->Arg(2000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_IdleHomeFrame(benchmark::State& state) {
    using namespace eng;
    host::Runtime runtime;
    std::unique_ptr<host::App> app;
    const std::string scratch = launchGame(state, runtime, app);
    if (scratch.empty()) return;
    runtime.runVirtual(host::framesToMicros(kSettleFrames));
    for (auto _ : state) {
        runtime.runVirtual(host::framesToMicros(1));
        glFinish();  // the drawing is done on other threads; wait so frames do not pile up
    }
    const Renderer::Stats& stats = Director::instance().getRenderer()->lastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["stateChanges"] = stats.stateChanges;
    state.counters["bufferUploads"] = stats.bufferUploads;
    stopGame(runtime, app, scratch);
}
BENCHMARK(BM_IdleHomeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
