// Renderer: frames and batching. Submissions are appended to one CPU staging buffer;
// a run with the same blend and fragment is one pending draw call that samples up
// to the shader library's slot count of textures (each vertex carries its texture's
// slot); a change of blend or fragment, one texture too many or a wide submission
// starts the next. A scissor or target change, a clear, a full buffer or an explicit
// flush draws them all (RendererSubmit.cpp). Scissor and target handling are in
// RendererTargets.cpp. Needs a current GL context.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Stopwatch.h"
#include "engine/render/Image.h"
#include "engine/render/RendererState.h"

namespace eng {

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    impl_->draws.clear();  // what was never flushed is dropped, not drawn
    flush();               // lets go of being the renderer that holds submissions
    for (auto& t : impl_->pushed) impl_->releaseTarget(t);
    if (impl_->ready) {
        glDeleteBuffers(1, &impl_->vertexBuffer);
        glDeleteBuffers(1, &impl_->indexBuffer);
        glDeleteTextures(1, &impl_->whiteTexture);
    }
}

bool Renderer::init() {
    if (impl_->ready) return true;
    if (!impl_->shaders.build()) return false;
    glGenBuffers(1, &impl_->vertexBuffer);
    glGenBuffers(1, &impl_->indexBuffer);
    glGenTextures(1, &impl_->whiteTexture);
    if (!impl_->vertexBuffer || !impl_->indexBuffer || !impl_->whiteTexture) {
        ENG_LOGE("Renderer", "cannot create buffers; is a GL context current?");
        return false;
    }
    // Untextured submissions to a textured program sample this, so they show their colour.
    const uint8_t white[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, impl_->whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    impl_->base.framebuffer = static_cast<GLuint>(fbo);
    impl_->base.view.viewport = Rect(vp[0], vp[1], vp[2], vp[3]);
    impl_->base.view.world = impl_->base.view.viewport;
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string gpu = rendererName ? rendererName : "";
    const bool software = gpu.find("llvmpipe") != std::string::npos || gpu.find("softpipe") != std::string::npos ||
                          gpu.find("SwiftShader") != std::string::npos;
    setBatchingForSoftware(software);
    impl_->vertices.reserve(4096);
    impl_->indices.reserve(6144);
    impl_->ready = true;
    return true;
}

void Renderer::setBatchingForSoftware(bool software) {
    impl_->widePixels = software ? Impl::kWidePixelsInSoftware : Impl::kWidePixelsOnGPU;
}

void Renderer::beginFrame(const Rect& viewportPixels, const Rect& worldRect) {
    const OutermostNanos timed(submitNanos_, submitDepth_);
    if (!impl_->ready) {
        ENG_LOGW("Renderer", "beginFrame before init");
        return;
    }
    flush();
    if (!impl_->pushed.empty()) {
        ENG_LOGW("Renderer", "%zu render targets still pushed at frame start; dropping them", impl_->pushed.size());
        for (auto& t : impl_->pushed) impl_->releaseTarget(t);
        impl_->pushed.clear();
    }
    if (!impl_->base.scissors.empty()) {
        ENG_LOGW("Renderer", "%zu scissors still pushed at frame start; dropping them", impl_->base.scissors.size());
        impl_->base.scissors.clear();
    }
    // Whatever framebuffer the context made current is the default target.
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    impl_->base.framebuffer = static_cast<GLuint>(fbo);
    impl_->base.view.viewport = viewportPixels;
    if (worldRect.size.width == 0 || worldRect.size.height == 0) {
        ENG_LOGW("Renderer", "world rectangle has no area; showing the viewport in pixels");
        impl_->base.view.world = viewportPixels;
    } else {
        impl_->base.view.world = worldRect;
    }
    current_ = Stats();
    impl_->applyTarget(impl_->base);
}

void Renderer::endFrame() {
    const OutermostNanos timed(submitNanos_, submitDepth_);
    if (!impl_->ready) return;
    flush();
    if (!impl_->pushed.empty())
        ENG_LOGW("Renderer", "frame ended with %zu render targets pushed", impl_->pushed.size());
    // Hand the frame to the driver. A window's swap would do it, but an off-screen
    // frame is never swapped: Mesa's threaded software rasterizer then bins every
    // frame's commands into one scene that is never drawn nor freed, half a megabyte
    // a frame at phone sizes. In front of a swap the flush costs next to nothing.
    glFlush();
    lastFrame_ = current_;
}

void Renderer::setScreenDrawn(bool drawn) {
    flush();
    impl_->screenDrawn = drawn;
}

bool Renderer::screenDrawn() const { return impl_->screenDrawn; }

void Renderer::clear(const Color4F& color) {
    const OutermostNanos timed(submitNanos_, submitDepth_);
    if (!impl_->ready || impl_->current().discard) return;  // never clear the outer target instead
    flush();
    if (!impl_->rasterizes()) return;
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

namespace {

// Twice the signed area of the triangle (a, b, c).
float doubleArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

}  // namespace

bool Renderer::Impl::isWide(float worldArea) {
    const ViewProjection& v = current().view;
    if (!v.valid()) return false;
    const float pixelsPerPoint2 =
        (v.viewport.size.width / v.world.size.width) * (v.viewport.size.height / v.world.size.height);
    return std::abs(worldArea * pixelsPerPoint2) > widePixels;
}

Placement Renderer::Impl::placeFor(Texture2D* texture, BlendFunc blend, ShaderProgram program, bool wide) {
    const FragmentKind fragment =
        program == ShaderProgram::TextureAlpha ? FragmentKind::TextureAlpha : FragmentKind::TextureColor;
    // Colour-only quads sample the white texture: texel 1 times the colour is the colour.
    const bool textured = program != ShaderProgram::Color && texture && texture->name();
    const GLuint name = textured ? texture->name() : whiteTexture;
    if (!draws.empty()) {
        PendingDraw& last = draws.back();
        if (last.blend == blend && last.fragment == fragment) {
            if (!wide || last.slotCount == 1)
                for (int i = 0; i < last.slotCount; ++i)
                    if (last.textureNames[i] == name) {
                        last.wide = last.wide || wide;
                        return {&last, static_cast<float>(i)};
                    }
            if (!wide && !last.wide && last.slotCount < shaders.maxSlots()) {
                const int i = last.slotCount++;
                last.textureNames[i] = name;
                last.textures[i] = textured ? texture : nullptr;
                return {&last, static_cast<float>(i)};
            }
        }
    }
    PendingDraw d;
    d.blend = blend;
    d.fragment = fragment;
    d.slotCount = 1;
    d.wide = wide;
    d.textureNames[0] = name;
    d.textures[0] = textured ? texture : nullptr;
    d.firstIndex = indices.size();
    draws.push_back(std::move(d));
    return {&draws.back(), 0.0f};
}

void Renderer::drawQuads(const Quad* quads, int count, Texture2D* texture, BlendFunc blend, ShaderProgram program) {
    if (!impl_->ready || count <= 0 || !quads) {
        if (count < 0 || (count > 0 && !quads)) ENG_LOGW("Renderer", "drawQuads: bad quad list (%d)", count);
        return;
    }
    if (impl_->current().discard) return;
    Impl& s = *impl_;
    float area = 0;  // twice a corner triangle: the quad's own area, as quads are parallelograms
    for (int i = 0; i < count; ++i) area += std::abs(doubleArea(quads[i].bl, quads[i].br, quads[i].tl));
    const bool wide = s.isWide(area);
    holdSubmissions();
    for (int done = 0; done < count;) {
        size_t room = (Impl::kMaxBatchVertices - s.vertices.size()) / 4;
        if (room == 0) {
            flush();
            holdSubmissions();
            continue;
        }
        const int n = static_cast<int>(std::min(room, static_cast<size_t>(count - done)));
        const Placement at = s.placeFor(texture, blend, program, wide);
        const size_t v0 = s.vertices.size(), i0 = s.indices.size();
        s.vertices.resize(v0 + static_cast<size_t>(n) * 4);
        s.indices.resize(i0 + static_cast<size_t>(n) * 6);
        SlotVertex* out = &s.vertices[v0];
        uint16_t* idx = &s.indices[i0];
        for (int i = 0; i < n; ++i, out += 4, idx += 6) {
            const Quad& q = quads[done + i];
            out[0] = {q.bl, at.slot};
            out[1] = {q.br, at.slot};
            out[2] = {q.tl, at.slot};
            out[3] = {q.tr, at.slot};
            auto base = static_cast<uint16_t>(v0 + static_cast<size_t>(i) * 4);
            idx[0] = base;
            idx[1] = static_cast<uint16_t>(base + 1);
            idx[2] = static_cast<uint16_t>(base + 2);
            idx[3] = static_cast<uint16_t>(base + 1);
            idx[4] = static_cast<uint16_t>(base + 3);
            idx[5] = static_cast<uint16_t>(base + 2);
        }
        at.draw->indexCount += static_cast<size_t>(n) * 6;
        done += n;
    }
    current_.quads += count;
    current_.vertices += count * 4;
}

void Renderer::drawTriangles(const Vertex* vertices, int vertexCount, const uint16_t* indices, int indexCount,
                             Texture2D* texture, BlendFunc blend, ShaderProgram program) {
    if (!impl_->ready || vertexCount == 0 || indexCount == 0) return;
    if (!vertices || !indices || vertexCount < 0 || indexCount < 0 || indexCount % 3 != 0 ||
        static_cast<size_t>(vertexCount) > Impl::kMaxBatchVertices) {
        ENG_LOGW("Renderer", "drawTriangles: bad mesh (%d vertices, %d indices)", vertexCount, indexCount);
        return;
    }
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) {
            ENG_LOGW("Renderer", "drawTriangles: index %d is %u, past %d vertices", i, indices[i], vertexCount);
            return;
        }
    }
    if (impl_->current().discard) return;
    Impl& s = *impl_;
    float area = 0;
    for (int i = 0; i + 2 < indexCount; i += 3)
        area += std::abs(doubleArea(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]));
    const bool wide = s.isWide(area / 2);
    if (s.vertices.size() + static_cast<size_t>(vertexCount) > Impl::kMaxBatchVertices) flush();
    holdSubmissions();
    const Placement at = s.placeFor(texture, blend, program, wide);
    auto base = static_cast<uint16_t>(s.vertices.size());
    for (int i = 0; i < vertexCount; ++i) s.vertices.push_back({vertices[i], at.slot});
    for (int i = 0; i < indexCount; ++i) s.indices.push_back(static_cast<uint16_t>(base + indices[i]));
    at.draw->indexCount += static_cast<size_t>(indexCount);
    current_.vertices += vertexCount;
}

