// The renderer's three GLSL ES programs (texture times colour, colour only, alpha
// from the texture for glyphs), compiled and linked once per context with fixed
// attribute slots. Needs a current GL context; never draws.
#pragma once

#include <GLES2/gl2.h>

#include "engine/render/Renderer.h"

namespace eng {

struct ProgramHandle {
    GLuint id = 0;
    GLint mvp = -1;
    GLint texture = -1;
};

class ShaderLibrary {
public:
    static constexpr GLuint kPositionSlot = 0;
    static constexpr GLuint kColorSlot = 1;
    static constexpr GLuint kTexCoordSlot = 2;

    ~ShaderLibrary() { destroy(); }
    bool build();  // false, with the compiler's log line, when any program fails
    void destroy();
    const ProgramHandle& get(ShaderProgram p) const { return programs_[static_cast<int>(p)]; }
    static bool usesTexture(ShaderProgram p) { return p != ShaderProgram::Color; }
    // Points the three slots at Vertex fields in the bound array buffer, from its start.
    static void setVertexLayout();

private:
    ProgramHandle programs_[3];
};

}  // namespace eng
