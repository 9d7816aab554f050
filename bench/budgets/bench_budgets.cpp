// Frame budgets: for every page settled on screen and for the heaviest moments, the
// CPU time of one frame split into update (timers and actions), traversal (walking
// the scene), batching (the nodes' own drawing) and GL submission, with the draw
// calls, vertices and distinct GL states per frame. The goals: no more draw calls
// than distinct states and fewer than 30; update + traversal + batching under
// 0.8 ms on one core. Frames run on the headless software renderer and each is
// waited for with glFinish, so the benchmark's own time is the whole frame,
// rasterizing included. BUDGETS_UNTIMED_BATCH=1 leaves batching untimed (it is then
// part of the traversal), to show what timing every node costs; BUDGETS_SHOTS=<folder>
// saves each moment's screen there as it is measured, to see that it is what it says;
// BUDGETS_DRAWLOG=1 prints each moment's first measured frame, draw call by draw call;
// BUDGETS_GPU_BATCHING=1 batches as for a phone's GPU (only screen-sized sprites get
// a draw call of their own) instead of as for the software rasterizer that draws here.
// Each moment also reports the GL textures alive once it is on screen and their bytes;
// BUDGETS_TEXTURES=1 lists the texture cache's pictures then, and for each sheet the
// pictures of it that the scene holds.
// gl_cpu_us is the GL side of a frame as CPU time of all the process's threads
// (the software rasterizer's own included) less update, traversal and batching:
// on a shared machine steadier than the wall clock, which waits for those threads.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bench/budgets/DrawLog.h"
#include "bench/budgets/GlStateTally.h"
#include "bench/budgets/PageMoments.h"
#include "bench/budgets/SheetUse.h"
#include "bench/common/HeadlessEngine.h"
#include "bench/common/ProcessCpuClock.h"
#include "engine/core/LiveCounts.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawTiming.h"
#include "engine/scene/Scene.h"
#include "host/common/FrameSchedule.h"

namespace {

using namespace eng;

struct Totals {
    double update = 0, traverse = 0, batch = 0, submit = 0, glCpu = 0;
    double drawCalls = 0, vertices = 0, states = 0;
    std::vector<double> cpu;  // update + traversal + batching of each frame
};

// The value below which `share` of the frames lie.
double quantile(std::vector<double> v, double share) {
    if (v.empty()) return 0;
    const size_t at = std::min(v.size() - 1, static_cast<size_t>(share * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(at), v.end());
    return v[at];
}

void measureMoment(benchmark::State& state, const budgets::PageMoment& moment) {
    host::Runtime runtime;
    const std::string scratch = benchsupport::startHeadlessEngine(state, runtime, 540, 960);
    if (scratch.empty()) return;
    budgets::resetGameState();
    const std::string failed = moment.enter(runtime);
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        budgets::forgetGameState();
        host::removeTempFolder(scratch);
        return;
    }
    const eng::LiveCounts live = eng::liveCounts();
    if (const char* list = std::getenv("BUDGETS_TEXTURES");
        list && *list == '1' && Director::instance().getTextureCache())
        for (const std::string& key : Director::instance().getTextureCache()->keys())
            std::fprintf(stderr, "%s texture %s\n", moment.name.c_str(), key.c_str());
    if (const char* list = std::getenv("BUDGETS_TEXTURES"); list && *list == '1')
        budgets::printSheetUse(stderr, moment.name, Director::instance().getRunningScene());
    if (const char* shots = std::getenv("BUDGETS_SHOTS"))
        runtime.saveScreenshot(std::string(shots) + "/" + moment.name + ".png");
    const char* untimed = std::getenv("BUDGETS_UNTIMED_BATCH");
    DrawTiming::setEnabled(!(untimed && *untimed == '1'));
    Director& d = Director::instance();
    const char* gpuBatching = std::getenv("BUDGETS_GPU_BATCHING");
    if (gpuBatching && *gpuBatching == '1' && d.getRenderer()) d.getRenderer()->setBatchingForSoftware(false);
    const char* drawLog = std::getenv("BUDGETS_DRAWLOG");
    bool logNextFrame = drawLog && *drawLog == '1';
    budgets::setGlDrawLogging(logNextFrame);
    Totals t;
    for (auto _ : state) {
        if (moment.beforeFrame) moment.beforeFrame();
        Clock::instance().advanceUs(host::framesToMicros(1));
        budgets::restartGlTally();
        const double cpuBefore = benchsupport::processCpuMicros();
        runtime.frame();
        glFinish();
        const double frameCpu = benchsupport::processCpuMicros() - cpuBefore;
        const Director::FrameStats& f = d.lastFrameStats();
        const budgets::GlTally gl = budgets::currentGlTally();
        if (logNextFrame) {
            std::fprintf(stderr, "%s: %d draw calls, %d states\n", moment.name.c_str(), gl.drawCalls,
                         gl.distinctStates);
            budgets::printDrawCalls(stderr);
            budgets::printDrawingNodes(stderr, d.getRunningScene());
            budgets::setGlDrawLogging(logNextFrame = false);
        }
        t.update += f.updateNanos / 1e3;
        t.traverse += f.traverseNanos / 1e3;
        t.batch += f.batchNanos / 1e3;
        t.submit += f.submitNanos / 1e3;
        t.glCpu += frameCpu - (f.updateNanos + f.traverseNanos + f.batchNanos) / 1e3;
        t.cpu.push_back((f.updateNanos + f.traverseNanos + f.batchNanos) / 1e3);
        t.vertices += f.vertices;
        t.drawCalls += gl.drawCalls;
        t.states += gl.distinctStates;
    }
    DrawTiming::setEnabled(false);
    auto avg = [](double v) { return benchmark::Counter(v, benchmark::Counter::kAvgIterations); };
    state.counters["update_us"] = avg(t.update);
    state.counters["traverse_us"] = avg(t.traverse);
    state.counters["batch_us"] = avg(t.batch);
    state.counters["submit_us"] = avg(t.submit);
    state.counters["gl_cpu_us"] = avg(t.glCpu);
    state.counters["cpu_us"] = avg(t.update + t.traverse + t.batch);
    // Medians and the slowest tenth keep a shared machine's hiccups apart from the page.
    state.counters["cpu_us_median"] = quantile(t.cpu, 0.5);
    state.counters["cpu_us_p90"] = quantile(t.cpu, 0.9);
    state.counters["draw_calls"] = avg(t.drawCalls);
    state.counters["vertices"] = avg(t.vertices);
    state.counters["distinct_states"] = avg(t.states);
    state.counters["live_textures"] = static_cast<double>(live.textures);
    state.counters["texture_MB"] = static_cast<double>(live.textureBytes) / (1024.0 * 1024.0);
    budgets::forgetGameState();
    host::removeTempFolder(scratch);
}

const bool g_registered = [] {
    for (const budgets::PageMoment& m : budgets::pageMoments())
        benchmark::RegisterBenchmark(("BM_FrameBudget/" + m.name).c_str(), [m](benchmark::State& state) {
            measureMoment(state, m);
        })->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