Image Renderer::readPixels(int x, int y, int width, int height) {
    const OutermostNanos timed(submitNanos_, submitDepth_);
    Image out;
    if (!impl_->ready) return out;
    flush();
    const RenderTarget& t = impl_->current();
    if (t.discard) {
        ENG_LOGW("Renderer", "readPixels: the current render target could not be bound");
        return out;
    }
    if (!impl_->rasterizes()) {
        ENG_LOGW("Renderer", "readPixels: the screen is not drawn (setScreenDrawn(false))");
        return out;
    }
    const Rect& vp = t.view.viewport;
    int vw = static_cast<int>(vp.size.width), vh = static_cast<int>(vp.size.height);
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > vw || y + height > vh) {
        ENG_LOGW("Renderer", "readPixels: %d,%d %dx%d lies outside the %dx%d viewport", x, y, width, height, vw, vh);
        return out;
    }
    // (x, y) count from the viewport's top-left; GL counts rows from the bottom
    // unless the target is drawn upside down.
    int glX = static_cast<int>(vp.origin.x) + x;
    int glY = t.view.flipY ? static_cast<int>(vp.origin.y) + y : static_cast<int>(vp.origin.y) + vh - y - height;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(glX, glY, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    out.initWithRawRGBA(width, height, std::move(pixels), true);
    if (!t.view.flipY) out.flipVertically();
    return out;
}

}  // namespace eng
