// Texture2D: premultiplied upload, read back, in-place replacement (same GL name),
// and refusal of unusable sizes and parameters with their log lines.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/GLTestSupport.h"
#include "tests/harness/LogCapture.h"

namespace eng {
namespace {

// Uploads small images, reads them back from GL and compares sizes, bytes and sampling state.
// Refused input shows as a null or false result together with a log line, so those tests set up
// their log capture before the call they watch. Created textures are held as plain pointers that
// the autorelease pool keeps alive until the fixture drains it.
class Texture2DTest : public test::GLTest {
protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};

TEST_F(Texture2DTest, StraightImageIsUploadedPremultiplied) {
    // Width and height differ so that a swap of the two would show.
    Texture2D* tex = Texture2D::createWithImage(test::solidImage(3, 5, Color4B(200, 100, 50, 128)));
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->pixelsWide(), 3);
    EXPECT_EQ(tex->pixelsHigh(), 5);
    EXPECT_TRUE(tex->hasPremultipliedAlpha());
    EXPECT_EQ(tex->contentSize(), Size(3, 5));
    Image back = tex->readImage();
    ASSERT_EQ(back.width(), 3);
    EXPECT_TRUE(back.hasPremultipliedAlpha());
    // Each colour is scaled by 128 / 255: 200 becomes 100, 100 becomes 50 and 50 becomes 25, while
    // alpha stays as it was.
    EXPECT_EQ(back.data()[0], 100);
    EXPECT_EQ(back.data()[1], 50);
    EXPECT_EQ(back.data()[2], 25);
    EXPECT_EQ(back.data()[3], 128);
}

TEST_F(Texture2DTest, ReadImageKeepsRowOrder) {
    Image img(1, 3);
    // One red, one green and one blue row. All are opaque, so premultiplying changes nothing and
    // the bytes can be compared exactly; a vertical flip would swap red and blue.
    img.data() = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    Texture2D* tex = Texture2D::createWithImage(img);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->readImage().data(), img.data());
}

TEST_F(Texture2DTest, UpdateReplacesPixelsInPlace) {
    Texture2D* tex = Texture2D::createWithImage(test::solidImage(4, 4, Color4B(255, 0, 0, 255)));
    ASSERT_NE(tex, nullptr);
    // Kept from before the updates: code that still binds this number must find the new pixels
    // under it.
    GLuint name = tex->name();
    ASSERT_TRUE(tex->updateWithImage(test::solidImage(4, 4, Color4B(0, 0, 255, 255))));
    EXPECT_EQ(tex->name(), name);
    EXPECT_EQ(tex->readImage().data()[2], 255);
    // A snapshot of another size (the canvas's undo after a resize) keeps the name too.
    ASSERT_TRUE(tex->updateWithImage(test::solidImage(6, 2, Color4B(0, 255, 0, 255))));
    EXPECT_EQ(tex->name(), name);
    EXPECT_EQ(tex->pixelsWide(), 6);
    EXPECT_EQ(tex->pixelsHigh(), 2);
    Image back = tex->readImage();
    ASSERT_EQ(back.width(), 6);
    // The last pixel of the 6 x 2 picture lies outside the old width, so it proves that the
    // storage was resized and filled to its end.
    EXPECT_EQ(back.pixel(5, 1)[1], 255);
}

TEST_F(Texture2DTest, EmptyTextureIsTransparent) {
    Texture2D* tex = Texture2D::createEmpty(8, 8);
    ASSERT_NE(tex, nullptr);
    Image back = tex->readImage();
    // ASSERT stops at the first wrong byte rather than reporting up to 256 of them.
    for (uint8_t b : back.data()) ASSERT_EQ(b, 0);
}

struct BadTexture {
    const char* name;
    int width, height;
    const char* expectedLog;
};

class Texture2DBadSize : public Texture2DTest, public ::testing::WithParamInterface<BadTexture> {};

TEST_P(Texture2DBadSize, RefusedWithLogLine) {
    const BadTexture& c = GetParam();
    test::LogCapture log;
    EXPECT_EQ(Texture2D::createEmpty(c.width, c.height), nullptr);
    EXPECT_EQ(log.count("Texture", {c.expectedLog}), 1) << c.name;
}

// Each case has one usable side and one bad one, so a single bad side must be enough for refusal.
// The expected text repeats the requested size, minus sign included.
INSTANTIATE_TEST_SUITE_P(Cases, Texture2DBadSize,
                         ::testing::Values(BadTexture{"zero", 0, 4, "unusable texture size 0x4"},
                                           BadTexture{"negative", 4, -1, "unusable texture size 4x-1"},
                                           BadTexture{"huge", 1 << 20, 4, "unusable texture size 1048576x4"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Texture2DTest, EmptyImageIsRefused) {
    test::LogCapture log;
    EXPECT_EQ(Texture2D::createWithImage(Image()), nullptr);
    // Counted before the failed update below, whose message contains the same words and would
    // raise the count to two.
    EXPECT_EQ(log.count("Texture", {"empty image"}), 1);
    Texture2D* tex = Texture2D::createEmpty(2, 2);
    EXPECT_FALSE(tex->updateWithImage(Image()));
    EXPECT_EQ(log.count("Texture", {"cannot update a texture from an empty image"}), 1);
}

TEST_F(Texture2DTest, RepeatNeedsPowerOfTwo) {
    test::LogCapture log;
    // Only the width breaks the rule here, as 8 is a power of two; both sides have to qualify.
    Texture2D* npot = Texture2D::createEmpty(6, 8);
    npot->setRepeat(true);
    EXPECT_EQ(log.count("Texture", {"repeat needs a power-of-two size, not 6x8"}), 1);
    GLint wrap = 0;
    // glGetTexParameteriv reads whichever texture is bound, so each texture is bound before its
    // state is queried.
    glBindTexture(GL_TEXTURE_2D, npot->name());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    Texture2D* pot = Texture2D::createEmpty(8, 8);
    pot->setRepeat(true);
    glBindTexture(GL_TEXTURE_2D, pot->name());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_REPEAT);
    // No new bind follows, so the query below relies on this texture still being bound after the
    // call.
    pot->setAntiAlias(false);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);
}

}  // namespace
}  // namespace eng
