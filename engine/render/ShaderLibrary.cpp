// Shader sources, made per fragment kind and slot count, and their compilation.
// Colours arrive premultiplied from the nodes, so every program only multiplies;
// blending is the renderer's business.
#include "engine/render/ShaderLibrary.h"

#include <cstddef>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {

// One-texture programs: the slot attribute is left out, so they cost what a
// single-texture renderer costs.
const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// For two or more slots: passes each vertex's slot on to the fragment shader. The varyings here
// must match in name and type those fragmentSource declares, or the program does not link.
const char* kSlotVertexSource = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_slot;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
varying mediump float v_slot;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
    v_slot = a_slot;
}
)";

// How the texel and the colour make the fragment, per kind.
const char* kCombine[2] = {"texel * v_color", "v_color * texel.a"};
// Indexed by FragmentKind like kCombine, so both arrays follow the enum's order.
const char* kKindNames[2] = {"texture-colour", "texture-alpha"};

std::string fragmentSource(FragmentKind kind, int slots) {
    std::string s = "varying lowp vec4 v_color;\nvarying mediump vec2 v_texCoord;\n";
    if (slots == 1) {
        s += "uniform sampler2D u_texture;\nvoid main() {\n    lowp vec4 texel = texture2D(u_texture, v_texCoord);\n";
    } else {
        // The slot is the same whole number at every vertex of a triangle, so its
        // interpolated value stays within a hair of it: halfway marks are safe.
        s += "varying mediump float v_slot;\nuniform sampler2D u_textures[" + std::to_string(slots) + "];\n";
        s += "lowp vec4 slotTexel() {\n";
        // Stops one short of the last slot, which needs no test and so guarantees that slotTexel
        // returns a value.
        for (int i = 0; i + 1 < slots; ++i)
            s += "    if (v_slot < " + std::to_string(i) + ".5) return texture2D(u_textures[" + std::to_string(i) +
                 "], v_texCoord);\n";
        s += "    return texture2D(u_textures[" + std::to_string(slots - 1) + "], v_texCoord);\n}\n";
        s += "void main() {\n    lowp vec4 texel = slotTexel();\n";
    }
    s += std::string("    gl_FragColor = ") + kCombine[static_cast<int>(kind)] + ";\n}\n";
    return s;
}

// Compile or link status of a shader or program; logs the driver's message on failure.
bool succeeded(GLuint object, bool isProgram, const char* programName) {
    GLint ok = 0;
    // Zeroed so that the log line prints an empty message if the driver writes none.
    char log[1024] = {0};
    if (isProgram) {
        glGetProgramiv(object, GL_LINK_STATUS, &ok);
        if (!ok) glGetProgramInfoLog(object, sizeof log, nullptr, log);
    } else {
        glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
        if (!ok) glGetShaderInfoLog(object, sizeof log, nullptr, log);
    }
    if (!ok) ENG_LOGE("Renderer", "program %s does not %s: %s", programName, isProgram ? "link" : "compile", log);
    return ok != 0;
}

