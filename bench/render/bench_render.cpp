// Renderer, picture and text costs: submitting and drawing a frame of sprites in one
// batch and in many (and so the price of one more draw call), decoding a PNG, and
// rasterizing a label. Runs on the headless
// software renderer, so the numbers compare changes, not phones.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextRasterizer.h"

namespace {

using namespace eng;

GLContext* context() {
    static std::unique_ptr<GLContext> ctx = GLContext::createHeadless(768, 1363);
    return ctx.get();
}

Image checker(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = img.data().data() + (static_cast<size_t>(y) * size + x) * 4;
            uint8_t v = ((x / 8 + y / 8) & 1) ? 255 : 40;
            p[0] = v; p[1] = static_cast<uint8_t>(x); p[2] = static_cast<uint8_t>(y); p[3] = 255;
        }
    return img;
}

// Draws state.range(0) sprites a frame; every range(1)-th sprite switches texture.
void BM_FrameOfSprites(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Renderer renderer;
    if (!renderer.init()) {
        state.SkipWithError("renderer init failed");
        return;
    }
    RefPtr<Texture2D> a = Texture2D::createWithImage(checker(64));
    RefPtr<Texture2D> b = Texture2D::createWithImage(checker(32));
    const int count = static_cast<int>(state.range(0));
    const int switchEvery = static_cast<int>(state.range(1));
    std::vector<Quad> quads(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float x = static_cast<float>((i * 37) % 700), y = static_cast<float>((i * 91) % 1300);
        quads[static_cast<size_t>(i)] = {{x, y, Color4B(), 0, 1}, {x + 48, y, Color4B(), 1, 1},
                                         {x, y + 48, Color4B(), 0, 0}, {x + 48, y + 48, Color4B(), 1, 0}};
    }
    for (auto _ : state) {
        renderer.beginFrame(Rect(0, 0, 768, 1363), Rect(0, 0, 768, 1363));
        renderer.clear(Color4F(0, 0, 0, 1));
        for (int i = 0; i < count; ++i) {
            Texture2D* t = (switchEvery > 0 && (i / switchEvery) % 2) ? b.get() : a.get();
            renderer.drawQuads(&quads[static_cast<size_t>(i)], 1, t, BlendFunc::premultiplied());
        }
        renderer.endFrame();
        glFinish();  // count the drawing, not just the queueing
    }
    state.counters["drawCalls"] = renderer.lastFrameStats().drawCalls;
    state.counters["stateChanges"] = renderer.lastFrameStats().stateChanges;
    AutoreleasePool::current().drain();
}
BENCHMARK(BM_FrameOfSprites)->Args({1000, 0})->Args({1000, 1})->Args({1000, 50})->Unit(benchmark::kMillisecond);

// The price of a draw call: 1000 sprites, sprite i in texture i % range(0). With one
// texture they are one draw call; with 1000 each is its own, so the CPU time between
// the two, divided by 999, is what one more draw call (and its texture) costs.
void BM_SpritesInTextures(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Renderer renderer;
    if (!renderer.init()) {
        state.SkipWithError("renderer init failed");
        return;
    }
    constexpr int kSprites = 1000;
    const int textureCount = static_cast<int>(state.range(0));
    std::vector<RefPtr<Texture2D>> textures;
    for (int i = 0; i < textureCount; ++i) textures.emplace_back(Texture2D::createWithImage(checker(16)));
    std::vector<Quad> quads(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        float x = static_cast<float>((i * 37) % 700), y = static_cast<float>((i * 91) % 1300);
        quads[static_cast<size_t>(i)] = {{x, y, Color4B(), 0, 1}, {x + 48, y, Color4B(), 1, 1},
                                         {x, y + 48, Color4B(), 0, 0}, {x + 48, y + 48, Color4B(), 1, 0}};
    }
    for (auto _ : state) {
        renderer.beginFrame(Rect(0, 0, 768, 1363), Rect(0, 0, 768, 1363));
        renderer.clear(Color4F(0, 0, 0, 1));
        for (int i = 0; i < kSprites; ++i)
            renderer.drawQuads(&quads[static_cast<size_t>(i)], 1, textures[static_cast<size_t>(i % textureCount)].get(),
                               BlendFunc::premultiplied());
        renderer.endFrame();
        glFinish();  // count the drawing, not just the queueing
    }
    state.counters["drawCalls"] = renderer.lastFrameStats().drawCalls;
    state.counters["stateChanges"] = renderer.lastFrameStats().stateChanges;
    textures.clear();
    AutoreleasePool::current().drain();
}
BENCHMARK(BM_SpritesInTextures)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DecodePNG(benchmark::State& state) {
    const int edge = static_cast<int>(state.range(0));
    std::vector<uint8_t> png = checker(edge).encodePNG();
    for (auto _ : state) {
        Image img;
        benchmark::DoNotOptimize(img.initWithFileData(png.data(), png.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * edge * edge * 4);  // decoded bytes
}
BENCHMARK(BM_DecodePNG)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_RasterizeLabel(benchmark::State& state) {
    TextStyle style;
    style.fontSize = 32;
    style.dimensions = Size(400, 0);
    style.hAlign = TextAlignH::Center;
    for (auto _ : state) {
        Image img;
        benchmark::DoNotOptimize(TextRasterizer::instance().render("Drag the soap onto the puppy!", style, img));
    }
}
BENCHMARK(BM_RasterizeLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
