// Resident memory over a long idle run of the game at a full-HD phone's size: the
// launch, the splash, then the home page, frame after frame on the default GL driver
// (a threaded software rasterizer here), as the headless runner and the page tests
// run it. Counters: resident megabytes after the first 300 frames and at the end,
// and the growth between them in percent (the goal: under 10 over 10,000 frames).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/common/HeadlessEngine.h"
#include "host/common/App.h"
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

void BM_IdleHomeResidentMemory(benchmark::State& state) {
    using namespace eng;
    constexpr int kSettleFrames = 300;
    const int frames = static_cast<int>(state.range(0));
    host::Runtime runtime;
    const std::string scratch = benchsupport::startHeadlessEngine(state, runtime, 1080, 1920, Size(1080, 1920));
    if (scratch.empty()) return;
    std::unique_ptr<host::App> app = host::createApplication();
    if (!app || !runtime.launch(*app)) {
        state.SkipWithError("the game did not launch");
        host::removeTempFolder(scratch);
        return;
    }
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
    runtime.shutdown();
    app.reset();
    host::removeTempFolder(scratch);
}
BENCHMARK(BM_IdleHomeResidentMemory)->Arg(2000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