// Returns 0 on failure with nothing left to delete; otherwise the caller owns the shader.
GLuint compile(GLenum type, const char* source, const char* programName) {
    GLuint shader = glCreateShader(type);
    if (!shader) return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    if (!succeeded(shader, false, programName)) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Requires the one-texture program of both kinds and fails without them. Wider programs are
// optional: only the widest TextureColor one is tried here, and get builds the rest on first use.
bool ShaderLibrary::build() {
    destroy();
    for (int k = 0; k < 2; ++k)
        if (!buildVariant(static_cast<FragmentKind>(k), 1)) {
            destroy();
            return false;
        }
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    // A driver with 4 units gives 4 slots if kMaxSlots is no smaller; one with more units than
    // kMaxSlots is capped there.
    const int wanted = units < kMaxSlots ? static_cast<int>(units) : kMaxSlots;
    maxSlots_ = 1;
    if (wanted > 1) {
        if (buildVariant(FragmentKind::TextureColor, wanted)) {
            maxSlots_ = wanted;
        } else {
            ENG_LOGW("Renderer", "the %d-texture program does not build; every texture gets its own draw call", wanted);
        }
    }
    return true;
}

// Returns the program, building it on first use, or an empty handle whose id is 0, which flush
// checks before drawing.
const ProgramHandle& ShaderLibrary::get(FragmentKind kind, int slots) {
    static const ProgramHandle none;
    const int k = static_cast<int>(kind);
    if (slots < 1 || slots > maxSlots_) return none;
    if (!programs_[k][slots - 1].id && !failed_[k][slots - 1] && !buildVariant(kind, slots)) {
        failed_[k][slots - 1] = true;
        // The limit is shared by both kinds: if 6 slots fail for one, the other is also held to 5,
        // and later requests for 6 or more get the empty handle.
        maxSlots_ = slots - 1;
        ENG_LOGW("Renderer", "the %d-texture program does not build; draw calls sample at most %d from now on", slots,
                 maxSlots_);
    }
    return programs_[k][slots - 1];
}

// Fills the table entry only once the program has linked, so a failed build leaves it as it was.
bool ShaderLibrary::buildVariant(FragmentKind kind, int slots) {
    const int k = static_cast<int>(kind);
    const std::string name = std::string(kKindNames[k]) + "-" + std::to_string(slots);
    const std::string fragment = fragmentSource(kind, slots);
    GLuint vs = compile(GL_VERTEX_SHADER, slots == 1 ? kVertexSource : kSlotVertexSource, name.c_str());
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment.c_str(), name.c_str());
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    // Locations take effect at link time, so they are bound before it. Every program uses the same
    // ones, which lets a single setVertexLayout call serve a whole flush.
    glBindAttribLocation(prog, kPositionSlot, "a_position");
    glBindAttribLocation(prog, kColorSlot, "a_color");
    glBindAttribLocation(prog, kTexCoordSlot, "a_texCoord");
    if (slots > 1) glBindAttribLocation(prog, kTextureSlotSlot, "a_slot");
    glLinkProgram(prog);
    // Shaders still attached are only marked for deletion and live until the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!succeeded(prog, true, name.c_str())) {
        glDeleteProgram(prog);
        return false;
    }
    ProgramHandle& handle = programs_[k][slots - 1];
    handle.id = prog;
    handle.mvp = glGetUniformLocation(prog, "u_mvp");
    // Sampler i reads texture unit i, for good.
    GLint units[kMaxSlots];
    for (int i = 0; i < kMaxSlots; ++i) units[i] = i;
    // get may build a program in the middle of a flush, which keeps its own record of the program
    // in use. Restoring the previous one keeps that record true.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(prog);
    // Sets the program in use, hence the glUseProgram before it; only the first `slots` entries
    // are read.
    glUniform1iv(glGetUniformLocation(prog, slots == 1 ? "u_texture" : "u_textures"), slots, units);
    glUseProgram(static_cast<GLuint>(previous));
    return true;
}

// With the vertex at offset 0, offsets within Vertex are also offsets within SlotVertex, as
// setVertexLayout needs.
static_assert(offsetof(SlotVertex, vertex) == 0, "the slot follows the submitted vertex");

// The pointers are byte offsets into the buffer bound to GL_ARRAY_BUFFER at the time of the call,
// so flush binds its vertex buffer first.
void ShaderLibrary::setVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(SlotVertex));
    glEnableVertexAttribArray(kPositionSlot);
    glVertexAttribPointer(kPositionSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(kColorSlot);
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(kTexCoordSlot);
    glVertexAttribPointer(kTexCoordSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Enabled even when one-texture programs draw; they have no such attribute and ignore it.
    glEnableVertexAttribArray(kTextureSlotSlot);
    glVertexAttribPointer(kTextureSlotSlot, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SlotVertex, slot)));
}

// Needs the GL context current if programs exist. It also forgets failed builds, so the next build
// starts afresh.
void ShaderLibrary::destroy() {
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < kMaxSlots; ++i) {
            if (programs_[k][i].id) glDeleteProgram(programs_[k][i].id);
            programs_[k][i] = ProgramHandle();
            failed_[k][i] = false;
        }
    maxSlots_ = 1;
}

}  // namespace eng
