// TextRasterizer and font resolution: ink lands inside the area where each alignment
// puts it, wrapping and "\n" make lines, UTF-8 is decoded, unknown fonts fall back.
#include <gtest/gtest.h>

#include <climits>

#include "engine/text/FontResolver.h"
#include "engine/text/TextRasterizer.h"
#include "engine/text/Utf8.h"
#include "tests/harness/LogCapture.h"

namespace eng {
namespace {

// Text is rendered into an Image in memory and judged by the bounding box of its visible pixels,
// not by exact glyph shapes, so the checks do not depend on which font the machine supplies. The
// box starts inverted, with minimums at INT_MAX and maximums at -1; the first inked pixel sets all
// four sides, and a maxX still below 0 means no ink. Further tests cover how font names become
// files, and a table checks UTF-8 decoding code point by code point.
struct InkBox {
    int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};

// Only pixels with alpha above 64 count, so faint antialiased edges do not widen the box. The
// bounds are inclusive, and y grows downwards from the top row.
InkBox inkOf(const Image& img) {
    InkBox b;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y)[3] > 64) {
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
            }
    return b;
}

struct AlignCase {
    const char* name;
    TextAlignH h;
    TextAlignV v;
    // Which third of the 300x150 area the ink's centre must fall in (0, 1, 2).
    int column, row;
};

class TextRasterizerAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextRasterizerAlign, InkSitsInsideTheAreaWhereTheAlignmentSays) {
    const AlignCase& c = GetParam();
    TextStyle style;
    style.fontSize = 20;
    style.dimensions = Size(300, 150);
    style.hAlign = c.h;
    style.vAlign = c.v;
    Image img;
    ASSERT_TRUE(TextRasterizer::instance().render("Hi", style, img));
    ASSERT_EQ(img.width(), 300);
    ASSERT_EQ(img.height(), 150);
    InkBox ink = inkOf(img);
    ASSERT_FALSE(ink.empty()) << c.name;
    // A third of the area is 100 pixels wide and 50 high, so integer division gives the cell: an
    // ink centre at x = 150 gives 150 / 100 = 1, the middle column.
    EXPECT_EQ((ink.minX + ink.maxX) / 2 / 100, c.column) << c.name;
    EXPECT_EQ((ink.minY + ink.maxY) / 2 / 50, c.row) << c.name;
    EXPECT_EQ(img.pixel(ink.minX, ink.minY)[0], 255);  // glyphs are white
}

