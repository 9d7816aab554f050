// The cost of one frame of the care room (bathroom, pet skeleton, shelf of ten,
// the three washing tools' scenes) with the story card closed and the costume
// off, bare and with 200 soap bubbles on the pet, drawn by the headless software
// renderer and waited for with glFinish; draw calls per frame beside the time.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include "bench/common/HeadlessEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/common/FrameSchedule.h"
#include "pages/care/P001.h"
#include "pages/care/P001_WashTools.h"
#include "toolkit/nodes/KzLayer.h"

namespace {

P001* roomOf(eng::Scene* scene) {
    for (eng::Node* child : scene->getChildren())
        if (auto* room = dynamic_cast<P001*>(child)) return room;
    return nullptr;
}

void BM_CareRoomFrame(benchmark::State& state) {
    using namespace eng;
    host::Runtime runtime;
    const std::string scratch = benchsupport::startHeadlessEngine(state, runtime, 540, 960);
    if (scratch.empty()) return;
    PBase::setProtagonistPetTag(2);
    P001::resetState();
    P001::clearPlot();
    Scene* scene = P001::scene();
    P001* room = roomOf(scene);
    Director& d = Director::instance();
    d.runWithScene(scene);
    runtime.runVirtual(host::framesToMicros(30));
    if (!room || room->getTools().size() < 3) {
        state.SkipWithError("the care room did not build its washing tools");
        return;
    }
    room->storyWndClose();
    runtime.runVirtual(host::framesToMicros(60));  // the card's closing animation
    P001_BodyWash* soap = nullptr;
    for (const auto& t : room->getTools())
        if (auto* s = dynamic_cast<P001_BodyWash*>(t.get())) soap = s;
    const int bubbles = static_cast<int>(state.range(0));
    if (soap && soap->getBubbleLayer()) {
        const Vec2 centre = soap->getBubbleLayer()->worldPosition();
        for (int i = 0; i < bubbles; ++i) soap->addBubble(centre);
    }
    runtime.runVirtual(host::framesToMicros(30));  // grown and faded in
    long drawCalls = 0;
    for (auto _ : state) {
        Clock::instance().advanceUs(host::framesToMicros(1));
        runtime.frame();
        glFinish();
        drawCalls += d.drawCallsLastFrame();
    }
    state.counters["drawCalls"] =
        benchmark::Counter(static_cast<double>(drawCalls), benchmark::Counter::kAvgIterations);
    state.counters["bubbles"] = static_cast<double>(bubbles);
    d.reset();
    host::removeTempFolder(scratch);
}

BENCHMARK(BM_CareRoomFrame)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
