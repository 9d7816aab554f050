// Frame cost of the scene graph on the headless software renderer: a thousand
// sprites of one texture drawn loose and through a batch node, and the transform
// walk alone for a deep tree.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace {

using namespace eng;

// Builds the context, clock and director on the first call and keeps them in a static, so later
// benchmarks pay only for the reset below.
bool ready() {
    static std::unique_ptr<GLContext> ctx;
    if (!ctx) {
        ctx = GLContext::createHeadless(512, 512);
        if (!ctx || !ctx->makeCurrent()) return false;
        // With virtual time the clock moves only when runFrames advances it, so a slow frame does
        // not lengthen the next step.
        Clock::instance().useVirtualTime();
        if (!Director::instance().init(Size(512, 512))) return false;
    }
    // The sprite benchmarks return with their scene still running; each one must start from a
    // reset director.
    Director::instance().reset();
    return true;
}

Texture2D* smallTexture() { return Texture2D::createWithImage(Image(16, 16)); }

// A thousand sprites of `tex` in a grid under `parent`.
void addSpriteGrid(Node* parent, Texture2D* tex) {
    for (int i = 0; i < 1000; ++i) {
        Sprite* s = Sprite::createWithTexture(tex);
        // Integer division gives the row: 32 columns of 16 units span the 512-unit view, and the
        // last sprite, 999, lands in column 7, row 31, at (112, 496).
        s->setPosition(static_cast<float>(i % 32) * 16, static_cast<float>(i / 32) * 16);
        parent->addChild(s);
    }
}

void runFrames(benchmark::State& state) {
    for (auto _ : state) {
        Clock::instance().advanceMs(16);
        Director::instance().mainLoop();
    }
    state.counters["drawCalls"] = Director::instance().drawCallsLastFrame();
}

void BM_ThousandLooseSprites(benchmark::State& state) {
    if (!ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene* scene = Scene::create();
    addSpriteGrid(scene, smallTexture());
    Director::instance().runWithScene(scene);
    runFrames(state);
}
BENCHMARK(BM_ThousandLooseSprites)->Unit(benchmark::kMicrosecond);

void BM_ThousandBatchedSprites(benchmark::State& state) {
    if (!ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene* scene = Scene::create();
    Texture2D* tex = smallTexture();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(tex);
    scene->addChild(batch);
    // The batch and its sprites are given the same texture, so this run differs from the loose one
    // only in the parent.
    addSpriteGrid(batch, tex);
    Director::instance().runWithScene(scene);
    runFrames(state);
}
BENCHMARK(BM_ThousandBatchedSprites)->Unit(benchmark::kMicrosecond);

void BM_WorldTransformDeepTree(benchmark::State& state) {
    if (!ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    // No scene owns this tree, so the RefPtr keeps the root alive, and each node below is held by
    // its parent.
    RefPtr<Node> root(Node::create());
    Node* leaf = root.get();
    for (int i = 0; i < state.range(0); ++i) {
        Node* n = Node::create();
        n->setPosition(1, 2);
        n->setRotation(3);
        // The small steps keep the numbers moderate: 64 levels add up to 192 degrees and a scale
        // of about 1.9.
        n->setScale(1.01f);
        leaf->addChild(n);
        leaf = n;
    }
    for (auto _ : state) benchmark::DoNotOptimize(leaf->convertToWorldSpace(Vec2(1, 1)));
}
BENCHMARK(BM_WorldTransformDeepTree)->Arg(8)->Arg(64);

}  // namespace
