// The spa page's frame (actions, timers, traversal, drawing, waited for with
// glFinish) in its two heaviest moments: while the skin cream is painted (a move
// every frame; the canvas stroke and the composed cream picture every 100 ms) and
// while 290 mask-foam pieces lie on the face. Draw calls per frame beside the time.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <memory>

#include "services/ScreenScale.h"
#include "bench/common/HeadlessEngine.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/common/FrameSchedule.h"
#include "host/common/Runtime.h"
#include "engine/scene/RenderTexture.h"
#include "pages/spa/P002.h"
#include "pages/spa/P002_page2.h"
#include "platform/bridge/RecordingJavaSide.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzHScrollLayer.h"

namespace {

using namespace eng;

// Times single frames of the spa page in two prepared states. Both benchmarks start a headless
// engine, let openSpa build and settle the page, bring about their state with a simulated touch or
// direct foam calls, and run a few untimed frames before the measured loop. Time moves on the
// virtual clock, so the page's state depends on the number of frames run and not on the machine's
// speed. finish then clears the director and the KzUtils state, which outlive a single run.
eng::Vec2 centreOf(const Node* n) {
    const Size s = n->getContentSize();
    return n->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

// The spa for the dog, entered and with its shelf slid in; null (benchmark skipped) on failure.
P002* openSpa(benchmark::State& state, host::Runtime& runtime) {
    KzUtils::resetState();
    KzUtils::setJavaSide(std::make_unique<RecordingJavaSide>());
    KzUtils::start();
    TO_SCALE_WIDTH = 1.0f;
    PBase::setProtagonistPetTag(1);
    Scene* scene = P002::scene();
    P002* spa = scene->getChildren().empty() ? nullptr : dynamic_cast<P002*>(scene->getChildren().front());
    // dynamic_cast gives null when the scene's first child is of another class. The NPC layer is
    // checked here because both benchmarks use it without a further test.
    if (!spa || !spa->getNpcLayer()) {
        state.SkipWithError("the spa page could not be built");
        return nullptr;
    }
    Director::instance().runWithScene(scene);
    runtime.runVirtual(host::framesToMicros(72));
    return spa;
}

// The clock steps before the frame, so timers and actions see exactly one frame of elapsed time
// however long the drawing took.
void frame(host::Runtime& runtime) {
    Clock::instance().advanceUs(host::framesToMicros(1));
    runtime.frame();
    glFinish();
}

void finish(const std::string& scratch) {
    Director::instance().reset();
    KzUtils::resetState();
    KzUtils::setJavaSide(nullptr);
    host::removeTempFolder(scratch);
}

void BM_SpaFramePaintingCream(benchmark::State& state) {
    host::Runtime runtime;
    const std::string scratch = benchsupport::startHeadlessEngine(state, runtime, 540, 960);
    if (scratch.empty()) return;
    P002* spa = openSpa(state, runtime);
    if (!spa) return;
    // The shelf page is switched and one frame run before the cream's position is read, because
    // centreOf gives the world position only as it is at that moment.
    spa->getToolShelf()->showPage(1, false, false);
    frame(runtime);
    KzSprite* mianmo = spa->getNpcLayer()->getSubSpriteByKey("mianmo");
    const Vec2 face = centreOf(mianmo);
    runtime.touches().down(0, centreOf(spa->getTool(P002::kCream)));
    // The finger rests on the cream for 15 untimed frames before its first move.
    for (int i = 0; i < 15; ++i) frame(runtime);
    long drawCalls = 0, step = 0;
    for (auto _ : state) {
        // One lap of a figure of eight around the face takes 240 frames. At step 30, t is about
        // 0.785 and the offset about (77.8, 80); at step 60 the finger is back at the centre.
        const float t = static_cast<float>(step++ % 240) / 240.0f * 6.2832f;
        runtime.touches().move(0, face + Vec2(110 * std::cos(t), 80 * std::sin(2 * t)));
        frame(runtime);
        drawCalls += Director::instance().drawCallsLastFrame();
    }
    state.counters["drawCalls"] =
        benchmark::Counter(static_cast<double>(drawCalls), benchmark::Counter::kAvgIterations);
    // 1 when the frames measured really showed the cream being painted.
    state.counters["painting"] = spa->getFaceRender()->isVisible() ? 1 : 0;
    runtime.touches().up(0, face);
    frame(runtime);
    finish(scratch);
}

void BM_SpaFrameWith290FoamPieces(benchmark::State& state) {
    host::Runtime runtime;
    const std::string scratch = benchsupport::startHeadlessEngine(state, runtime, 540, 960);
    if (scratch.empty()) return;
    P002* spa = openSpa(state, runtime);
    if (!spa) return;
    P002_page2* foam = P002_page2::sharedP002_page2();
    // The foam object is shared and outlives the page, so layers remembered from an earlier run
    // are dropped before counting starts.
    foam->forgetFoamLayers();
    const Vec2 face = centreOf(spa->getNpcLayer()->getSubSpriteByKey("faceRect"));
    // Pieces are tried on a grid of 29 columns, 9 apart, with rows 20 apart. If each one is taken,
    // the last of 290 (i = 289) lands in column 28, row 9, at offset (122, 80). The limit of 1000
    // tries ends the loop even when pieces are refused.
    for (int i = 0; foam->getMianMoNum() < P002_page2::kMaxFoam && i < 1000; ++i) {
        Clock::instance().advanceUs(31000);
        foam->addMianMoFoam(spa->getJsonScene(), face + Vec2(float(i % 29) * 9 - 130, float(i / 29) * 20 - 100), 1);
    }
    // A face with fewer pieces would draw a lighter frame, and its time could not be compared with
    // other runs.
    if (foam->getMianMoNum() != P002_page2::kMaxFoam) {
        state.SkipWithError("the face did not take 290 pieces");
        return;
    }
    for (int i = 0; i < 30; ++i) frame(runtime);  // the pieces have faded in
    long drawCalls = 0;
    for (auto _ : state) {
        frame(runtime);
        drawCalls += Director::instance().drawCallsLastFrame();
    }
    state.counters["drawCalls"] =
        benchmark::Counter(static_cast<double>(drawCalls), benchmark::Counter::kAvgIterations);
    state.counters["pieces"] = static_cast<double>(foam->getMianMoNum());
    foam->forgetFoamLayers();
    finish(scratch);
}

BENCHMARK(BM_SpaFramePaintingCream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpaFrameWith290FoamPieces)->Unit(benchmark::kMillisecond);

}  // namespace