INSTANTIATE_TEST_SUITE_P(Cases, TextRasterizerAlign,
                         ::testing::Values(AlignCase{"left_top", TextAlignH::Left, TextAlignV::Top, 0, 0},
                                           AlignCase{"center_center", TextAlignH::Center, TextAlignV::Center, 1, 1},
                                           AlignCase{"right_bottom", TextAlignH::Right, TextAlignV::Bottom, 2, 2},
                                           AlignCase{"center_top", TextAlignH::Center, TextAlignV::Top, 1, 0},
                                           AlignCase{"left_bottom", TextAlignH::Left, TextAlignV::Bottom, 0, 2},
                                           AlignCase{"right_center", TextAlignH::Right, TextAlignV::Center, 2, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TextRasterizer, WrappingAtWordsMakesMoreLinesThanOneLongLine) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    TextStyle style;
    style.fontSize = 18;
    Image wide, narrow;
    TextLayoutInfo one, many;
    ASSERT_TRUE(TextRasterizer::instance().render(text, style, wide, &one));
    // A height of 0 leaves the height open, so the image grows to line count times line height,
    // while the width stays at 120.
    style.dimensions = Size(120, 0);
    ASSERT_TRUE(TextRasterizer::instance().render(text, style, narrow, &many));
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_GT(many.lineCount, 2);
    EXPECT_EQ(narrow.width(), 120);
    EXPECT_EQ(narrow.height(), many.lineCount * many.lineHeight);
    InkBox ink = inkOf(narrow);
    EXPECT_LT(ink.maxX, 120);
    // The first two lines fill rows 0 to 2 * lineHeight - 1, so ink below that proves that later
    // lines were really drawn and not just counted.
    EXPECT_GT(ink.maxY, 2 * many.lineHeight);  // ink on the third line or later
    // The width of 120 still applies, so the single line comes from the wrap flag alone.
    style.wrap = false;
    TextLayoutInfo unwrapped;
    ASSERT_TRUE(TextRasterizer::instance().render(text, style, narrow, &unwrapped));
    EXPECT_EQ(unwrapped.lineCount, 1);
}

TEST(TextRasterizer, NewlinesBreakLinesAndAWordLongerThanTheAreaIsSplit) {
    TextStyle style;
    style.fontSize = 16;
    Image img;
    TextLayoutInfo info;
    // "\r\n" counts as one break; treating its two characters as separate breaks would give four
    // lines.
    ASSERT_TRUE(TextRasterizer::instance().render("one\ntwo\r\nthree", style, img, &info));
    EXPECT_EQ(info.lineCount, 3);
    style.dimensions = Size(40, 0);
    // There is no space to wrap at, so the break has to fall inside the word.
    ASSERT_TRUE(TextRasterizer::instance().render("WWWWWWWWWWWW", style, img, &info));
    EXPECT_GT(info.lineCount, 1);
    EXPECT_LT(inkOf(img).maxX, 40);
}

// The byte FF cannot occur in valid UTF-8; render() must still succeed and draw the text.
TEST(TextRasterizer, Utf8TextIsDrawnAndBrokenBytesDoNotStopIt) {
    TextStyle style;
    style.fontSize = 24;
    Image img;
    ASSERT_TRUE(TextRasterizer::instance().render("caf\xC3\xA9 \xFF ok", style, img));
    EXPECT_FALSE(inkOf(img).empty());
}

TEST(TextRasterizer, EmptyTextAndBadStyles) {
    TextStyle style;
    Image img;
    ASSERT_TRUE(TextRasterizer::instance().render("", style, img));
    // Empty text without fixed dimensions is a success with an empty image, so callers cannot take
    // true to mean there are pixels. With fixed dimensions they get a blank image of that size.
    EXPECT_TRUE(img.empty());
    style.dimensions = Size(10, 5);
    ASSERT_TRUE(TextRasterizer::instance().render("", style, img));
    EXPECT_EQ(img.width(), 10);
    EXPECT_TRUE(inkOf(img).empty());
    test::LogCapture log;
    style.fontSize = 0;
    EXPECT_FALSE(TextRasterizer::instance().render("x", style, img));
    // The size is made valid again so that the second refusal can only come from the negative
    // width.
    style.fontSize = 12;
    style.dimensions = Size(-1, 5);
    EXPECT_FALSE(TextRasterizer::instance().render("x", style, img));
    EXPECT_EQ(log.count("Text", {"unusable text style"}), 2);
}

TEST(FontResolver, UnknownFamilyAndMissingFileFallBackToASansFont) {
    test::LogCapture log;
    ResolvedFont unknown = resolveFont("No Such Family Zq");
    EXPECT_FALSE(unknown.path.empty());
    EXPECT_TRUE(unknown.fellBack);
    ResolvedFont missingFile = resolveFont("fonts/missing.ttf");
    EXPECT_FALSE(missingFile.path.empty());
    EXPECT_TRUE(missingFile.fellBack);
    EXPECT_EQ(log.count("Text", {"font file fonts/missing.ttf not found"}), 1);
    // Only a usable path is required here, because whether Arial itself is installed depends on
    // the machine.
    ResolvedFont arial = resolveFont("Arial");
    EXPECT_FALSE(arial.path.empty());
    // And the fallback really draws.
    TextStyle style;
    style.fontName = "No Such Family Zq";
    Image img;
    ASSERT_TRUE(TextRasterizer::instance().render("Ab", style, img));
    EXPECT_FALSE(inkOf(img).empty());
}

TEST(FontResolver, FontFilePathIsUsedDirectly) {
    ResolvedFont sans = resolveFont("sans-serif");
    ASSERT_FALSE(sans.path.empty());
    ResolvedFont direct = resolveFont(sans.path);
    // The system's sans-serif font may have another extension, and then the direct path checks are
    // skipped. The length test comes first because size() - 4 would wrap round for a shorter path.
    if (sans.path.size() > 4 && sans.path.substr(sans.path.size() - 4) == ".ttf") {
        EXPECT_EQ(direct.path, sans.path);
        EXPECT_FALSE(direct.fellBack);
        TextStyle style;
        style.fontName = sans.path;
        Image img;
        TextLayoutInfo info;
        ASSERT_TRUE(TextRasterizer::instance().render("x", style, img, &info));
        EXPECT_EQ(info.fontFile, sans.path);
    }
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

// Each malformed byte gives its own U+FFFD, and decoding resumes at the next byte.
TEST_P(Utf8Decode, CodePoints) { EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().expected) << GetParam().name; }

// For three_byte, E2 82 AC carries the bits 2, 02 and 2C: 0x2000 + 0x80 + 0x2C = 0x20AC. C0 AF
// would be '/' in more bytes than needed and ED A0 80 would be the surrogate D800; both are
// invalid UTF-8, so they give two and three replacements.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decode,
                         ::testing::Values(Utf8Case{"ascii", "Ab", U"Ab"}, Utf8Case{"two_byte", "\xC3\xA9", U"\u00E9"},
                                           Utf8Case{"three_byte", "\xE2\x82\xAC", U"\u20AC"},
                                           Utf8Case{"four_byte", "\xF0\x9F\x90\xB6", U"\U0001F436"},
                                           Utf8Case{"truncated", "a\xE2\x82", U"a\uFFFD\uFFFD"},
                                           Utf8Case{"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                                           Utf8Case{"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                                           Utf8Case{"stray_continuation", "\x80z", U"\uFFFDz"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace eng
