// A rasterized label drawn the way the label node will: uploaded as a texture and
// drawn with the glyph program, which takes colour from the vertex and coverage
// from the picture.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextRasterizer.h"
#include "tests/engine/render/GLTestSupport.h"

namespace eng {
namespace {

class TextDrawn : public test::RendererTest {
protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};

TEST_F(TextDrawn, GlyphProgramPaintsInkInTheVertexColourOnly) {
    TextStyle style;
    style.fontSize = 100;
    style.dimensions = Size(128, 128);
    style.hAlign = TextAlignH::Center;
    style.vAlign = TextAlignV::Center;
    Image img;
    ASSERT_TRUE(TextRasterizer::instance().render("I", style, img));
    Texture2D* tex = Texture2D::createWithImage(img);
    ASSERT_NE(tex, nullptr);
    Quad q = test::quadFor(Rect(0, 0, 128, 128), Color4B(0, 0, 255, 255));
    renderer.drawQuads(&q, 1, tex, BlendFunc::premultiplied(), ShaderProgram::TextureAlpha);
    renderer.flush();
    EXPECT_EQ(pixelAtWorld(64, 64), Color4B(0, 0, 255, 255));  // the stem of the I
    EXPECT_EQ(pixelAtWorld(5, 64), Color4B(0, 0, 0, 0));       // beside it
    EXPECT_EQ(pixelAtWorld(64, 3), Color4B(0, 0, 0, 0));       // below it
}

}  // namespace
}  // namespace eng
