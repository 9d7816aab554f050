// Cost of the particle simulation without drawing: one 60 Hz step of a full
// gravity-mode and radius-mode system, and reading a designer file's dictionary.
#include <benchmark/benchmark.h>

#include "engine/core/Ref.h"
#include "engine/io/PList.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using namespace eng;

ParticleConfig busy(EmitterMode mode, int count) {
    ParticleConfig c;
    c.mode = mode;
    c.maxParticles = count;
    c.life = 1000;  // nobody dies: the step always moves `count` particles
    c.emissionRate = 1e9f;
    c.speed = 100;
    c.angleVariance = 180;
    c.gravity = Vec2(0, -300);
    c.radialAccel = 10;
    c.tangentialAccel = 20;
    c.maxRadius = 80;
    c.rotatePerSecond = 90;
    c.finishColor = Color4F(0, 0, 1, 0);
    return c;
}

void stepFullSystem(benchmark::State& state, EmitterMode mode) {
    int count = static_cast<int>(state.range(0));
    RefPtr<ParticleSystem> p(ParticleSystem::createWithConfig(busy(mode, count), nullptr));
    AutoreleasePool::current().drain();
    p->update(1.0f / 60);  // fills it
    for (auto _ : state) p->update(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_GravityStep(benchmark::State& state) { stepFullSystem(state, EmitterMode::Gravity); }
void BM_RadiusStep(benchmark::State& state) { stepFullSystem(state, EmitterMode::Radius); }
BENCHMARK(BM_GravityStep)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RadiusStep)->Arg(1000);

void BM_ReadDesignerFile(benchmark::State& state) {
    std::string file = std::string(PETCARE_SOURCE_DIR) + "/assets/particles/shower1.plist";
    Value dict = PList::readFile(file);
    for (auto _ : state) {
        ParticleConfig c;
        benchmark::DoNotOptimize(ParticleConfig::fromDictionary(dict, c, nullptr));
    }
}
BENCHMARK(BM_ReadDesignerFile);

}  // namespace
