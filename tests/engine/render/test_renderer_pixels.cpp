// Renderer output checked pixel by pixel: placement through the projection, texture
// orientation, the three programs and the blend functions the game uses, and draw
// calls that wait for one flush: each shows its own texture, as it was when submitted.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/GLTestSupport.h"

namespace eng {
namespace {

// Draws small scenes through the renderer and compares single pixels read back with colours worked
// out by hand. Submitted quads may wait, so the tests here flush or end the frame before they
// probe. Plain copies are compared exactly; results that go through blending or a colour product
// get a tolerance of one or two steps for rounding. The parameterised blend suite reuses the
// fixture's fill to lay an opaque backdrop and then draw each case's source over it.
class RendererPixels : public test::RendererTest {
protected:
    // Textures that a test holds as raw pointers belong to the autorelease pool, so this drain
    // lets go of them; no such pointer may be used afterwards.
    void TearDown() override { AutoreleasePool::current().drain(); }
    // Flushes at once, so a second fill blends over the finished first one and the two never wait
    // together. The default blend expects a premultiplied colour.
    void fill(const Rect& r, Color4B c, BlendFunc blend = BlendFunc::premultiplied()) {
        Quad q = test::quadFor(r, c);
        renderer.drawQuads(&q, 1, nullptr, blend, ShaderProgram::Color);
        renderer.flush();
    }
};

TEST_F(RendererPixels, ColouredQuadLandsWhereTheWorldRectSaysAndNowhereElse) {
    fill(Rect(20, 30, 40, 10), Color4B(255, 128, 0, 255));
    // The rect spans x 20 to 60 and y 30 to 40. These two probes sit one unit inside opposite
    // corners; the three after them lie just past the left, top and right edges.
    EXPECT_EQ(pixelAtWorld(21, 31), Color4B(255, 128, 0, 255));
    EXPECT_EQ(pixelAtWorld(59, 39), Color4B(255, 128, 0, 255));
    EXPECT_EQ(pixelAtWorld(19, 35), Color4B(0, 0, 0, 0));
    EXPECT_EQ(pixelAtWorld(40, 41), Color4B(0, 0, 0, 0));
    EXPECT_EQ(pixelAtWorld(61, 35), Color4B(0, 0, 0, 0));
}

TEST_F(RendererPixels, WorldRectIsScaledAndOffsetIntoTheViewport) {
    // Design space (100,200)-(164,264) shown in the 128x128 pixels: 2 pixels a point.
    renderer.beginFrame(Rect(0, 0, 128, 128), Rect(100, 200, 64, 64));
    renderer.clear(Color4F(0, 0, 0, 0));
    // The rect's corner is the design origin, so it maps to pixel 0, and 16 points at 2 pixels
    // each reach pixel 32. The probes count viewport pixels rather than design points: 31 is
    // inside, 33 outside.
    fill(Rect(100, 200, 16, 16), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixelAtWorld(1, 1), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixelAtWorld(31, 31), Color4B(0, 0, 255, 255));
    EXPECT_EQ(pixelAtWorld(33, 33), Color4B(0, 0, 0, 0));
}

TEST_F(RendererPixels, DrawCallsOfOneFlushEachShowTheirOwnTextureAndBlend) {
    RefPtr<Texture2D> red = Texture2D::createWithImage(test::solidImage(2, 2, Color4B(255, 0, 0, 255)));
    RefPtr<Texture2D> green = Texture2D::createWithImage(test::solidImage(2, 2, Color4B(0, 255, 0, 255)));
    ASSERT_TRUE(red && green);
    const Rect boxes[4] = {Rect(0, 0, 32, 32), Rect(32, 0, 32, 32), Rect(64, 0, 32, 32), Rect(96, 0, 32, 32)};
    // The textures alternate so that a quad sampling its neighbour's slot shows the wrong colour
    // at once.
    Texture2D* texture[4] = {red.get(), green.get(), red.get(), green.get()};
    for (int i = 0; i < 4; ++i) {
        Quad q = test::quadFor(boxes[i]);
        renderer.drawQuads(&q, 1, texture[i], BlendFunc::disabled());
    }
    Quad half = test::quadFor(Rect(96, 0, 32, 32), Color4B(0, 0, 128, 128));  // over the last green box
    renderer.drawQuads(&half, 1, nullptr, BlendFunc::premultiplied(), ShaderProgram::Color);
    // Ending the frame draws what is pending and also closes the counts that lastFrameStats
    // reports below.
    renderer.endFrame();
    // The four textured boxes share a call (two slots); the colour box blends otherwise.
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 2);
    EXPECT_EQ(renderer.lastFrameStats().bufferUploads, 2);
    EXPECT_EQ(pixelAtWorld(16, 16), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAtWorld(48, 16), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAtWorld(80, 16), Color4B(255, 0, 0, 255));
    Color4B mixed = pixelAtWorld(112, 16);
    // Half-alpha blue over opaque green keeps 255 * (255 - 128) / 255 = 127 of the green and adds
    // its own 128 of blue.
    EXPECT_NEAR(mixed.g, 127, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
    EXPECT_EQ(pixelAtWorld(16, 48), Color4B(0, 0, 0, 0));
}

// A texture whose pixels or filtering change after a submission and before the flush
// (a canvas undo, a label drawn again): the earlier quad keeps the old look.
TEST_F(RendererPixels, TextureChangedBeforeTheFlushLeavesEarlierQuadsAsTheyWere) {
    RefPtr<Texture2D> tex = Texture2D::createWithImage(test::solidImage(2, 2, Color4B(255, 0, 0, 255)));
    RefPtr<Texture2D> other = Texture2D::createWithImage(test::solidImage(2, 2, Color4B(0, 255, 0, 255)));
    ASSERT_TRUE(tex && other);
    Quad left = test::quadFor(Rect(0, 0, 40, 40)), middle = test::quadFor(Rect(40, 0, 40, 40)),
         right = test::quadFor(Rect(80, 0, 40, 40));
    renderer.drawQuads(&left, 1, tex.get(), BlendFunc::disabled());
    renderer.drawQuads(&middle, 1, other.get(), BlendFunc::disabled());
    // The left quad is submitted but not yet flushed when its texture turns blue. The same texture
    // object must then give red on the left and blue on the right within one frame.
    ASSERT_TRUE(tex->updateWithImage(test::solidImage(2, 2, Color4B(0, 0, 255, 255))));
    renderer.drawQuads(&right, 1, tex.get(), BlendFunc::disabled());
    renderer.endFrame();
    EXPECT_EQ(pixelAtWorld(20, 20), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAtWorld(60, 20), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAtWorld(100, 20), Color4B(0, 0, 255, 255));
}

TEST_F(RendererPixels, TexturedQuadShowsPictureTopAtTheTop) {
    Image img(2, 2);
    auto set = [&](int x, int y, Color4B c) {
        // Rows hold two pixels of four bytes, so (1, 0) starts at byte 4 and (0, 1) at byte 8.
        uint8_t* p = img.data().data() + (y * 2 + x) * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    };
    set(0, 0, {255, 0, 0, 255});  // top-left red
    set(1, 0, {0, 255, 0, 255});  // top-right green
    set(0, 1, {0, 0, 255, 255});  // bottom-left blue
    set(1, 1, {255, 255, 255, 255});
    Texture2D* tex = Texture2D::createWithImage(img);
    ASSERT_NE(tex, nullptr);
    // Two texels stretched over 128 pixels become flat 64-pixel blocks with nearest filtering,
    // with no mixed colours between them.
    tex->setAntiAlias(false);
    Quad q = test::quadFor(Rect(0, 0, 128, 128));
    renderer.drawQuads(&q, 1, tex, BlendFunc::disabled());
    renderer.flush();
    // World y grows upwards while image row 0 is the top, so the first row is expected near y =
    // 118 and the second near y = 10.
    EXPECT_EQ(pixelAtWorld(10, 118), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelAtWorld(118, 118), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelAtWorld(10, 10), Color4B(0, 0, 255, 255));
}

TEST_F(RendererPixels, ProgramsCombineTextureAndVertexColour) {
    Texture2D* tex = Texture2D::createWithImage(test::solidImage(2, 2, Color4B(255, 255, 255, 128)));
    ASSERT_NE(tex, nullptr);
    // The texture is stored premultiplied as (128, 128, 128, 128). TextureColor multiplies every
    // channel: 128 * 128 / 255 gives 64, and alpha 128 * 255 / 255 stays 128. TextureAlpha scales
    // the red vertex colour by 128 / 255, which gives (128, 0, 0, 128).
    struct Case {
        ShaderProgram program;
        Color4B vertex;
        Color4B expected;
    } cases[] = {
        // premultiplied white at half alpha times a grey vertex colour
        {ShaderProgram::TextureColor, {128, 128, 128, 255}, {64, 64, 64, 128}},
        {ShaderProgram::Color, {10, 20, 30, 255}, {10, 20, 30, 255}},
        // glyph program: vertex colour scaled by the texture's alpha only
        {ShaderProgram::TextureAlpha, {255, 0, 0, 255}, {128, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        renderer.clear(Color4F(0, 0, 0, 0));
        Quad q = test::quadFor(Rect(0, 0, 128, 128), c.vertex);
        // Blending is off so that the pixel holds the program's own output, alpha included. The
        // Color case gets the texture too, and its expected value shows that the program ignores
        // it.
        renderer.drawQuads(&q, 1, tex, BlendFunc::disabled(), c.program);
        renderer.flush();
        Color4B got = pixelAtWorld(64, 64);
        EXPECT_NEAR(got.r, c.expected.r, 1) << static_cast<int>(c.program);
        EXPECT_NEAR(got.g, c.expected.g, 1) << static_cast<int>(c.program);
        EXPECT_NEAR(got.b, c.expected.b, 1) << static_cast<int>(c.program);
        EXPECT_NEAR(got.a, c.expected.a, 1) << static_cast<int>(c.program);
    }
}

// The name is also the suffix of the generated test, so it must be unique in the suite and use
// only letters, digits and underscores.
struct BlendCase {
    const char* name;
    BlendFunc blend;
    Color4B source;  // premultiplied, drawn over opaque (0, 0, 200)
    Color4B expected;
};

// A class of its own, because the plain tests on the base fixture run without a parameter.
class RendererBlend : public RendererPixels, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RendererBlend, BlendFunctionOverOpaqueBlue) {
    const BlendCase& c = GetParam();
    // Blending is disabled here so that the backdrop is exactly this colour whatever the target
    // held before.
    fill(Rect(0, 0, 128, 128), Color4B(0, 0, 200, 255), BlendFunc::disabled());
    // The source covers only 32 to 96 on both axes, which leaves a border where the last check can
    // see the backdrop unchanged.
    fill(Rect(32, 32, 64, 64), c.source, c.blend);
    Color4B got = pixelAtWorld(64, 64);
    EXPECT_NEAR(got.r, c.expected.r, 1) << c.name;
    EXPECT_NEAR(got.g, c.expected.g, 1) << c.name;
    EXPECT_NEAR(got.b, c.expected.b, 1) << c.name;
    EXPECT_NEAR(got.a, c.expected.a, 1) << c.name;
    EXPECT_EQ(pixelAtWorld(10, 10), Color4B(0, 0, 200, 255)) << c.name << ": outside the quad changed";
}

// Half red over the backdrop keeps 200 * 127 / 255, about 100, of the blue, and alpha adds up to
// 128 + 127 = 255. Additive gives 200 + 40 = 240 blue, with alpha capped at 255. The half eraser
// scales the destination alone, so blue falls to 100 and alpha to 127.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererBlend,
    ::testing::Values(
        BlendCase{"premultiplied_half_red", BlendFunc::premultiplied(), {128, 0, 0, 128}, {128, 0, 100, 255}},
        BlendCase{"disabled_replaces", BlendFunc::disabled(), {128, 0, 0, 128}, {128, 0, 0, 128}},
        BlendCase{"additive_adds", BlendFunc::additive(), {0, 100, 40, 255}, {0, 100, 240, 255}},
        // The pen's eraser: source colour ignored, destination kept by (1 - source alpha).
        BlendCase{"eraser_full", BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, {255, 255, 255, 255}, {0, 0, 0, 0}},
        BlendCase{"eraser_half", BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, {128, 128, 128, 128}, {0, 0, 100, 127}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace eng
