// Renderer: the flush. The staged vertices and indices of every pending draw call go
// up in one upload, the vertex layout is set once, and then each draw call sets only
// the program, matrix, texture units and blend function that differ from the one
// before (on a software rasterizer a texture change costs more than the draw itself).
// Nothing outside the flush runs between its draw calls, so what it bound is known.
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Stopwatch.h"
#include "engine/render/RendererState.h"

namespace eng {
namespace {

// The renderer whose submissions are waiting, if any: GL is used from one thread.
Renderer* g_holder = nullptr;

// Fragment kinds times slot counts: more programs than one flush can switch to.
constexpr int kMaxProgramsPerFlush = 2 * ShaderLibrary::kMaxSlots;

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
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(SlotVertex)), s.vertices.data(),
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

    float mvp[16];
    s.current().view.matrix(mvp);
    GLuint withMatrix[kMaxProgramsPerFlush];  // programs given this flush's matrix
    int withMatrixCount = 0;
    GLuint program = 0;
    // Texture2D binds textures as it makes them, so no unit's texture is known
    // at the start; each unit is bound again only when its texture differs.
    GLuint bound[ShaderLibrary::kMaxSlots] = {};
    bool boundKnown[ShaderLibrary::kMaxSlots] = {};
    int activeUnit = -1;
    bool blendKnown = false;
    BlendFunc blend;
    const bool drawn = s.rasterizes();
    for (const PendingDraw& d : s.draws) {
        if (d.indexCount == 0) continue;
        const ProgramHandle& prog = s.shaders.get(d.fragment, d.slotCount);
        if (!prog.id) {
            ENG_LOGW("Renderer", "no program for %d textures; %zu indices not drawn", d.slotCount, d.indexCount);
            continue;
        }
        if (prog.id != program) {
            glUseProgram(prog.id);
            program = prog.id;
            current_.stateChanges += 1;
        }
        bool hasMatrix = false;
        for (int i = 0; i < withMatrixCount; ++i) hasMatrix = hasMatrix || withMatrix[i] == prog.id;
        if (!hasMatrix) {
            glUniformMatrix4fv(prog.mvp, 1, GL_FALSE, mvp);
            if (withMatrixCount < kMaxProgramsPerFlush) withMatrix[withMatrixCount++] = prog.id;
            current_.stateChanges += 1;
        }
        for (int unit = 0; unit < d.slotCount; ++unit) {
            if (boundKnown[unit] && bound[unit] == d.textureNames[unit]) continue;
            if (activeUnit != unit) {
                glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
                activeUnit = unit;
            }
            glBindTexture(GL_TEXTURE_2D, d.textureNames[unit]);
            bound[unit] = d.textureNames[unit];
            boundKnown[unit] = true;
            current_.textureBinds += 1;
            current_.stateChanges += 1;
        }
        if (!blendKnown || d.blend != blend) {
            glBlendFunc(d.blend.src, d.blend.dst);
            blend = d.blend;
            blendKnown = true;
            current_.stateChanges += 1;
        }
        if (drawn) {
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(d.firstIndex * sizeof(uint16_t)));
        }
        current_.drawCalls += 1;
    }
    // Texture2D binds on whatever unit is active: keep that unit 0, which every
    // flush binds again before it samples.
    if (activeUnit > 0) glActiveTexture(GL_TEXTURE0);
    s.vertices.clear();
    s.indices.clear();
    s.draws.clear();
}

}  // namespace eng
