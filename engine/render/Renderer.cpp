// Renderer: frames, batching and the draw call. Submissions are appended to one CPU
// staging buffer while their (texture, blend, program) key stays the same; a change
// of key, scissor or target, a full buffer, or an explicit flush draws the batch.
// Scissor and target handling are in RendererTargets.cpp. Needs a current GL context.
#include "engine/render/Renderer.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RendererState.h"

namespace eng {

Renderer::Renderer() : impl_(new Impl) {}

Renderer::~Renderer() {
    for (auto& t : impl_->pushed) impl_->releaseTarget(t);
    if (impl_->ready) {
        glDeleteBuffers(1, &impl_->vertexBuffer);
        glDeleteBuffers(1, &impl_->indexBuffer);
        glDeleteTextures(1, &impl_->whiteTexture);
    }
    delete impl_;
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
    impl_->vertices.reserve(4096);
    impl_->indices.reserve(6144);
    impl_->ready = true;
    return true;
}

void Renderer::beginFrame(const Rect& viewportPixels, const Rect& worldRect) {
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
    if (!impl_->ready) return;
    flush();
    if (!impl_->pushed.empty()) ENG_LOGW("Renderer", "frame ended with %zu render targets pushed", impl_->pushed.size());
    // Hand the frame to the driver. A window's swap would do it, but an off-screen
    // frame is never swapped: Mesa's threaded software rasterizer then bins every
    // frame's commands into one scene that is never drawn nor freed, half a megabyte
    // a frame at phone sizes. In front of a swap the flush costs next to nothing.
    glFlush();
    lastFrame_ = current_;
}

void Renderer::clear(const Color4F& color) {
    if (!impl_->ready || impl_->current().discard) return;  // never clear the outer target instead
    flush();
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool Renderer::Impl::sameBatch(Texture2D* texture, BlendFunc blend, ShaderProgram program, BatchKey& key) const {
    key.blend = blend;
    key.program = program;
    if (ShaderLibrary::usesTexture(program)) {
        key.texture = texture;
        key.textureName = texture && texture->name() ? texture->name() : whiteTexture;
    }
    return key == batch && !vertices.empty();
}

void Renderer::drawQuads(const Quad* quads, int count, Texture2D* texture, BlendFunc blend, ShaderProgram program) {
    if (!impl_->ready || count <= 0 || !quads) {
        if (count < 0 || (count > 0 && !quads)) ENG_LOGW("Renderer", "drawQuads: bad quad list (%d)", count);
        return;
    }
    if (impl_->current().discard) return;
    BatchKey key;
    if (!impl_->sameBatch(texture, blend, program, key)) {
        flush();
        impl_->batch = key;
        impl_->batchTexture = key.texture;
    }
    for (int i = 0; i < count; ++i) {
        if (impl_->vertices.size() + 4 > Impl::kMaxBatchVertices) flush();
        auto base = static_cast<uint16_t>(impl_->vertices.size());
        const Quad& q = quads[i];
        impl_->vertices.insert(impl_->vertices.end(), {q.bl, q.br, q.tl, q.tr});
        const uint16_t idx[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                 static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 3),
                                 static_cast<uint16_t>(base + 2)};
        impl_->indices.insert(impl_->indices.end(), idx, idx + 6);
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
    BatchKey key;
    bool same = impl_->sameBatch(texture, blend, program, key);
    if (!same || impl_->vertices.size() + vertexCount > Impl::kMaxBatchVertices) {
        flush();
        impl_->batch = key;
        impl_->batchTexture = key.texture;
    }
    auto base = static_cast<uint16_t>(impl_->vertices.size());
    impl_->vertices.insert(impl_->vertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) impl_->indices.push_back(static_cast<uint16_t>(base + indices[i]));
    current_.vertices += vertexCount;
}

void Renderer::flush() {
    Impl& s = *impl_;
    if (!s.ready || s.indices.empty()) {
        s.vertices.clear();
        s.indices.clear();
        return;
    }
    const ProgramHandle& prog = s.shaders.get(s.batch.program);
    glUseProgram(prog.id);
    float mvp[16];
    s.current().view.matrix(mvp);
    glUniformMatrix4fv(prog.mvp, 1, GL_FALSE, mvp);
    if (ShaderLibrary::usesTexture(s.batch.program)) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.batch.textureName);
    }
    glEnable(GL_BLEND);
    glBlendFunc(s.batch.blend.src, s.batch.blend.dst);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);

    glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)), s.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.indices.size() * sizeof(uint16_t)),
                 s.indices.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(ShaderLibrary::kPositionSlot);
    glVertexAttribPointer(ShaderLibrary::kPositionSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(ShaderLibrary::kColorSlot);
    glVertexAttribPointer(ShaderLibrary::kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(ShaderLibrary::kTexCoordSlot);
    glVertexAttribPointer(ShaderLibrary::kTexCoordSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indices.size()), GL_UNSIGNED_SHORT, nullptr);
    current_.drawCalls += 1;
    s.vertices.clear();
    s.indices.clear();
    s.batchTexture = RefPtr<Texture2D>();
}

Image Renderer::readPixels(int x, int y, int width, int height) {
    Image out;
    if (!impl_->ready) return out;
    flush();
    const RenderTarget& t = impl_->current();
    if (t.discard) {
        ENG_LOGW("Renderer", "readPixels: the current render target could not be bound");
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
