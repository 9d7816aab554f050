// Labels on screen. System-font labels: ink stays inside the label's box and the
// alignment moves it, the colour tints it, a change redraws it (an unchanged one
// does not), unusable sizes are refused. Bitmap-font labels: glyphs at their
// offsets with kerning, alignment and wrapping, one draw call for a long text,
// opacity, missing glyphs and missing fonts logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "tests/engine/scene/SceneTestEnv.h"

namespace eng::test {
namespace {

// Labels are tested through real frames: LabelTest puts an empty scene on stage, a test adds a
// label to it, and drawn() runs a frame and reads the screen back. System-font glyph shapes vary,
// so those results are judged by inkOf(), the bounding box of lit pixels, or by counting coloured
// pixels. Positions in blocks.fnt are known exactly, so the bitmap-font tests sample single pixels
// instead, through show(), which fixes the corner, scale and colour that the sample points are
// worked out from. A label has to be in the scene before drawn() is called.
const Color4B kRed(255, 0, 0, 255), kBlack(0, 0, 0, 255);

std::string data(const std::string& name) { return std::string(PETCARE_TEST_DATA) + "/" + name; }

// Bounding box of lit pixels, in design points (bottom-left origin).
struct Ink {
    // The bounds start inverted, so the first lit pixel sets all four, and maxX stays -1 when
    // nothing is lit. The midpoints mean nothing on an empty Ink, so callers assert that it is not
    // empty first.
    int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
    float midX() const { return (minX + maxX) / 2.0f; }
    float midY() const { return (minY + maxY) / 2.0f; }
};

Ink inkOf(const Image& img) {
    Ink ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const uint8_t* p = img.pixel(x, y);
            // Near-black pixels, such as the faint edge of a smoothed glyph, do not count as ink.
            // A grey of 31 sums to 93 and is skipped, one of 32 sums to 96 and counts.
            if (p[0] + p[1] + p[2] < 96) continue;
            // Image rows run from the top down while design points run from the bottom up, so row
            // 0 becomes kScreen - 1. This holds for an image of the whole screen at one pixel per
            // point.
            int dy = kScreen - 1 - y;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, dy);
            ink.maxY = std::max(ink.maxY, dy);
        }
    return ink;
}

class LabelTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = runEmptyScene();
    }
    // Each call advances the scene by one frame, so changes made to a label beforehand are in the
    // picture.
    Image drawn() {
        frame();
        return screen();
    }
    Scene* scene = nullptr;
};

// ---- system-font labels ------------------------------------------------------------

TEST_F(LabelTest, TextInkStaysInsideTheLabelsBox) {
    LabelTTF* label = LabelTTF::create("Hello", "Arial", 32);
    ASSERT_NE(label, nullptr);
    label->setPosition(128, 128);
    scene->addChild(label);
    Rect box = label->getBoundingBox();
    EXPECT_GT(box.size.width, 40);
    EXPECT_GT(box.size.height, 20);
    Ink ink = inkOf(drawn());
    ASSERT_FALSE(ink.empty()) << "nothing drawn";
    // One point of slack on every side allows for a centred box whose edges fall between pixels: a
    // width of 75 at x 128 would start at 90.5.
    EXPECT_GE(ink.minX, box.minX() - 1);
    EXPECT_LE(ink.maxX, box.maxX() + 1);
    EXPECT_GE(ink.minY, box.minY() - 1);
    EXPECT_LE(ink.maxY, box.maxY() + 1);
    // Without this a single dot inside the box would pass the four checks above.
    EXPECT_GT(ink.maxX - ink.minX, box.size.width / 2) << "ink should span most of the text";
}

TEST_F(LabelTest, ColourTintsTheGlyphs) {
    LabelTTF* label = LabelTTF::create("IIII", "Arial", 48);
    ASSERT_NE(label, nullptr);
    label->setColor(Color3B(255, 0, 0));
    label->setPosition(128, 128);
    scene->addChild(label);
    Image img = drawn();
    int lit = 0, notRed = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const uint8_t* p = img.pixel(x, y);
            // Smoothed edge pixels are dimmer than the glyph's body and are skipped. White text
            // that missed its tint would still get past this line and then be counted in notRed.
            if (p[0] < 200) continue;
            ++lit;
            notRed += (p[1] > 10 || p[2] > 10) ? 1 : 0;
        }
    // Guards the check below, which would pass on an empty screen.
    EXPECT_GT(lit, 50);
    EXPECT_EQ(notRed, 0);
}

struct AlignCase {
    const char* name;
    TextAlignH h;
    TextAlignV v;
    int column, row;  // third of the 180 x 90 area the ink's centre falls in, from bottom-left
};

