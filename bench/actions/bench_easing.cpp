// Cost of the easing curves the timelines call every frame; the cubic Bézier
// solves for its parameter each call, so it is the one to watch.
#include <benchmark/benchmark.h>

#include "engine/actions/Easing.h"

namespace {

template <float (*F)(float)>
void BM_Curve(benchmark::State& state) {
    float t = 0.0f, sum = 0.0f;
    for (auto _ : state) {
        sum += F(t);
        t += 0.0013f;
        if (t > 1.0f) t -= 1.0f;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK_TEMPLATE(BM_Curve, eng::ease::sineInOut);
BENCHMARK_TEMPLATE(BM_Curve, eng::ease::elasticOutDefault);
BENCHMARK_TEMPLATE(BM_Curve, eng::ease::bounceInOut);

void BM_CubicBezier(benchmark::State& state) {
    float t = 0.0f, sum = 0.0f;
    for (auto _ : state) {
        sum += eng::ease::cubicBezier(t, 0.25f, 0.1f, 0.25f, 1.0f);
        t += 0.0013f;
        if (t > 1.0f) t -= 1.0f;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_CubicBezier);

}  // namespace
