// The renderer's GLSL ES programs and the vertex layout they read. Two kinds of
// fragment, texture times colour and alpha from the texture (glyphs), each in a
// variant per number of textures one draw call samples (1 up to maxSlots()): vertex
// i carries the slot of its texture, and the fragment picks that sampler with
// constant-index branches, so a sprite shows the same texel, filtered the same way,
// whichever slot its texture is in. The one-texture variants have no slot at all.
// Variants are built on first use, with fixed attribute slots. Needs a current GL
// context; never draws.
#pragma once

#include <GLES2/gl2.h>

#include "engine/render/Renderer.h"

namespace eng {

// What the renderer uploads: a submitted vertex plus the slot of its texture in
// its draw call (a whole number, exact in any float precision).
struct SlotVertex {
    Vertex vertex;
    float slot;
};

struct ProgramHandle {
    GLuint id = 0;
    GLint mvp = -1;
};

enum class FragmentKind { TextureColor, TextureAlpha };

class ShaderLibrary {
public:
    static constexpr GLuint kPositionSlot = 0;
    static constexpr GLuint kColorSlot = 1;
    static constexpr GLuint kTexCoordSlot = 2;
    static constexpr GLuint kTextureSlotSlot = 3;
    // Textures one draw call may sample, at most: what GL ES 2.0 promises every
    // fragment shader. More would save little on the drivers measured and cost
    // every fragment another comparison.
    static constexpr int kMaxSlots = 8;

    ShaderLibrary() = default;
    ~ShaderLibrary() { destroy(); }
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    // Builds the one-texture programs and the widest variant the driver allows;
    // false, with the compiler's log line, when a one-texture program fails. A wide
    // variant that fails only narrows maxSlots() to 1 (with a log line).
    bool build();
    void destroy();
    int maxSlots() const { return maxSlots_; }
    // The program for `kind` sampling `slots` textures (1..maxSlots()), built now if
    // it was not yet; id 0 when it cannot be built, which also narrows maxSlots()
    // below `slots`.
    const ProgramHandle& get(FragmentKind kind, int slots);
    // Points the attribute slots at SlotVertex fields in the bound array buffer, from its start.
    static void setVertexLayout();

private:
    bool buildVariant(FragmentKind kind, int slots);
    ProgramHandle programs_[2][kMaxSlots];
    bool failed_[2][kMaxSlots] = {};
    int maxSlots_ = 1;
};

}  // namespace eng