class LabelTTFAlign : public LabelTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelTTFAlign, AlignmentMovesTheInkInsideTheArea) {
    const AlignCase& c = GetParam();
    LabelTTF* label = LabelTTF::create("Ok", "Arial", 20, Size(180, 90), c.h, c.v);
    ASSERT_NE(label, nullptr);
    // With the anchor at the corner, the area spans 40..220 by 40..130, so subtracting 40 below
    // gives offsets inside it.
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(40, 40);
    scene->addChild(label);
    EXPECT_EQ(label->getContentSize(), Size(180, 90));
    Ink ink = inkOf(drawn());
    ASSERT_FALSE(ink.empty());
    // A third of the area is 60 wide and 30 high. Ink centred at x 130 gives (130 - 40) / 60 =
    // 1.5, which is cut to column 1.
    EXPECT_EQ(static_cast<int>((ink.midX() - 40) / 60), c.column);
    EXPECT_EQ(static_cast<int>((ink.midY() - 40) / 30), c.row);
}

// Rows count from the bottom, so Top is row 2 and Bottom is row 0. The name becomes part of the
// test's name, which googletest wants unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Alignments, LabelTTFAlign,
                         ::testing::Values(AlignCase{"leftTop", TextAlignH::Left, TextAlignV::Top, 0, 2},
                                           AlignCase{"centreCentre", TextAlignH::Center, TextAlignV::Center, 1, 1},
                                           AlignCase{"rightBottom", TextAlignH::Right, TextAlignV::Bottom, 2, 0},
                                           AlignCase{"rightTop", TextAlignH::Right, TextAlignV::Top, 2, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LabelTest, ChangesRedrawTheTextAndUnchangedSettersDoNot) {
    LabelTTF* label = LabelTTF::create("I", "Arial", 24);
    ASSERT_NE(label, nullptr);
    float narrow = label->getContentSize().width;
    int renders = label->renderCount();
    label->setString("IIIIIIII");
    // Eight letters against one: the factor of 4 leaves room for any fixed margin in the measured
    // width.
    EXPECT_GT(label->getContentSize().width, narrow * 4);
    EXPECT_EQ(label->renderCount(), renders + 1);
    label->setString("IIIIIIII");
    label->setFontSize(24);
    // No alignment was given to create(), so this counts as unchanged only as long as Center is
    // the default.
    label->setHorizontalAlignment(TextAlignH::Center);
    EXPECT_EQ(label->renderCount(), renders + 1) << "nothing changed, nothing redrawn";
    float before = label->getContentSize().height;
    label->setFontSize(48);
    // Twice the font size need not give exactly twice the height, since line heights may be
    // rounded.
    EXPECT_GT(label->getContentSize().height, before * 1.5f);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelTest, UnusableSizesAreRefusedWithALogLine) {
    captureWarnings();
    EXPECT_EQ(LabelTTF::create("x", "Arial", 0), nullptr);
    EXPECT_TRUE(warned("font size 0 is unusable"));
    LabelTTF* label = LabelTTF::create("x", "Arial", 20);
    ASSERT_NE(label, nullptr);
    // A bad size makes create() return null, but an existing label keeps its last good size.
    label->setFontSize(-3);
    EXPECT_TRUE(warned("setFontSize: -3 is unusable, kept 20"));
    EXPECT_EQ(label->getFontSize(), 20);
}

// ---- bitmap-font labels -----------------------------------------------------------

class LabelBMFontTest : public LabelTest {
protected:
    void TearDown() override {
        // Emptied after each test, so that a font cached by one test does not carry over into the
        // next.
        LabelBMFont::purgeFontCache();
        LabelTest::TearDown();
    }
    // Bottom-left corner at (40, 40), four times the size, red.
    LabelBMFont* show(const std::string& text, TextAlignH align = TextAlignH::Left, float width = 0) {
        LabelBMFont* l = LabelBMFont::create(text, data("blocks.fnt"), width, align);
        // Null is passed on so that the calling test can assert on it.
        if (!l) return nullptr;
        l->setAnchorPoint(Vec2(0, 0));
        l->setPosition(40, 40);
        // One font pixel covers 4 x 4 points, which lets the tests sample well inside a glyph or a
        // gap.
        l->setScale(4);
        l->setColor(Color3B(255, 0, 0));
        scene->addChild(l);
        return l;
    }
};

TEST_F(LabelBMFontTest, GlyphsSitAtTheirOffsetsWithKerning) {
    LabelBMFont* l = show("AB");
    ASSERT_NE(l, nullptr);
    // A advances 10, the pair A-B takes 2 back, B advances 10; one line is 12 high.
    EXPECT_EQ(l->getContentSize(), Size(18, 12));
    Image img = drawn();
    // A: x 0..8, B: x 8..16, both y 0..10 (2 below the line's top), times 4 from (40, 40).
    EXPECT_TRUE(pixelNear(at(img, 44, 44), kRed)) << "A, bottom-left";
    // (100 - 40) / 4 = 15 and (76 - 40) / 4 = 9, inside B's 8..16 by 0..10.
    EXPECT_TRUE(pixelNear(at(img, 100, 76), kRed)) << "B, top-right";
    // Font pixel 17 proves the kerning: without the 2 taken back, B would cover 10..18 and this
    // point would be red.
    EXPECT_TRUE(pixelNear(at(img, 108, 60), kBlack)) << "right of B";
    // Font pixel (5, 11) lies above the glyphs' top at 10 but still within the line's height of
    // 12.
    EXPECT_TRUE(pixelNear(at(img, 60, 84), kBlack)) << "the y offset gap above the glyphs";
    EXPECT_TRUE(pixelNear(at(img, 36, 60), kBlack)) << "left of A";
}

struct BMAlignCase {
    const char* name;
    TextAlignH align;
    int iLeft;  // where the "I" of the first line starts, in font pixels
};

class LabelBMFontAlign : public LabelBMFontTest, public ::testing::WithParamInterface<BMAlignCase> {};

TEST_P(LabelBMFontAlign, ShortLineIsPlacedByTheAlignment) {
    LabelBMFont* l = show("I\nAB", GetParam().align);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getContentSize(), Size(18, 24));
    Image img = drawn();
    // The "I" is 2 wide on the upper line (y 12..22 in font pixels).
    int x = 40 + GetParam().iLeft * 4;
    // Height 16 in font pixels falls in the upper line, clear of the "AB" below it, which ends at
    // 10.
    EXPECT_TRUE(pixelNear(at(img, x + 4, 40 + 16 * 4), kRed)) << "inside the I";
    EXPECT_TRUE(pixelNear(at(img, x - 4, 40 + 16 * 4), kBlack)) << "left of the I";
    EXPECT_TRUE(pixelNear(at(img, x + 12, 40 + 16 * 4), kBlack)) << "right of the I";
}

