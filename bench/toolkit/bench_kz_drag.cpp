// Cost of dragging one toolkit node across a page of toolkit buttons: began, 30
// moves and ended through the director's dispatcher, with every button's KzBase
// running its refusal checks and hit test. No GL: the nodes are empty sprites with
// a content size, which is all the touch path reads.
#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"
#include "toolkit/nodes/KzSprite.h"

namespace {

struct Tool : public eng::Ref {
    int moves = 0;
    void onMoving(eng::Node*, void*) { ++moves; }
    void onClick(eng::Node*, void*) {}
};

void BM_DragAcrossButtons(benchmark::State& state) {
    eng::Clock::instance().useVirtualTime();
    eng::Director& director = eng::Director::instance();
    eng::RefPtr<eng::Scene> scene(eng::Scene::create());
    eng::RefPtr<Tool> tool(new Tool());
    tool->release();
    const int buttons = static_cast<int>(state.range(0));
    for (int i = 0; i < buttons; ++i) {
        KzSprite* b = KzSprite::create();
        b->setContentSize(eng::Size(40, 40));
        b->setPosition(eng::Vec2(30.0f + 50 * (i % 14), 900.0f + 50 * (i / 14)));
        b->setOnClick(tool.get(), &Tool::onClick);
        scene->addChild(b);
    }
    KzSprite* dragged = KzSprite::create();
    dragged->setContentSize(eng::Size(80, 80));
    dragged->setPosition(eng::Vec2(100, 100));
    dragged->setOnMoving(tool.get(), &Tool::onMoving);
    scene->addChild(dragged);
    scene->onEnter();  // registers every node, as the director does for a running scene
    eng::TouchDispatcher& d = director.getTouchDispatcher();
    for (auto _ : state) {
        d.touchesBegan({{0, eng::Vec2(100, 100)}});
        for (int m = 1; m <= 30; ++m) d.touchesMoved({{0, eng::Vec2(100.0f + m * 5, 100.0f + m * 3)}});
        d.touchesEnded({{0, eng::Vec2(250, 190)}});
        dragged->setPosition(eng::Vec2(100, 100));
    }
    benchmark::DoNotOptimize(tool->moves);
    scene->onExit();
    scene->removeAllChildren();
    eng::AutoreleasePool::current().drain();
}
BENCHMARK(BM_DragAcrossButtons)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
