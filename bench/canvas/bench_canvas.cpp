// The cost of painting one 1000-point finger stroke on a 512 x 512 canvas with the
// game's brush, stamp by stamp and in batch mode, and with a double pen during a
// stroke (two line renders composed each step); waited for with glFinish. Stamps
// per stroke are reported beside the time.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"
#include "host/common/AssetPaths.h"
#include "bench/common/HeadlessEngine.h"
#include "host/common/Runtime.h"
#include "toolkit/canvas/KzCanvas.h"
#include "toolkit/canvas/KzPen.h"
#include "toolkit/canvas/KzPenDouble.h"

namespace {

enum Mode { kStampByStamp = 0, kBatch = 1, kDoublePenStroke = 2 };

// A wavy stroke across the canvas, about 2 points between samples.
std::vector<eng::Vec2> strokePoints() {
    std::vector<eng::Vec2> pts;
    for (int i = 0; i < 1000; ++i) {
        float x = 30 + i * 0.45f;
        pts.emplace_back(x, 256 + 180 * std::sin(i * 0.02f));
    }
    return pts;
}

void BM_Stroke1000Points(benchmark::State& state) {
    using namespace eng;
    host::Runtime runtime;
    const std::string scratch = benchsupport::startHeadlessEngine(state, runtime, 768, 1363);
    if (scratch.empty()) return;
    Mode mode = static_cast<Mode>(state.range(0));
    RefPtr<KzCanvas> canvas(KzCanvas::create());
    canvas->setCanvasSize(512, 512);
    KzPen* pen = mode == kDoublePenStroke ? KzPenDouble::create("pen/solid_brush.png", 255, "pen/solid_brush.png")
                                          : KzPen::create("pen/solid_brush.png");
    if (!pen) {
        state.SkipWithError("no brush picture");
        return;
    }
    pen->setPenSize(1.5f);
    canvas->setPen(pen);
    canvas->setTouchDrawEnabled(true);
    std::vector<Vec2> pts = strokePoints();
    long stampsBefore = pen->getStampCount();
    for (auto _ : state) {
        canvas->clear(0, 0, 0, 0);
        if (mode == kDoublePenStroke) {
            // A real stroke, so the pen renders and the temporary render are used.
            Touch* t = Touch::create(0, pts.front());
            canvas->doTouchBegan(t);
            for (size_t i = 1; i < pts.size(); ++i) {
                canvas->beginDraw();
                canvas->drawLine(pts[i - 1], pts[i]);
                canvas->endDraw();
            }
            canvas->doTouchEnded(t);
        } else {
            canvas->beginDraw();
            if (mode == kBatch) canvas->beginBatch();
            for (size_t i = 1; i < pts.size(); ++i) canvas->drawLine(pts[i - 1], pts[i]);
            if (mode == kBatch) canvas->endBatch();
            canvas->endDraw();
        }
        glFinish();
        AutoreleasePool::current().drain();
    }
    state.counters["stamps"] = benchmark::Counter(static_cast<double>(pen->getStampCount() - stampsBefore),
                                                  benchmark::Counter::kAvgIterations);
    canvas = RefPtr<KzCanvas>();
    Director::instance().reset();
    host::removeTempFolder(scratch);
}

BENCHMARK(BM_Stroke1000Points)
    ->ArgName("mode")
    ->Arg(kStampByStamp)
    ->Arg(kBatch)
    ->Arg(kDoublePenStroke)
    ->Unit(benchmark::kMillisecond);

}  // namespace
