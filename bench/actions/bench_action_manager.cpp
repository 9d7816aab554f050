// One frame of the action manager with many animated nodes, each running a
// looping sequence of a move, a rotation and a callback (a busy page).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace {

void BM_ManagerFrame(benchmark::State& state) {
    eng::ActionManager manager;
    std::vector<eng::RefPtr<eng::Node>> nodes;
    int calls = 0;
    for (int i = 0; i < state.range(0); ++i) {
        eng::Node* n = eng::Node::create();
        nodes.emplace_back(n);
        manager.addAction(
            eng::RepeatForever::create(eng::Sequence::create(
                eng::MoveBy::create(0.5f, eng::Vec2(10, 0)), eng::RotateBy::create(0.25f, 30),
                eng::CallFunc::create([&calls] { ++calls; }), eng::MoveBy::create(0.5f, eng::Vec2(-10, 0)))),
            n, false);
    }
    eng::AutoreleasePool::current().drain();
    for (auto _ : state) manager.update(1.0f / 60.0f);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    manager.removeAllActions();
}
BENCHMARK(BM_ManagerFrame)->Arg(100)->Arg(1000);

}  // namespace
