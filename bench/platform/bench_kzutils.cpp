// Costs of the KzUtils paths that run many times a frame or per touch: the click
// debouncer, splitting property-list texts, effect lookup by key, and one bridge
// result from arrival to delivery on the next scheduler tick.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Director.h"
#include "platform/bridge/RecordingJavaSide.h"
#include "platform/kzutils/KzUtils.h"

namespace {

void BM_CanClick(benchmark::State& state) {
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) keys.push_back("button" + std::to_string(i));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(KzUtils::canClick(keys[i++ % keys.size()].c_str(), 250));
}
BENCHMARK(BM_CanClick);

void BM_SplitPropertyText(benchmark::State& state) {
    const std::string text = "12,40,,7,300,-5,18,22,1,9,64,128,256,512,1024,";
    for (auto _ : state) {
        std::vector<std::string> out;
        KzUtils::split(text, ",", out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SplitPropertyText);

void BM_EffectIndexByKey(benchmark::State& state) {
    KzUtils::resetState();
    // Lookups only: no sound device, no files.
    eng::AudioEngine::instance().setBackend(std::make_unique<eng::RecordingAudioBackend>());
    for (int i = 0; i < state.range(0); ++i) KzUtils::addEffect(("sound/effect" + std::to_string(i) + ".mp3").c_str());
    std::string last = "effect" + std::to_string(state.range(0) - 1);
    for (auto _ : state) benchmark::DoNotOptimize(KzUtils::getEffectIndexByKey(last.c_str()));
    KzUtils::clearEffect();
}
BENCHMARK(BM_EffectIndexByKey)->Arg(8)->Arg(64);

class Sink : public eng::Ref {
public:
    void onResult(int tag, const char*) { total += tag; }
    long total = 0;
};

void BM_CallbackToNextTick(benchmark::State& state) {
    KzUtils::resetState();
    KzUtils::setJavaSide(std::make_unique<RecordingJavaSide>());
    auto* sink = new Sink();
    eng::Scheduler& scheduler = eng::Director::instance().getScheduler();
    for (auto _ : state) {
        KzUtils::callaction_void_callback(3, 1, "", sink, KZ_CALLBACK(&Sink::onResult));
        KzUtils::cppcallback(1, "yes", 3);
        scheduler.update(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(sink->total);
    KzUtils::setJavaSide(nullptr);
    sink->release();
}
BENCHMARK(BM_CallbackToNextTick);

}  // namespace
