// Test helper: one headless GL ES 2.0 context per test binary (made on first use and
// kept current), plus small builders for solid pictures and quads. Tests that need GL
// derive their fixture from GLTest, which skips nothing: no context is a failure.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace eng::test {

inline GLContext* sharedGLContext() {
    static std::unique_ptr<GLContext> ctx = GLContext::createHeadless(128, 128);
    if (ctx) ctx->makeCurrent();
    return ctx.get();
}

inline Image solidImage(int w, int h, Color4B c) {
    Image img(w, h);
    for (size_t i = 0; i < img.data().size(); i += 4) {
        img.data()[i] = c.r;
        img.data()[i + 1] = c.g;
        img.data()[i + 2] = c.b;
        img.data()[i + 3] = c.a;
    }
    return img;
}

// An axis-aligned quad over `r` showing the whole texture, picture top at the top.
inline Quad quadFor(const Rect& r, Color4B c = Color4B(255, 255, 255, 255)) {
    Quad q;
    q.bl = {r.minX(), r.minY(), c, 0, 1};
    q.br = {r.maxX(), r.minY(), c, 1, 1};
    q.tl = {r.minX(), r.maxY(), c, 0, 0};
    q.tr = {r.maxX(), r.maxY(), c, 1, 0};
    return q;
}

class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(sharedGLContext(), nullptr) << "no headless GL ES 2.0 context (EGL_PLATFORM=surfaceless?)";
    }
};

// A GL test with an initialised renderer showing world (0,0)-(128,128) in 128x128 pixels.
class RendererTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_TRUE(renderer.init());
        renderer.beginFrame(Rect(0, 0, 128, 128), Rect(0, 0, 128, 128));
        renderer.clear(Color4F(0, 0, 0, 0));
    }
    // Pixel at world point (x, y) of the default target, in a 128-high viewport.
    Color4B pixelAtWorld(int x, int y) {
        Image img = renderer.readPixels(x, 127 - y, 1, 1);
        if (img.empty()) return Color4B(1, 2, 3, 4);
        const uint8_t* p = img.pixel(0, 0);
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    Renderer renderer;
};

}  // namespace eng::test
