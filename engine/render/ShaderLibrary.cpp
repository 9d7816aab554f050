// Shader sources and their compilation. Colours arrive premultiplied from the nodes,
// so every program only multiplies; blending is the renderer's business.
#include "engine/render/ShaderLibrary.h"

#include <cstddef>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {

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

const char* kFragmentSources[3] = {
    // TextureColor
    R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)",
    // Color
    R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() { gl_FragColor = v_color; }
)",
    // TextureAlpha
    R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord).a; }
)",
};

const char* kProgramNames[3] = {"texture-colour", "colour", "texture-alpha"};

// Compile or link status of a shader or program; logs the driver's message on failure.
bool succeeded(GLuint object, bool isProgram, const char* programName) {
    GLint ok = 0;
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

bool ShaderLibrary::build() {
    destroy();
    for (int i = 0; i < 3; ++i) {
        GLuint vs = compile(GL_VERTEX_SHADER, kVertexSource, kProgramNames[i]);
        GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentSources[i], kProgramNames[i]);
        if (!vs || !fs) {
            if (vs) glDeleteShader(vs);
            if (fs) glDeleteShader(fs);
            destroy();
            return false;
        }
        GLuint prog = glCreateProgram();
        glAttachShader(prog, vs);
        glAttachShader(prog, fs);
        glBindAttribLocation(prog, kPositionSlot, "a_position");
        glBindAttribLocation(prog, kColorSlot, "a_color");
        glBindAttribLocation(prog, kTexCoordSlot, "a_texCoord");
        glLinkProgram(prog);
        glDeleteShader(vs);
        glDeleteShader(fs);
        if (!succeeded(prog, true, kProgramNames[i])) {
            glDeleteProgram(prog);
            destroy();
            return false;
        }
        programs_[i].id = prog;
        programs_[i].mvp = glGetUniformLocation(prog, "u_mvp");
        programs_[i].texture = glGetUniformLocation(prog, "u_texture");
        glUseProgram(prog);
        if (programs_[i].texture >= 0) glUniform1i(programs_[i].texture, 0);
    }
    return true;
}

void ShaderLibrary::setVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPositionSlot);
    glVertexAttribPointer(kPositionSlot, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(kColorSlot);
    glVertexAttribPointer(kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(kTexCoordSlot);
    glVertexAttribPointer(kTexCoordSlot, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
}

void ShaderLibrary::destroy() {
    for (auto& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        p = ProgramHandle();
    }
}

}  // namespace eng
