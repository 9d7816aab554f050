// The show stage's frame during a theme change, when the next backdrop and its
// props are drawn into the render texture and masked every frame, beside the
// same stage standing still. Each frame is
// waited for with glFinish. The change's drawing is run by the benchmark just
// before the frame instead of by the page's schedule, so its draw calls, which
// the renderer's frame statistics start counting only after the schedules, are
// added in: drawCalls is the frame's total, rtDrawCalls the render-texture part.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include "bench/common/HeadlessEngine.h"
#include "bench/common/ProcessCpuClock.h"
#include "engine/core/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/common/FrameSchedule.h"
#include "pages/show/P004.h"

namespace {

void BM_ShowStageFrame(benchmark::State& state) {
    using namespace eng;
    const bool changing = state.range(0) != 0;
    host::Runtime runtime;
    const std::string scratch = benchsupport::startHeadlessEngine(state, runtime, 540, 960);
    if (scratch.empty()) return;
    P004::g_theme = 0;
    P004* stage = P004::create();
    if (!stage) {
        state.SkipWithError("the stage could not be built");
        return;
    }
    Scene* scene = Scene::create();
    scene->addChild(stage);
    Director& d = Director::instance();
    d.runWithScene(scene);
    runtime.runVirtual(host::framesToMicros(60));
    int nextTheme = 1;
    long drawCalls = 0, rtDrawCalls = 0;
    double allCpu = 0;
    const float dt = static_cast<float>(host::framesToMicros(1)) / 1e6f;
    for (auto _ : state) {
        if (changing && !stage->isChangingTheme()) {
            state.PauseTiming();
            stage->selectBg(static_cast<short>(nextTheme));
            stage->unschedule(P004::kVisitScheduleKey);
            nextTheme = (nextTheme + 1) % P004::kThemeCount;
            state.ResumeTiming();
        }
        Clock::instance().advanceUs(host::framesToMicros(1));
        const double cpuBefore = benchsupport::processCpuMicros();
        const int before = d.getRenderer()->currentStats().drawCalls;
        if (changing) stage->visitBg(dt);
        const int offScreen = d.getRenderer()->currentStats().drawCalls - before;
        runtime.frame();
        glFinish();
        allCpu += benchsupport::processCpuMicros() - cpuBefore;
        rtDrawCalls += offScreen;
        drawCalls += d.drawCallsLastFrame() + offScreen;
    }
    state.counters["drawCalls"] =
        benchmark::Counter(static_cast<double>(drawCalls), benchmark::Counter::kAvgIterations);
    // CPU time of every thread of the process in the frame: on a shared machine a
    // steadier measure of the rasterizing than the wall clock.
    state.counters["all_cpu_us"] = benchmark::Counter(allCpu, benchmark::Counter::kAvgIterations);
    state.counters["rtDrawCalls"] =
        benchmark::Counter(static_cast<double>(rtDrawCalls), benchmark::Counter::kAvgIterations);
    d.reset();
    P004::g_theme = 0;
    host::removeTempFolder(scratch);
}

BENCHMARK(BM_ShowStageFrame)->ArgName("changing")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
