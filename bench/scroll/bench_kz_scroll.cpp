// Cost of the scroll list's busy paths: laying out a shelf of N items (the care
// room's has 10, a clothes shelf a few dozen, generated lists thousands) the first
// time, laying the same items out again (a rebuild: the old children go, the same
// nodes come back), tearing a list down, and a flick across it through the
// director's dispatcher (began, 30 moves with the rubber band, ended with the
// fling), every item's KzBase taking part in the hit tests. No GL: the items are
// empty sprites with a content size, which is all layout and touch read. The
// items are off stage, so each one is a paused target of the scheduler: these
// paths must stay linear in the number of items.
#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scroll/KzHScrollLayer.h"

namespace {

KzScrollItems makeItems(int count) {
    std::vector<KzBase*> bases;
    for (int i = 0; i < count; ++i) {
        KzSprite* s = KzSprite::create();
        s->setContentSize(eng::Size(90, 90));
        bases.push_back(s);
    }
    return KzScrollItem::itemsWithKzBaseArray(bases, 100, 100);
}

void layOut(KzScrollLayer* list, const KzScrollItems& items) {
    list->initWithItems(items, eng::Rect(0, 500, 600, 100), nullptr, false, nullptr, nullptr, 200,
                        eng::Color3B(166, 166, 166), true, false, true, 0, false);
}

KzScrollLayer* makeList(const KzScrollItems& items) {
    KzScrollLayer* list = KzHScrollLayer::create();
    layOut(list, items);
    list->setPageMode(false);
    return list;
}

// A new list over new items: the nodes are made, laid out and attached.
void BM_FirstLayout(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        KzScrollItems items = makeItems(count);
        eng::RefPtr<KzScrollLayer> list(KzHScrollLayer::create());
        layOut(list.get(), items);
        benchmark::DoNotOptimize(list->getPageCount());
        state.PauseTiming();
        items.clear();
        list = nullptr;
        eng::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FirstLayout)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// The same items laid out again in the same list: every child is cleaned up and
// removed, then added back.
void BM_RebuildList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    KzScrollItems items = makeItems(count);
    eng::RefPtr<KzScrollLayer> list(KzHScrollLayer::create());
    layOut(list.get(), items);
    for (auto _ : state) {
        layOut(list.get(), items);
        benchmark::DoNotOptimize(list->getPageCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
    eng::AutoreleasePool::current().drain();
}
BENCHMARK(BM_RebuildList)->Arg(10)->Arg(100)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// The list and its items freed, as when a page goes.
void BM_TearDownList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        KzScrollItems items = makeItems(count);
        eng::RefPtr<KzScrollLayer> list(KzHScrollLayer::create());
        layOut(list.get(), items);
        eng::AutoreleasePool::current().drain();
        state.ResumeTiming();
        items.clear();
        list = nullptr;
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TearDownList)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

void BM_FlickAcrossTheList(benchmark::State& state) {
    eng::Clock::instance().useVirtualTime();
    eng::TouchDispatcher& d = eng::Director::instance().getTouchDispatcher();
    eng::RefPtr<eng::Scene> scene(eng::Scene::create());
    KzScrollItems items = makeItems(static_cast<int>(state.range(0)));
    KzScrollLayer* list = makeList(items);
    scene->addChild(list);
    scene->onEnter();  // registers the list and its items, as a running scene does
    for (auto _ : state) {
        d.touchesBegan({{0, eng::Vec2(500, 550)}});
        // Towards and past the start, so the rubber band runs on the later moves.
        for (int m = 1; m <= 30; ++m) d.touchesMoved({{0, eng::Vec2(500.0f + m * 10, 550)}});
        d.touchesEnded({{0, eng::Vec2(800, 550)}});
        list->stopAllActions();
        list->setPositionX(0);
    }
    scene->onExit();
    scene->removeAllChildren();
    eng::AutoreleasePool::current().drain();
}
BENCHMARK(BM_FlickAcrossTheList)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
