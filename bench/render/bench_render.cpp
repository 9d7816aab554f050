// Renderer, picture and text costs: submitting and drawing a frame of sprites in one
// texture and in many (and so the price of one more texture, beside the GL driver's
// own price for a draw call and a texture bind), decoding a PNG, and rasterizing a
// label. Runs on the headless
// software renderer, so the numbers compare changes, not phones.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderLibrary.h"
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
            p[0] = v;
            p[1] = static_cast<uint8_t>(x);
            p[2] = static_cast<uint8_t>(y);
            p[3] = 255;
        }
    return img;
}

// A renderer on the benchmark's context, or false with the benchmark marked skipped.
bool startRenderer(benchmark::State& state, Renderer& renderer) {
    if (!context()) {
        state.SkipWithError("no headless GL context");
        return false;
    }
    if (!renderer.init()) {
        state.SkipWithError("renderer init failed");
        return false;
    }
    return true;
}

// `count` 48-point sprites spread over the design area.
std::vector<Quad> spriteQuads(int count) {
    std::vector<Quad> quads(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float x = static_cast<float>((i * 37) % 700), y = static_cast<float>((i * 91) % 1300);
        quads[static_cast<size_t>(i)] = {{x, y, Color4B(), 0, 1},
                                         {x + 48, y, Color4B(), 1, 1},
                                         {x, y + 48, Color4B(), 0, 0},
                                         {x + 48, y + 48, Color4B(), 1, 0}};
    }
    return quads;
}

// Draws state.range(0) sprites a frame; every range(1)-th sprite switches texture.
void BM_FrameOfSprites(benchmark::State& state) {
    Renderer renderer;
    if (!startRenderer(state, renderer)) return;
    RefPtr<Texture2D> a = Texture2D::createWithImage(checker(64));
    RefPtr<Texture2D> b = Texture2D::createWithImage(checker(32));
    const int count = static_cast<int>(state.range(0));
    const int switchEvery = static_cast<int>(state.range(1));
    const std::vector<Quad> quads = spriteQuads(count);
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
// texture they are one draw call; with 1000 they are 125 calls of eight textures, and
// each texture is bound once, so the CPU time between the two, divided by 999, is
// what one more texture, and the draw call it would once have needed, costs. The
// real time also shows the rasterizer's price for picking among eight textures.
void BM_SpritesInTextures(benchmark::State& state) {
    Renderer renderer;
    if (!startRenderer(state, renderer)) return;
    constexpr int kSprites = 1000;
    const int textureCount = static_cast<int>(state.range(0));
    std::vector<RefPtr<Texture2D>> textures;
    for (int i = 0; i < textureCount; ++i) textures.emplace_back(Texture2D::createWithImage(checker(16)));
    const std::vector<Quad> quads = spriteQuads(kSprites);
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
    state.counters["textureBinds"] = renderer.lastFrameStats().textureBinds;
    textures.clear();
    AutoreleasePool::current().drain();
}
BENCHMARK(BM_SpritesInTextures)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

// The GL driver's own floor, without the renderer: 1000 quads from one uploaded
// buffer, range(1) quads a draw call, each quad in its own slot; quad i is in texture
// i % range(0), and a unit is bound again only when its texture differs from the
// last. With one texture no state changes between the draw calls; the gap to 1000
// textures is what the driver charges for texture changes, which no renderer can
// save while each sprite has a texture of its own: one a draw call shows the price
// of a draw call and a bind, eight a draw call the price of a bind alone.
void BM_DriverDrawCalls(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    ShaderLibrary shaders;
    const int textureCount = static_cast<int>(state.range(0));
    const int perDraw = static_cast<int>(state.range(1));
    if (!shaders.build() || shaders.maxSlots() < perDraw) {
        state.SkipWithError("shaders failed or too few texture units");
        return;
    }
    constexpr int kQuads = 1000;
    std::vector<RefPtr<Texture2D>> textures;
    for (int i = 0; i < textureCount; ++i) textures.emplace_back(Texture2D::createWithImage(checker(16)));
    std::vector<SlotVertex> vertices;
    std::vector<uint16_t> indices;
    for (int i = 0; i < kQuads; ++i) {
        float x = static_cast<float>((i * 37) % 700) / 384 - 1, y = static_cast<float>((i * 91) % 1300) / 682 - 1;
        auto slot = static_cast<float>(i % perDraw);
        auto base = static_cast<uint16_t>(vertices.size());
        vertices.insert(vertices.end(), {{{x, y, Color4B(), 0, 1}, slot},
                                         {{x + 0.125f, y, Color4B(), 1, 1}, slot},
                                         {{x, y + 0.07f, Color4B(), 0, 0}, slot},
                                         {{x + 0.125f, y + 0.07f, Color4B(), 1, 0}, slot}});
        for (int k : {0, 1, 2, 1, 3, 2}) indices.push_back(static_cast<uint16_t>(base + k));
    }
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SlotVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    ShaderLibrary::setVertexLayout();
    const ProgramHandle& prog = shaders.get(FragmentKind::TextureColor, perDraw);
    glUseProgram(prog.id);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glUniformMatrix4fv(prog.mvp, 1, GL_FALSE, identity);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    std::vector<GLuint> bound(static_cast<size_t>(perDraw), 0);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (int first = 0; first < kQuads; first += perDraw) {
            const int n = std::min(perDraw, kQuads - first);
            for (int k = 0; k < n; ++k) {
                GLuint name = textures[static_cast<size_t>((first + k) % textureCount)]->name();
                if (bound[static_cast<size_t>(k)] == name) continue;
                glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + k));
                glBindTexture(GL_TEXTURE_2D, name);
                bound[static_cast<size_t>(k)] = name;
            }
            glDrawElements(GL_TRIANGLES, 6 * n, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(static_cast<size_t>(first) * 6 * sizeof(uint16_t)));
        }
        glFinish();
    }
    glActiveTexture(GL_TEXTURE0);
    glDeleteBuffers(2, buffers);
    textures.clear();
    AutoreleasePool::current().drain();
}
BENCHMARK(BM_DriverDrawCalls)->Args({1, 1})->Args({1000, 1})->Args({1000, 8})->Unit(benchmark::kMillisecond);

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
