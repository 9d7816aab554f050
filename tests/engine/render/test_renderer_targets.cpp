// Nested scissor rectangles and nested render targets: what is clipped, what lands
// in the texture, and that popping restores the outer target and projection.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/GLTestSupport.h"
#include "tests/harness/LogCapture.h"

namespace eng {
namespace {

// Pushes and pops scissor rectangles and render targets around solid fills, then probes the screen
// or reads a texture back to see where the colour landed. Fills are queued, and several tests pop
// the state before they flush, so a queued fill has to keep the scissor and target it was
// submitted under. Pushes and pops are paired in stack order, with the unmatched and the null
// cases tested for their log lines. Screen probes count y from the bottom, while images read back
// have their top row first.
class RendererTargets : public test::RendererTest {
protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
    // The default rect runs from -1000 to 2000 on both axes, far beyond the projections used here,
    // so only the scissor or the target's edge limits it. Blending is off, so the fill replaces
    // what was there. It does not flush; the caller does that when the result is needed.
    void fillAll(Color4B c, const Rect& r = Rect(-1000, -1000, 3000, 3000)) {
        Quad q = test::quadFor(r, c);
        renderer.drawQuads(&q, 1, nullptr, BlendFunc::disabled(), ShaderProgram::Color);
    }
    // Row 0 is the top of the image, the opposite of pixelAtWorld.
    static Color4B at(const Image& img, int x, int y) {
        const uint8_t* p = img.pixel(x, y);
        return Color4B(p[0], p[1], p[2], p[3]);
    }
};

// With alpha at 255 or 0 these colours are the same straight or premultiplied, so they can be
// compared exactly with framebuffer and texture contents.
const Color4B kRed(255, 0, 0, 255), kClear(0, 0, 0, 0), kGreen(0, 255, 0, 255);

TEST_F(RendererTargets, NestedScissorIsTheIntersection) {
    renderer.pushScissor(Rect(10, 10, 60, 60));
    renderer.pushScissor(Rect(40, 40, 60, 60));  // inner box: (40,40)-(70,70)
    EXPECT_TRUE(renderer.scissorActive());
    fillAll(kRed);
    renderer.popScissor();
    renderer.popScissor();
    EXPECT_FALSE(renderer.scissorActive());
    renderer.flush();
    struct Probe {
        int x, y;
        Color4B expected;
    } probes[] = {
        {41, 41, kRed},   {69, 69, kRed}, {55, 55, kRed}, {35, 55, kClear},  // inside the outer box only
        {75, 55, kClear},                                                    // inside the inner box only
        {55, 5, kClear},  {5, 5, kClear},
    };
    for (auto& p : probes) EXPECT_EQ(pixelAtWorld(p.x, p.y), p.expected) << p.x << "," << p.y;
}

// The probe at (50, 100) lies outside the popped 32x32 box but inside the outer one, and (80, 100)
// is past the outer edge at x 64.
TEST_F(RendererTargets, PoppingAScissorRestoresTheOuterOne) {
    renderer.pushScissor(Rect(0, 0, 64, 128));
    renderer.pushScissor(Rect(0, 0, 32, 32));
    renderer.popScissor();
    fillAll(kGreen);  // drawn under the outer scissor only
    renderer.popScissor();
    renderer.flush();
    EXPECT_EQ(pixelAtWorld(50, 100), kGreen);
    EXPECT_EQ(pixelAtWorld(80, 100), kClear);
}

// The two boxes share no pixel. The empty intersection must clip everything and not be taken for
// having no scissor, nor may the inner box replace the outer one.
TEST_F(RendererTargets, DisjointNestedScissorClipsEverything) {
    renderer.pushScissor(Rect(0, 0, 20, 20));
    renderer.pushScissor(Rect(100, 100, 20, 20));
    fillAll(kRed);
    renderer.popScissor();
    renderer.popScissor();
    renderer.flush();
    EXPECT_EQ(pixelAtWorld(5, 5), kClear);
    EXPECT_EQ(pixelAtWorld(110, 110), kClear);
}

TEST_F(RendererTargets, ScissorFollowsTheWorldToPixelScale) {
    renderer.beginFrame(Rect(0, 0, 128, 128), Rect(0, 0, 64, 64));  // 2 pixels a point
    renderer.clear(Color4F(0, 0, 0, 0));
    // Given in points: 16 points at 2 pixels each put the edge at pixel 32, between the two
    // probes.
    renderer.pushScissor(Rect(0, 0, 16, 16));
    fillAll(kRed);
    renderer.popScissor();
    renderer.flush();
    EXPECT_EQ(pixelAtWorld(30, 30), kRed);  // pixel 30 = point 15: inside
    EXPECT_EQ(pixelAtWorld(34, 34), kClear);
}

TEST_F(RendererTargets, UnbalancedPopsAreLoggedNoOps) {
    test::LogCapture log;
    renderer.popScissor();
    renderer.popRenderTarget();
    EXPECT_EQ(log.count("Renderer", {"popScissor without a matching push"}), 1);
    EXPECT_EQ(log.count("Renderer", {"popRenderTarget without a matching push"}), 1);
    // After both stray pops an ordinary fill must still reach the screen unclipped.
    fillAll(kGreen);
    renderer.flush();
    EXPECT_EQ(pixelAtWorld(64, 64), kGreen);
}

TEST_F(RendererTargets, RenderTargetReceivesDrawingThenDefaultTargetIsRestored) {
    RefPtr<Texture2D> target = Texture2D::createEmpty(32, 16);
    ASSERT_TRUE(target);
    fillAll(kGreen);
    renderer.pushScissor(Rect(0, 0, 64, 64));
    renderer.pushRenderTarget(target.get(), Rect(0, 0, 32, 16));
    EXPECT_FALSE(renderer.scissorActive());  // a target starts unclipped
    renderer.clear(Color4F(0, 0, 0, 0));
    fillAll(kRed, Rect(0, 8, 16, 8));  // the top-left quarter of the target
    Image inside = renderer.readPixels(0, 0, 32, 16);
    renderer.popRenderTarget();
    EXPECT_TRUE(renderer.scissorActive());
    fillAll(Color4B(0, 0, 255, 255));  // under the restored scissor, on the screen
    renderer.popScissor();
    renderer.flush();

    Image tex = target->readImage();
    ASSERT_EQ(tex.width(), 32);
    ASSERT_EQ(tex.height(), 16);
    EXPECT_EQ(at(tex, 2, 2), kRed);  // first row of the texture is the top
    EXPECT_EQ(at(tex, 20, 2), kClear);
    EXPECT_EQ(at(tex, 2, 12), kClear);
    EXPECT_EQ(tex.data(), inside.data());  // readPixels on a target reads the same way

    EXPECT_EQ(pixelAtWorld(30, 30), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixelAtWorld(100, 100), kGreen);  // outside the restored scissor
}

TEST_F(RendererTargets, NestedTargetsRestoreTheOuterTarget) {
    RefPtr<Texture2D> outer = Texture2D::createEmpty(16, 16);
    RefPtr<Texture2D> inner = Texture2D::createEmpty(8, 8);
    renderer.pushRenderTarget(outer.get(), Rect(0, 0, 16, 16));
    fillAll(kRed, Rect(0, 0, 8, 16));  // left half of the outer target
    renderer.pushRenderTarget(inner.get(), Rect(0, 0, 8, 8));
    fillAll(kGreen);
    renderer.popRenderTarget();
    // The world rect (8,0)-(16,16) reaches the right half only if the pop brings back the outer
    // target's projection as well as the target.
    fillAll(Color4B(0, 0, 255, 255), Rect(8, 0, 8, 16));  // right half, after the inner pop
    renderer.popRenderTarget();
    renderer.flush();
    Image o = outer->readImage(), i = inner->readImage();
    EXPECT_EQ(at(o, 2, 8), kRed);
    EXPECT_EQ(at(o, 12, 8), Color4B(0, 0, 255, 255));
    EXPECT_EQ(at(i, 4, 4), kGreen);
    EXPECT_EQ(pixelAtWorld(64, 64), kClear);  // the screen got none of it
}

// The target is not cleared first: its lower half stays transparent from createEmpty, and blending
// it premultiplied leaves the screen clear there. The queued red fill must reach the texture
// before the later quad samples it.
TEST_F(RendererTargets, DrawingIntoATargetThenShowingItAsATexture) {
    RefPtr<Texture2D> target = Texture2D::createEmpty(16, 16);
    renderer.pushRenderTarget(target.get(), Rect(0, 0, 16, 16));
    fillAll(kRed, Rect(0, 8, 16, 8));  // top half red
    renderer.popRenderTarget();
    Quad q = test::quadFor(Rect(0, 0, 128, 128));
    renderer.drawQuads(&q, 1, target.get(), BlendFunc::premultiplied());
    renderer.flush();
    EXPECT_EQ(pixelAtWorld(64, 100), kRed);
    EXPECT_EQ(pixelAtWorld(64, 20), kClear);
}

// A push with a null texture still counts as a push. The fill after it is dropped instead of
// falling through to the screen, and the pop finds its match, so callers can keep their pairs
// balanced when a texture is lacking.
TEST_F(RendererTargets, NullTargetIsLoggedAndItsDrawingDropped) {
    test::LogCapture log;
    renderer.pushRenderTarget(nullptr, Rect(0, 0, 10, 10));
    EXPECT_EQ(log.count("Renderer", {"no texture to draw into"}), 1);
    fillAll(kRed);
    renderer.popRenderTarget();
    EXPECT_EQ(log.count("Renderer", {"without a matching push"}), 0);
    renderer.flush();
    EXPECT_EQ(pixelAtWorld(64, 64), kClear);
}

TEST_F(RendererTargets, ReadPixelsOutsideTheViewportIsRefused) {
    test::LogCapture log;
    // Columns 120 to 135 pass the right edge at 128. The read is refused as a whole, with no
    // partial picture.
    EXPECT_TRUE(renderer.readPixels(120, 0, 16, 4).empty());
    EXPECT_EQ(log.count("Renderer", {"outside the 128x128 viewport"}), 1);
}

// A screen left undrawn keeps its pixels while its draws are still counted, and a
// render target pushed meanwhile draws as ever; the screen cannot be read until it
// is drawn again.
TEST_F(RendererTargets, AnUndrawnScreenKeepsItsPixelsWhileTargetsStillDraw) {
    fillAll(kGreen);
    renderer.endFrame();
    renderer.setScreenDrawn(false);
    RefPtr<Texture2D> target = Texture2D::createEmpty(16, 16);
    ASSERT_TRUE(target);

    renderer.beginFrame(Rect(0, 0, 128, 128), Rect(0, 0, 128, 128));
    renderer.clear(Color4F(0, 0, 1, 1));
    fillAll(kRed);
    renderer.pushRenderTarget(target.get(), Rect(0, 0, 16, 16));
    renderer.clear(Color4F(0, 0, 0, 0));
    fillAll(kRed, Rect(0, 0, 8, 16));
    renderer.popRenderTarget();
    fillAll(kRed);
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 3) << "undrawn draws are counted all the same";
    {
        test::LogCapture log;
        EXPECT_TRUE(renderer.readPixels(0, 0, 4, 4).empty());
        EXPECT_EQ(log.count("Renderer", {"not drawn"}), 1);
    }
    Image tex = target->readImage();
    ASSERT_EQ(tex.width(), 16);
    EXPECT_EQ(at(tex, 2, 8), kRed) << "the target drew";
    EXPECT_EQ(at(tex, 12, 8), kClear);

    renderer.setScreenDrawn(true);
    EXPECT_EQ(pixelAtWorld(64, 64), kGreen) << "the screen kept the last drawn frame";
    fillAll(kRed);
    renderer.flush();
    EXPECT_EQ(pixelAtWorld(64, 64), kRed);
}

}  // namespace
}  // namespace eng
