// Internal state shared by the renderer's source files: the draw calls waiting for
// the next flush (each with its blend, fragment and up to ShaderLibrary::kMaxSlots
// textures), the vertex and index staging buffers they index into, and the stack
// of targets (each with its own projection and scissor stack). Only Renderer*.cpp
// include it; nothing here calls GL.
#pragma once

#include <GLES2/gl2.h>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture2D.h"
#include "engine/render/ViewProjection.h"

namespace eng {

// One place drawing goes to: the default framebuffer or a texture.
struct RenderTarget {
    GLuint framebuffer = 0;
    bool ownsFramebuffer = false;
    bool discard = false;  // a target that could not be bound: drawing is dropped
    RefPtr<Texture2D> texture;
    ViewProjection view;
    std::vector<Rect> scissors;  // world rectangles, each already cut by the outer one
};

// One draw call waiting for the flush: a run of the staged indices, the blend and
// fragment it is drawn with, and the textures its vertices' slots name, in slot
// order (an untextured submission names the white texture).
struct PendingDraw {
    BlendFunc blend;
    FragmentKind fragment = FragmentKind::TextureColor;
    int slotCount = 0;
    bool wide = false;  // holds a submission too big to share its draw call with other textures
    GLuint textureNames[ShaderLibrary::kMaxSlots] = {};
    RefPtr<Texture2D> textures[ShaderLibrary::kMaxSlots];  // kept alive until drawn
    size_t firstIndex = 0;
    size_t indexCount = 0;
};

// Where a submission goes: the draw call and the slot of its texture there.
struct Placement {
    PendingDraw* draw = nullptr;
    float slot = 0;
};

struct Renderer::Impl {
    // Indices are 16-bit and count from the start of the staged vertices, so one
    // flush uploads at most this many vertices.
    static constexpr size_t kMaxBatchVertices = 65532;
    // A submission covering more pixels than this is drawn with its texture alone
    // (and what shares that texture): a draw call of n textures makes each of its
    // pixels pick among n. A GPU branches on the slot a sprite at a time, almost for
    // free, so only a screenful is kept apart; a software rasterizer pays n texture
    // lookups for every pixel, so there a sprite bigger than 64 x 64 costs more
    // than the draw call it saves (measured on the home page).
    static constexpr float kWidePixelsOnGPU = 256.0f * 256.0f;
    static constexpr float kWidePixelsInSoftware = 64.0f * 64.0f;
    float widePixels = kWidePixelsOnGPU;

    bool ready = false;
    // False: draw calls into the screen are counted but not rasterized (targets still are).
    bool screenDrawn = true;
    bool rasterizes() const { return screenDrawn || !pushed.empty(); }
    ShaderLibrary shaders;
    GLuint vertexBuffer = 0, indexBuffer = 0, whiteTexture = 0;

    std::vector<SlotVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<PendingDraw> draws;  // in submission order

    RenderTarget base;
    std::vector<RenderTarget> pushed;
    RenderTarget& current() { return pushed.empty() ? base : pushed.back(); }

    // The last draw call when it has the same blend and fragment and holds the
    // texture or has a slot free for it, neither it nor the submission being wide
    // (unless both are of that one texture); else a new draw call.
    Placement placeFor(Texture2D* texture, BlendFunc blend, ShaderProgram program, bool wide);
    // Whether `worldArea` square design points cover more than widePixels on the current target.
    bool isWide(float worldArea);
    void applyTarget(RenderTarget& t);
    void applyScissor(const RenderTarget& t);
    void releaseTarget(RenderTarget& t);
    // Pushes and binds a target drawing into `framebuffer` (0: one that drops what is
    // drawn); `owned` framebuffers are deleted when the target is popped.
    void pushTarget(Texture2D* target, GLuint framebuffer, bool owned, const Rect& worldRect);
};

}  // namespace eng
