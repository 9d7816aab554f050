// The GL ES 2.0 renderer. Nodes transform their vertices to world (design-point)
// coordinates on the CPU and hand them here; consecutive submissions with the same
// blend function and program are merged into one draw call, which samples up to
// eight textures at once (each vertex names its texture's slot, so every sprite
// keeps its own texture and filtering), and the draw calls wait until a flush,
// which uploads all their vertices at once. Scissor rectangles and render targets
// nest. Counts draw calls, texture binds and GL state changes so tests and
// benchmarks can check the batching.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace eng {

class Texture2D;
class Image;
class Framebuffer;

struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    static constexpr BlendFunc premultiplied() { return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc straight() { return {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {GL_SRC_ALPHA, GL_ONE}; }
    static constexpr BlendFunc disabled() { return {GL_ONE, GL_ZERO}; }
};

// One vertex in world coordinates; colour is premultiplied by the caller when the
// texture is premultiplied.
struct Vertex {
    float x, y;
    Color4B color;
    float u, v;
};

// Corners of a quad: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

enum class ShaderProgram {
    TextureColor,  // texture * vertex colour
    Color,         // vertex colour only (texture ignored; drawn as the white texture, so it joins textured batches)
    TextureAlpha,  // alpha from the texture's alpha, colour from the vertex (glyphs)
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL context. False (with a log line) when shaders fail to build.
    bool init();
    // Batches as a software rasterizer or a GPU would want it, whatever init found
    // the driver to be (how big a sprite must be to get a draw call of its own), so
    // a benchmark on a software driver can show the batching a phone gets.
    void setBatchingForSoftware(bool software);

    // Starts a frame on the default framebuffer. `viewport` is in framebuffer pixels;
    // `worldRect` is the part of the design space shown in that viewport.
    void beginFrame(const Rect& viewportPixels, const Rect& worldRect);
    // Draws what is batched and hands the frame to the driver (glFlush), so frames
    // that are never swapped, as off-screen ones, are still drawn and let go of.
    // Stats for the frame are then final.
    void endFrame();
    void clear(const Color4F& color);
    // With false, frames on the screen are batched, counted and flushed as ever but
    // never rasterized, and the screen cannot be read back; render targets draw as
    // ever. For runs that only play (a test of rules, never of pixels), where
    // rasterizing the software driver's screen is most of the time spent.
    void setScreenDrawn(bool drawn);
    bool screenDrawn() const;

    void drawQuads(const Quad* quads, int count, Texture2D* texture, BlendFunc blend,
                   ShaderProgram program = ShaderProgram::TextureColor);
    void drawTriangles(const Vertex* vertices, int vertexCount, const uint16_t* indices, int indexCount,
                       Texture2D* texture, BlendFunc blend, ShaderProgram program = ShaderProgram::TextureColor);
    // Draws every submission still waiting: one upload of their vertices and indices,
    // then their draw calls. Scissors, targets, clears and read-backs flush first.
    void flush();
    // Flushes the renderer that holds submissions, if any. Texture2D calls it before
    // a texture's pixels or sampling change, so earlier submissions show it as it was.
    static void flushPending();

    // World-space rectangles; a nested scissor is the intersection with the outer one.
    void pushScissor(const Rect& worldRect);
    void popScissor();
    bool scissorActive() const;

    // Draws into `target` (its whole size) showing `worldRect`; restores on pop.
    // The texture's first row is the top of `worldRect`, as in a loaded picture, so it
    // is drawn back with the same texture coordinates. The scissor starts off inside.
    void pushRenderTarget(Texture2D* target, const Rect& worldRect);
    // The same into a framebuffer kept by the caller, which must outlive the push.
    void pushRenderTarget(const Framebuffer& target, const Rect& worldRect);
    void popRenderTarget();

    // Pixels of the current target, rows top to bottom, not premultiplied back.
    // (x, y) count in pixels from the top-left of the current viewport; a rectangle
    // outside it gives an empty Image and a log line.
    Image readPixels(int x, int y, int width, int height);

    struct Stats {
        int drawCalls = 0;
        int vertices = 0;
        int quads = 0;
        // GL state set for the draw calls: program, matrix, each texture bound, blend
        // function and the vertex layout, each counted only when it changed.
        int stateChanges = 0;
        int bufferUploads = 0;  // glBufferData calls, two per flush that draws
        int textureBinds = 0;   // glBindTexture calls of the draw calls (also in stateChanges)
    };
    const Stats& lastFrameStats() const { return lastFrame_; }
    const Stats& currentStats() const { return current_; }
    // Nanoseconds spent in GL since the renderer was made: flushes, clears, target and
    // scissor changes, read-backs and the frame's start and end (a software driver
    // waits in any of them for drawing still under way). Never reset, so callers time
    // a phase by difference. Only the submissions themselves (drawQuads, drawTriangles)
    // are left out: they only stage vertices.
    int64_t submitNanos() const { return submitNanos_; }

private:
    struct Impl;
    // Makes this the renderer that holds submissions, flushing any other one first.
    void holdSubmissions();
    std::unique_ptr<Impl> impl_;  // Impl is complete in Renderer.cpp, where the destructor is
    Stats current_, lastFrame_;
    int64_t submitNanos_ = 0;
    int submitDepth_ = 0;  // GL spans open, so that nested ones count once
};

}  // namespace eng
