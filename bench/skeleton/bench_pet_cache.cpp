// Time to get one of the game's pets ready to draw: cold (read and parse the atlas
// and the skeleton JSON, decode and upload the page picture) and from the shared
// skeleton-data cache (a map lookup under its lock). Runs the real toolkit loading
// path on a headless GL context with the director's texture cache.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/render/GLContext.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "toolkit/skeleton/KzAtlasPageHooks.h"
#include "toolkit/skeleton/KzSkeletonDataCache.h"

using namespace eng;

namespace {

const std::string kPet = "game/skeleton/pet/cat";

// One GL context and director for the whole run; null when no context can be made.
GLContext* startEngine() {
    static std::unique_ptr<GLContext> context = [] {
        auto c = GLContext::createHeadless(768, 1363);
        if (c && Director::instance().init(Size(768, 1363))) {
            FileUtils::instance().addSearchPath(std::string(PETCARE_SOURCE_DIR) + "/assets/");
            KzAtlasPageHooks::install();
        } else {
            c.reset();
        }
        return c;
    }();
    return context.get();
}

void BM_PetLoadCold(benchmark::State& st) {
    if (!startEngine()) {
        st.SkipWithError("no headless GL context");
        return;
    }
    TextureCache& textures = *Director::instance().getTextureCache();
    for (auto _ : st) {
        KzSkeletonData* data = KzSkeletonData::load(kPet + ".json", kPet + ".atlas");
        if (!data) {
            st.SkipWithError("pet did not load");
            break;
        }
        benchmark::DoNotOptimize(data->getSkeletonData());
        st.PauseTiming();
        data->release();
        textures.removeUnusedTextures();  // the next round decodes the page again
        st.ResumeTiming();
    }
}
BENCHMARK(BM_PetLoadCold)->Unit(benchmark::kMillisecond);

void BM_PetLoadFromCache(benchmark::State& st) {
    if (!startEngine()) {
        st.SkipWithError("no headless GL context");
        return;
    }
    KzSkeletonDataCache& cache = *KzSkeletonDataCache::getInstance();
    if (!cache.addSkeletonData(kPet + ".json", kPet + ".atlas")) {
        st.SkipWithError("pet did not load");
        return;
    }
    for (auto _ : st) benchmark::DoNotOptimize(cache.addSkeletonData(kPet + ".json", kPet + ".atlas"));
    cache.removeUnusedSkeletonData();
}
BENCHMARK(BM_PetLoadFromCache)->Unit(benchmark::kMicrosecond);

}  // namespace
