// Cost of one drag (began, 30 moves, ended) through the touch dispatcher with a
// page's worth of handlers: most refuse the touch, the last one claims and swallows
// it, and one all-touches handler listens. Also the cost of a handler leaving and
// coming back, as a layer does when it leaves the stage and re-enters.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/touch/TouchDispatcher.h"

namespace {

struct Refuser : eng::TargetedTouchHandler {
    bool onTouchBegan(eng::Touch*) override { return false; }
};
struct Dragger : eng::TargetedTouchHandler {
    float x = 0;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void onTouchMoved(eng::Touch* t) override { x += t->getDelta().x; }
};
struct Listener : eng::AllTouchesHandler {
    size_t seen = 0;
    void onTouchesMoved(const std::vector<eng::Touch*>& t) override { seen += t.size(); }
};

struct Page {
    eng::TouchDispatcher d;
    std::vector<std::unique_ptr<Refuser>> refusers;
    Dragger dragger;
    Listener listener;
    explicit Page(int handlers) {
        for (int i = 0; i < handlers - 1; ++i) {
            refusers.push_back(std::make_unique<Refuser>());
            d.addTargetedHandler(refusers.back().get(), i % 7, false);
        }
        d.addTargetedHandler(&dragger, 100, true);
        d.addAllTouchesHandler(&listener, 0);
    }
};

void BM_Drag(benchmark::State& state) {
    Page page(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        page.d.touchesBegan({{0, {0, 0}}});
        for (int i = 1; i <= 30; ++i) page.d.touchesMoved({{0, {float(i), 0}}});
        page.d.touchesEnded({{0, {30, 0}}});
    }
    benchmark::DoNotOptimize(page.dragger.x);
    state.SetItemsProcessed(state.iterations() * 32);  // reports
}
BENCHMARK(BM_Drag)->Arg(8)->Arg(64)->Arg(256);

void BM_RemoveAndReAdd(benchmark::State& state) {
    Page page(static_cast<int>(state.range(0)));
    Refuser* middle = page.refusers[page.refusers.size() / 2].get();
    for (auto _ : state) {
        page.d.removeHandler(middle);
        page.d.addTargetedHandler(middle, 3, false);
        page.d.touchesBegan({{0, {0, 0}}});  // the re-sort is paid on the next pass
        page.d.touchesEnded({{0, {0, 0}}});
    }
}
BENCHMARK(BM_RemoveAndReAdd)->Arg(8)->Arg(64)->Arg(256);

}  // namespace
