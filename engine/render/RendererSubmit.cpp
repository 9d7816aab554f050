// Renderer: the flush. The staged vertices and indices of every pending draw call go
// up in one upload, the vertex layout is set once, and then each draw call sets only
// the program, matrix, texture and blend function that differ from the one before
// (on a software rasterizer every state change costs more than the draw itself).
// Nothing outside the flush runs between its draw calls, so what it bound is known.
#include <cstdint>

#include "engine/core/Stopwatch.h"
#include "engine/render/RendererState.h"

namespace eng {
namespace {

// The renderer whose submissions are waiting, if any: GL is used from one thread.
Renderer* g_holder = nullptr;

constexpr int kPrograms = 3;

}  // namespace

void Renderer::holdSubmissions() {
    if (g_holder == this) return;
    if (g_holder) g_holder->flush();
    g_holder = this;
}

void Renderer::flushPending() {
    if (g_holder) g_holder->flush();
}

void Renderer::flush() {
    const OutermostNanos timed(submitNanos_, submitDepth_);
    Impl& s = *impl_;
    if (g_holder == this) g_holder = nullptr;
    if (!s.ready || s.draws.empty() || s.indices.empty()) {
        s.vertices.clear();
        s.indices.clear();
        s.draws.clear();
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)), s.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.indices.size() * sizeof(uint16_t)),
                 s.indices.data(), GL_STREAM_DRAW);
    current_.bufferUploads += 2;
    ShaderLibrary::setVertexLayout();
    current_.stateChanges += 1;  // the vertex layout
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    float mvp[16];
    s.current().view.matrix(mvp);
    bool matrixSet[kPrograms] = {false, false, false};
    GLuint program = 0;
    // Texture2D binds textures as it makes them, so the first texture is always set.
    bool textureKnown = false, blendKnown = false;
    GLuint texture = 0;
    BlendFunc blend;
    for (const PendingDraw& d : s.draws) {
        if (d.indexCount == 0) continue;
        const ProgramHandle& prog = s.shaders.get(d.key.program);
        if (prog.id != program) {
            glUseProgram(prog.id);
            program = prog.id;
            current_.stateChanges += 1;
        }
        const int p = static_cast<int>(d.key.program);
        if (!matrixSet[p]) {
            glUniformMatrix4fv(prog.mvp, 1, GL_FALSE, mvp);
            matrixSet[p] = true;
            current_.stateChanges += 1;
        }
        if (ShaderLibrary::usesTexture(d.key.program) && (!textureKnown || d.key.textureName != texture)) {
            glBindTexture(GL_TEXTURE_2D, d.key.textureName);
            texture = d.key.textureName;
            textureKnown = true;
            current_.stateChanges += 1;
        }
        if (!blendKnown || d.key.blend != blend) {
            glBlendFunc(d.key.blend.src, d.key.blend.dst);
            blend = d.key.blend;
            blendKnown = true;
            current_.stateChanges += 1;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(d.firstIndex * sizeof(uint16_t)));
        current_.drawCalls += 1;
    }
    s.vertices.clear();
    s.indices.clear();
    s.draws.clear();
}

}  // namespace eng
