// Internal state shared by the renderer's source files: the draw calls waiting for
// the next flush, the vertex and index staging buffers they index into, and the stack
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

struct BatchKey {
    Texture2D* texture = nullptr;
    GLuint textureName = 0;
    BlendFunc blend;
    ShaderProgram program = ShaderProgram::TextureColor;
    bool operator==(const BatchKey& o) const {
        return texture == o.texture && textureName == o.textureName && blend == o.blend && program == o.program;
    }
};

// One draw call waiting for the flush: a run of the staged indices and its key.
struct PendingDraw {
    BatchKey key;
    RefPtr<Texture2D> texture;  // kept alive until drawn
    size_t firstIndex = 0;
    size_t indexCount = 0;
};

struct Renderer::Impl {
    // Indices are 16-bit and count from the start of the staged vertices, so one
    // flush uploads at most this many vertices.
    static constexpr size_t kMaxBatchVertices = 65532;

    bool ready = false;
    ShaderLibrary shaders;
    GLuint vertexBuffer = 0, indexBuffer = 0, whiteTexture = 0;

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<PendingDraw> draws;  // in submission order, each a different key from the one before

    RenderTarget base;
    std::vector<RenderTarget> pushed;
    RenderTarget& current() { return pushed.empty() ? base : pushed.back(); }

    BatchKey keyFor(Texture2D* texture, BlendFunc blend, ShaderProgram program) const;
    // The draw call a submission with `key` goes into: the last one when the key is
    // the same, else a new one.
    PendingDraw& drawFor(const BatchKey& key);
    void applyTarget(RenderTarget& t);
    void applyScissor(const RenderTarget& t);
    void releaseTarget(RenderTarget& t);
};

}  // namespace eng