// The line is placed by its advance, not by its ink. The "I" advances 4 in a block 18 wide, so it
// starts at (18 - 4) / 2 = 7 when centred and at 18 - 4 = 14 when right-aligned.
INSTANTIATE_TEST_SUITE_P(Alignments, LabelBMFontAlign,
                         ::testing::Values(BMAlignCase{"left", TextAlignH::Left, 0},
                                           BMAlignCase{"centre", TextAlignH::Center, 7},
                                           BMAlignCase{"right", TextAlignH::Right, 14}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LabelBMFontTest, WidthWrapsAtSpaces) {
    LabelBMFont* l = show("AB AB AB", TextAlignH::Left, 40);
    ASSERT_NE(l, nullptr);
    // "AB AB" is 18 + 6 + 18 = 42 > 40, so every "AB" gets its own line.
    EXPECT_EQ(l->getContentSize(), Size(40, 36));
    // Spaces give no glyphs. The content width above is the wrap width of 40, not the 18 of the
    // widest line.
    EXPECT_EQ(l->glyphCount(), 6u);
    // Width 0 means no limit, so the text goes back to a single line of 12.
    l->setWidth(0);
    EXPECT_EQ(l->getContentSize().height, 12);
}

TEST_F(LabelBMFontTest, LongTextOfOnePageIsOneDrawCall) {
    std::string text;
    // 30 times four characters is 120, of which 30 are spaces, leaving 90 glyphs.
    for (int i = 0; i < 30; ++i) text += "AB I";
    LabelBMFont* l = show(text);
    ASSERT_NE(l, nullptr);
    l->setScale(0.5f);
    EXPECT_EQ(l->glyphCount(), 90u);
    frame();
    EXPECT_EQ(director().drawCallsLastFrame(), 1);
}

TEST_F(LabelBMFontTest, OpacityFadesTheGlyphs) {
    LabelBMFont* l = show("A");
    ASSERT_NE(l, nullptr);
    l->setOpacity(128);
    // Red at opacity 128 over black leaves about 128. The point is font pixel (4, 5), the middle
    // of the A, and the tolerance of 4 takes up rounding in the blend.
    EXPECT_TRUE(pixelNear(at(drawn(), 56, 60), Color4B(128, 0, 0, 255), 4));
}

TEST_F(LabelBMFontTest, MissingGlyphsAreLeftOutWithALogLine) {
    captureWarnings();
    LabelBMFont* l = show("AZB");
    ASSERT_NE(l, nullptr);
    // A missing character costs just its own glyph; the label is still created, unlike with a
    // missing font.
    EXPECT_EQ(l->glyphCount(), 2u);
    EXPECT_TRUE(warned("1 characters of 'AZB' are not in"));
}

TEST_F(LabelBMFontTest, MissingFontGivesNullAndALogLine) {
    captureWarnings();
    EXPECT_EQ(LabelBMFont::create("A", data("no_such.fnt")), nullptr);
    EXPECT_TRUE(warned("no_such.fnt cannot be loaded"));
}

}  // namespace
}  // namespace eng::test
