// Property-list reading speed on a sprite-sheet-sized document (frames with nested
// rectangles and offsets), and key lookup in a large dictionary.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/io/PList.h"

namespace {

// Builds a nested value tree in memory and times three things on it: parsing its XML form, writing
// that XML, and finding one entry by name. The input is prepared ahead of each timed loop, so its
// cost stays out of the figures.
eng::Value spriteSheet(int frames) {
    eng::Value frameDict;
    for (int i = 0; i < frames; ++i) {
        eng::Value f;
        f.set("frame", "{{" + std::to_string(i * 3) + ",4},{64,64}}");
        f.set("offset", "{0,0}");
        f.set("rotated", i % 2 == 0);
        f.set("sourceSize", "{64,64}");
        frameDict.set("pet_frame_" + std::to_string(i) + ".png", f);
    }
    eng::Value meta;
    meta.set("format", 2);
    meta.set("textureFileName", "pets.png");
    eng::Value root;
    root.set("frames", frameDict);
    root.set("metadata", meta);
    return root;
}

void BM_PListParseSpriteSheet(benchmark::State& state) {
    const std::string xml = eng::PList::toXml(spriteSheet(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // A fresh root on every pass keeps entries of an earlier parse out of the next one;
        // creating and destroying it is part of the measured time.
        eng::Value root;
        benchmark::DoNotOptimize(eng::PList::parse(xml.data(), xml.size(), root));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_PListParseSpriteSheet)->Arg(50)->Arg(500);

void BM_PListWriteSpriteSheet(benchmark::State& state) {
    const eng::Value root = spriteSheet(500);
    for (auto _ : state) benchmark::DoNotOptimize(eng::PList::toXml(root));
}
BENCHMARK(BM_PListWriteSpriteSheet);

void BM_ValueLookup(benchmark::State& state) {
    const eng::Value frames = spriteSheet(500)["frames"];
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(frames["pet_frame_" + std::to_string(i) + ".png"]);
        // Wraps at the 500 entries built above, 499 going back to 0, so each name asked for
        // exists.
        i = (i + 1) % 500;
    }
}
BENCHMARK(BM_ValueLookup);

}  // namespace
