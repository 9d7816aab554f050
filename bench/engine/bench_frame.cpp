// The cost of one frame (actions and timers, scene traversal, batch submission
// and the GL flush, waited for with glFinish) for 200, 1000 and 5000 sprites of one
// texture, a quarter of them moving; draw calls per frame reported beside the time.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"
#include "host/common/AssetPaths.h"
#include "host/common/FrameSchedule.h"
#include "bench/common/HeadlessEngine.h"
#include "host/common/Runtime.h"
#include "host/demo/SpriteField.h"

namespace {

void BM_FrameOfSprites(benchmark::State& state) {
    using namespace eng;
    host::Runtime runtime;
    const std::string scratch = benchsupport::startHeadlessEngine(state, runtime, 540, 960);
    if (scratch.empty()) return;
    host::SpriteFieldSpec spec;
    spec.count = static_cast<int>(state.range(0));
    Scene* scene = host::createSpriteField(spec);
    if (!scene) {
        state.SkipWithError("no sprite picture");
        return;
    }
    Director& d = Director::instance();
    d.runWithScene(scene);
    runtime.runVirtual(host::framesToMicros(2));
    long drawCalls = 0;
    for (auto _ : state) {
        Clock::instance().advanceUs(host::framesToMicros(1));
        runtime.frame();
        glFinish();
        drawCalls += d.drawCallsLastFrame();
    }
    state.counters["drawCalls"] =
        benchmark::Counter(static_cast<double>(drawCalls), benchmark::Counter::kAvgIterations);
    state.counters["sprites"] = static_cast<double>(spec.count);
    d.reset();
    host::removeTempFolder(scratch);
}

BENCHMARK(BM_FrameOfSprites)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
