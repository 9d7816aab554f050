// The GL calls that decide a draw call's state, counted and passed on to the driver
// (found with dlsym(RTLD_NEXT), so the driver's own functions still do the work).
// Texture units are followed separately, so a batcher that binds several textures
// for one draw call has each of them counted as a state of its own.
#include "bench/budgets/GlStateTally.h"

#include <dlfcn.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <map>
#include <set>
#include <tuple>

namespace {

constexpr int kUnits = 8;

struct Bound {
    GLuint framebuffer = 0;
    GLuint program = 0;
    GLenum blendSrc = GL_ONE, blendDst = GL_ZERO;
    int unit = 0;
    GLuint textures[kUnits] = {};
    bool unitUsed[kUnits] = {true};  // units bound since the tally restarted
};

using StateKey = std::tuple<GLuint, GLuint, GLenum, GLenum, GLuint>;

Bound g_bound;
std::set<StateKey> g_states;
int g_drawCalls = 0;
bool g_logging = false;
std::vector<budgets::GlDraw> g_log;

template <typename Fn>
Fn driver(const char* name) {
    void* fn = dlsym(RTLD_NEXT, name);
    if (!fn) std::fprintf(stderr, "GlStateTally: the driver has no %s\n", name);
    return reinterpret_cast<Fn>(fn);
}

// Whether `program` has a sampler; a program that samples nothing draws the same
// whatever texture happens to be bound.
bool samplesTextures(GLuint program) {
    static std::map<GLuint, bool> known;
    auto it = known.find(program);
    if (it != known.end()) return it->second;
    GLint uniforms = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    bool samples = false;
    for (GLint i = 0; i < uniforms && !samples; ++i) {
        GLchar name[64];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
        samples = type == GL_SAMPLER_2D;
    }
    return known[program] = samples;
}

void noteDraw(int count) {
    ++g_drawCalls;
    if (g_logging)
        g_log.push_back({g_bound.framebuffer, g_bound.program, g_bound.blendSrc, g_bound.blendDst,
                         g_bound.textures[g_bound.unit], count});
    if (!samplesTextures(g_bound.program)) {
        g_states.emplace(g_bound.framebuffer, g_bound.program, g_bound.blendSrc, g_bound.blendDst, 0);
        return;
    }
    for (int u = 0; u < kUnits; ++u)
        if (g_bound.unitUsed[u])
            g_states.emplace(g_bound.framebuffer, g_bound.program, g_bound.blendSrc, g_bound.blendDst,
                             g_bound.textures[u]);
}

}  // namespace

namespace budgets {

void restartGlTally() {
    g_states.clear();
    g_drawCalls = 0;
    g_log.clear();
    for (int u = 0; u < kUnits; ++u) g_bound.unitUsed[u] = (u == g_bound.unit);
}

GlTally currentGlTally() { return {g_drawCalls, static_cast<int>(g_states.size())}; }

void setGlDrawLogging(bool on) { g_logging = on; }
const std::vector<GlDraw>& glDrawLog() { return g_log; }

}  // namespace budgets

extern "C" {

GL_APICALL void GL_APIENTRY glBindFramebuffer(GLenum target, GLuint framebuffer) {
    static auto real = driver<void (*)(GLenum, GLuint)>("glBindFramebuffer");
    g_bound.framebuffer = framebuffer;
    if (real) real(target, framebuffer);
}

GL_APICALL void GL_APIENTRY glUseProgram(GLuint program) {
    static auto real = driver<void (*)(GLuint)>("glUseProgram");
    g_bound.program = program;
    if (real) real(program);
}

GL_APICALL void GL_APIENTRY glBlendFunc(GLenum src, GLenum dst) {
    static auto real = driver<void (*)(GLenum, GLenum)>("glBlendFunc");
    g_bound.blendSrc = src;
    g_bound.blendDst = dst;
    if (real) real(src, dst);
}

GL_APICALL void GL_APIENTRY glActiveTexture(GLenum unit) {
    static auto real = driver<void (*)(GLenum)>("glActiveTexture");
    const int u = static_cast<int>(unit) - GL_TEXTURE0;
    if (u >= 0 && u < kUnits) g_bound.unit = u;
    if (real) real(unit);
}

GL_APICALL void GL_APIENTRY glBindTexture(GLenum target, GLuint texture) {
    static auto real = driver<void (*)(GLenum, GLuint)>("glBindTexture");
    if (target == GL_TEXTURE_2D) {
        g_bound.textures[g_bound.unit] = texture;
        g_bound.unitUsed[g_bound.unit] = true;
    }
    if (real) real(target, texture);
}

GL_APICALL void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static auto real = driver<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    noteDraw(count);
    if (real) real(mode, count, type, indices);
}

GL_APICALL void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static auto real = driver<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    noteDraw(count);
    if (real) real(mode, first, count);
}

}  // extern "C"
