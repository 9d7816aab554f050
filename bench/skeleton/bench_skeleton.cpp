// Per-frame cost of animated pet skeletons (6, 50 and 200 on screen): animation
// update + pose (with the time per bone), and drawing through the real GL renderer
// on a headless context (draw calls per frame reported as a counter); and the time to load one
// skeleton's files (atlas text + JSON) from disk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>  // getpid: a private temp file name per run
#include <memory>
#include <vector>

#include "PetSkeletonSource.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonRenderer.h"

using namespace eng;

namespace {

// One shared data and N animated instances, each started at a different time.
struct Herd {
    // Members are destroyed in reverse order, so the states and skeletons go before the data they
    // were built from, and the atlas goes last.
    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<SkeletonData> data;
    std::vector<std::unique_ptr<Skeleton>> skeletons;
    std::vector<std::unique_ptr<AnimationState>> states;

    // Returns false as soon as the atlas or the JSON fails, before any instance is made. Pass
    // false for withTextures when there is no GL context.
    bool build(int count, bool withTextures) {
        atlas = Atlas::createFromText(petbench::petAtlasText("pet.png"), "", withTextures);
        if (!atlas) return false;
        data = SkeletonJson(atlas.get()).readText(petbench::petSkeletonJson(), "bench pet");
        if (!data) return false;
        for (int i = 0; i < count; ++i) {
            skeletons.push_back(std::make_unique<Skeleton>(*data));
            states.push_back(std::make_unique<AnimationState>(*data));
            states.back()->setAnimation(0, "idle", true);
            // Spreads the phases so the instances do not share one pose: number 50 starts 0.65 s
            // into the looping animation, whose last key is at 1 s.
            states.back()->update(i * 0.013f);
        }
        return true;
    }
    // The order matters: update advances the clock, apply writes the pose for that time into the
    // skeleton, and updateWorldTransform then derives the world values that drawing and the
    // benchmark read.
    void step(float dt) {
        for (size_t i = 0; i < skeletons.size(); ++i) {
            states[i]->update(dt);
            states[i]->apply(*skeletons[i]);
            skeletons[i]->updateWorldTransform();
        }
    }
};

void BM_SkeletonUpdate(benchmark::State& st) {
    Herd herd;
    if (!herd.build(static_cast<int>(st.range(0)), false)) {
        st.SkipWithError("pet skeleton did not load");
        return;
    }
    for (auto _ : st) {
        herd.step(1 / 60.0f);
        benchmark::DoNotOptimize(herd.skeletons.back()->bones().back().worldX);
    }
    st.counters["skeletons"] = static_cast<double>(st.range(0));
    // Seconds per bone per frame (shown with an SI prefix: 30n is 0.03 us).
    st.counters["per_bone"] =
        benchmark::Counter(static_cast<double>(st.range(0) * petbench::kBones),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SkeletonUpdate)->Arg(6)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_SkeletonDraw(benchmark::State& st) {
    // Declared before the renderer, so the context is destroyed after it. The check below also
    // skips renderer.init() when there is no context.
    auto context = GLContext::createHeadless(768, 1363);
    Renderer renderer;
    if (!context || !renderer.init()) {
        st.SkipWithError("no headless GL context");
        return;
    }
    // The page picture is made in memory: the benchmark measures drawing, not decoding.
    Atlas::setPageTextureHooks(
        [](const std::string&) {
            // The size matches the atlas page, 4 cells of 64 pixels each way, so the region
            // coordinates fall inside the picture.
            Image image(256, 256);
            for (auto& b : image.data()) b = 200;
            Texture2D* t = Texture2D::createWithImage(image);
            // The reference taken here is the one the second hook releases. A texture that could
            // not be made is returned as null.
            if (t) t->retain();
            return t;
        },
        [](Texture2D* t) { t->release(); });
    {
        // The inner block ends the herd's life before the hooks are cleared below and while the
        // context still exists, so its atlas never outlives either.
        Herd herd;
        if (!herd.build(static_cast<int>(st.range(0)), true)) {
            st.SkipWithError("pet skeleton did not load");
        } else {
            SkeletonRenderer drawer;
            double drawCalls = 0;
            for (auto _ : st) {
                herd.step(1 / 60.0f);
                renderer.beginFrame(Rect(0, 0, 768, 1363), Rect(0, 0, 768, 1363));
                for (size_t i = 0; i < herd.skeletons.size(); ++i) {
                    // Ten pets to a row: number 23 stands at x 100 + 3 * 60 = 280, y 200 + 2 * 50
                    // = 300. Number 199 is at (640, 1150), still inside the 768 x 1363 view.
                    float x = 100 + (i % 10) * 60.0f, y = 200 + (i / 10) * 50.0f;
                    drawer.draw(renderer, *herd.skeletons[i], AffineTransform::translation(x, y),
                                Color4B(255, 255, 255, 255));
                }
                renderer.endFrame();
                // Overwritten every frame, so the counter reports the last frame's draw calls, not
                // a sum or an average.
                drawCalls = renderer.lastFrameStats().drawCalls;
            }
            st.counters["drawCalls/frame"] = drawCalls;
        }
    }
    Atlas::setPageTextureHooks(nullptr, nullptr);
}
BENCHMARK(BM_SkeletonDraw)->Arg(6)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_SkeletonLoadFiles(benchmark::State& st) {
    // Despite its name this is a file name prefix, not a directory, so nothing has to be created
    // first.
    const std::string folder = "/tmp/bench_skeleton_" + std::to_string(::getpid()) + "_";
    const std::string atlasPath = folder + "pet.atlas", jsonPath = folder + "pet.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loop reads it.
    std::ofstream(atlasPath) << petbench::petAtlasText("pet.png");
    std::ofstream(jsonPath) << petbench::petSkeletonJson();
    for (auto _ : st) {
        // No textures are asked for, so this benchmark needs no GL context. Both objects die at
        // the end of each pass, so freeing them is part of the measured time.
        auto atlas = Atlas::createFromFile(atlasPath, false);
        auto data = SkeletonJson(atlas.get()).readFile(jsonPath);
        if (!data) {
            st.SkipWithError("pet skeleton did not load");
            break;
        }
        benchmark::DoNotOptimize(data.get());
    }
    // Reached after a failed load too, because the loop breaks instead of returning.
    std::remove(atlasPath.c_str());
    std::remove(jsonPath.c_str());
}
BENCHMARK(BM_SkeletonLoadFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
