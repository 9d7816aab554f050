// Building scenes from their files: 50, 500 and 2000 widgets (images, buttons,
// panels holding them, and one skeleton in fifty), each built as a page would,
// from reading the file to the last registered node. Reports the time per widget.
// Pictures and skeleton files are the scene tests' fixtures; after the first build
// the pictures come from the texture cache, as they do for a preloaded page.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/skeleton/KzAtlasPageHooks.h"

namespace {

const std::string kData = std::string(PETCARE_SOURCE_DIR) + "/tests/toolkit/scene/data";

bool ready() {
    static std::unique_ptr<eng::GLContext> ctx;
    if (!ctx) {
        ctx = eng::GLContext::createHeadless(256, 256);
        if (!ctx || !ctx->makeCurrent()) return false;
        eng::Clock::instance().useVirtualTime();
        if (!eng::Director::instance().init(eng::Size(768, 1363))) return false;
        // The scene text names its files relatively, such as pics/red.png, and they are found
        // through this path. Being in the first-call block, it is added once.
        eng::FileUtils::instance().addSearchPath(kData);
        KzAtlasPageHooks::install();
    }
    return true;
}

// Writes the options object. `extra` is raw JSON members without braces, and the comma goes in
// only when there are some: ("Panel", 0, "") gives {"classname":"Panel","name":"w0","x":0,"y":0}.
// Only the short head goes through the fixed buffer; `extra` is appended afterwards, so its length
// does not matter.
std::string options(const char* cls, int i, const std::string& extra) {
    char head[160];
    std::snprintf(head, sizeof head, "{\"classname\":\"%s\",\"name\":\"w%d\",\"x\":%d,\"y\":%d%s", cls, i,
                  (i * 37) % 700, (i * 53) % 1300, extra.empty() ? "" : ",");
    return head + extra + "}";
}

// `children` must already be comma-joined widget objects, since it is pasted between the brackets
// as it stands.
std::string widget(const char* cls, int i, const std::string& extra, const std::string& children = "") {
    return std::string("{\"classname\":\"") + cls + "\",\"options\":" + options(cls, i, extra) + ",\"children\":[" +
           children + "]}";
}

std::string leaf(int i) {
    // Tested before the button rule because some indices meet both: 149 % 3 is 2, yet 149 must be
    // a skeleton. Panels take the multiples of ten, so they never use up a skeleton's index.
    if (i % 50 == 49)
        return widget("QmSpineView", i,
                      "\"customProperty\":\"{\\\"JsonFile\\\":\\\"skel/sk.json\\\",\\\"AtlasFile\\\":"
                      "\\\"skel/sk.atlas\\\",\\\"Animation\\\":\\\"idle\\\",\\\"AniLoop\\\":true}\"");
    if (i % 3 == 2)
        return widget("Button", i,
                      "\"normalData\":{\"path\":\"pics/yellow.png\"},\"pressedData\":{\"path\":\"pics/orange.png\"},"
                      "\"text\":\"\",\"fontSize\":20");
    return widget("ImageView", i, "\"fileNameData\":{\"path\":\"pics/red.png\"},\"scaleX\":1.5");
}

// `count` widgets: panels of nine leaves each (the panel counts as a widget).
std::string sceneText(int count) {
    std::string children;
    // One counter numbers panels and leaves alike, so names are unique and the total is exactly
    // `count`: 50 gives panels 0, 10, 20, 30 and 40 with 45 leaves.
    int made = 0;
    while (made < count) {
        int panel = made++;
        std::string inner;
        for (int k = 0; k < 9 && made < count; ++k) inner += (inner.empty() ? "" : ",") + leaf(made++);
        children += (children.empty() ? "" : ",") +
                    widget("Panel", panel, "\"width\":300,\"height\":200,\"clipAble\":true", inner);
    }
    // This outer panel is not part of `count`, which BM_BuildScene compares with the layer's node
    // count.
    return "{\"textures\":[],\"texturesPng\":[],\"widgetTree\":{\"classname\":\"Panel\",\"options\":"
           "{\"classname\":\"Panel\",\"width\":768,\"height\":1363},\"children\":[" +
           children + "]}}";
}

// Returns the path, or an empty string if the write fails. The count in the name keeps the sizes
// in separate files.
std::string writeScene(int count) {
    std::string path = "/tmp/bench_scene_loader_" + std::to_string(count) + ".json";
    std::string text = sceneText(count);
    if (!eng::FileUtils::writeFileAtomically(path, text.data(), text.size())) return "";
    return path;
}

void BM_BuildScene(benchmark::State& state) {
    if (!ready()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const std::string file = writeScene(count);
    if (file.empty()) {
        state.SkipWithError("cannot write the scene file");
        return;
    }
    for (auto _ : state) {
        KzLayerJson* layer = KzLayerJson::create(file);
        if (!layer || layer->getSubNodeCount() != count) {
            // Leaves by break, not return, so the scene file is still removed below.
            state.SkipWithError("the scene did not build every widget");
            break;
        }
        benchmark::DoNotOptimize(layer);
        // Drained inside the timed loop, so objects the build left in the pool do not pile up, and
        // releasing them is part of the measured time.
        eng::AutoreleasePool::current().drain();
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The inverted rate is seconds per widget: 2000 widgets built in 10 ms would show as 5
    // microseconds.
    state.counters["time_per_widget"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::remove(file.c_str());
}

}  // namespace

BENCHMARK(BM_BuildScene)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
