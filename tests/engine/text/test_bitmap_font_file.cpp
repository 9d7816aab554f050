// BitmapFontFile: the .fnt text format from a fixture file and from strings, with
// bad lines skipped (and logged with their line number) and unusable files refused.
#include <gtest/gtest.h>

#include "engine/text/BitmapFontFile.h"
#include "tests/harness/LogCapture.h"

namespace eng {
namespace {

// Bitmap font descriptions are read through load(), which takes a path, and parse(), which takes
// text and an optional name for log lines. The results are checked together with the captured log,
// so each LogCapture is created before the font is read. A bad char or kerning line costs only
// that line, while an unusable common line or a page without a file refuses the whole font and
// leaves it empty. Page names from a loaded file are joined to that file's folder.
TEST(BitmapFontFile, FixtureGivesPagesGlyphsAndKerning) {
    test::LogCapture log;
    BitmapFontFile font;
    ASSERT_TRUE(font.load(std::string(PETCARE_TEST_DATA) + "/small.fnt"));
    EXPECT_EQ(font.face, "Test Rounded");
    EXPECT_EQ(font.size, 32);
    EXPECT_EQ(font.lineHeight, 36);
    EXPECT_EQ(font.base, 29);
    EXPECT_EQ(font.scaleW, 256);
    EXPECT_EQ(font.scaleH, 128);
    ASSERT_EQ(font.pages.size(), 2u);
    EXPECT_EQ(font.pages[0], std::string(PETCARE_TEST_DATA) + "/small_0.png");
    EXPECT_EQ(font.pages[1], std::string(PETCARE_TEST_DATA) + "/small 1.png");  // quoted, with a space

    const BitmapGlyph* a = font.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, Rect(2, 3, 20, 24));
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 5);
    EXPECT_EQ(a->xAdvance, 19);
    EXPECT_EQ(a->page, 0);
    // Glyphs are looked up by code point, not by byte; 233 is U+00E9.
    const BitmapGlyph* e = font.glyph(233);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->page, 1);
    ASSERT_NE(font.glyph(' '), nullptr);
    EXPECT_EQ(font.glyph(' ')->xAdvance, 8);
    // The broken second "B" line is skipped, so the good one stands.
    ASSERT_NE(font.glyph('B'), nullptr);
    EXPECT_EQ(font.glyph('B')->rect.origin.x, 24);
    EXPECT_EQ(font.glyph('C'), nullptr);  // page 7 does not exist
    // The four are 'A', 'B', the space and 233.
    EXPECT_EQ(font.glyphs.size(), 4u);

    // Kerning depends on the order of the pair, and a pair that is not listed gives 0.
    EXPECT_EQ(font.kerningAmount('A', 'B'), -2);
    EXPECT_EQ(font.kerningAmount('B', 'A'), 1);
    EXPECT_EQ(font.kerningAmount('A', 'A'), 0);

    EXPECT_EQ(log.count("BitmapFont", {"small.fnt:10: bad char line skipped"}), 1);
    EXPECT_EQ(log.count("BitmapFont", {"small.fnt:11: bad char line skipped"}), 1);
    // The total shows that nothing besides the two skipped lines was logged.
    EXPECT_EQ(log.warnings(), 2);
}

// The expected log text is only a part of the message, so some cases leave out the file name.
struct BadFont {
    const char* name;
    const char* text;
    const char* expectedLog;
};

class BitmapFontFileBad : public ::testing::TestWithParam<BadFont> {};

TEST_P(BitmapFontFileBad, RefusedWithLogLineAndLeftEmpty) {
    const BadFont& c = GetParam();
    test::LogCapture log;
    BitmapFontFile font;
    EXPECT_FALSE(font.parse(c.text, "f.fnt")) << c.name;
    EXPECT_EQ(log.count("BitmapFont", {c.expectedLog}), 1) << c.name;
    // This must hold even where a valid page line was read before the refusal, as in no_common and
    // missing_page_file.
    EXPECT_TRUE(font.glyphs.empty());
    EXPECT_TRUE(font.pages.empty());
}

// Messages about one line carry its number, as in "f.fnt:1:", while faults of the whole file do
// not. A page count of 100000 is refused at the common line itself. With pages=2 and only id 0
// given, page 1 is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapFontFileBad,
    ::testing::Values(BadFont{"empty", "", "f.fnt: no common line"},
                      BadFont{"no_common", "info face=\"x\" size=3\npage id=0 file=\"a.png\"\n", "no common line"},
                      BadFont{"bad_line_height", "common lineHeight=abc base=2 pages=1\n", "f.fnt:1: bad common line"},
                      BadFont{"too_many_pages", "common lineHeight=10 pages=100000\n", "f.fnt:1: bad common line"},
                      BadFont{"missing_page_file", "common lineHeight=10 pages=2\npage id=0 file=\"a.png\"\n",
                              "page 1 has no file"},
                      BadFont{"no_pages", "common lineHeight=10 pages=0\n", "no pages"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BitmapFontFile, MissingFileIsALogLine) {
    test::LogCapture log;
    BitmapFontFile font;
    EXPECT_FALSE(font.load("no/such/font.fnt"));
    EXPECT_EQ(log.count("BitmapFont", {"cannot read no/such/font.fnt"}), 1);
}

// 99999999999 exceeds the 32-bit int maximum of 2147483647 and must be rejected, not wrapped. The
// kerning line lacks its amount. Both are skipped and parse() still succeeds, since the common and
// page lines are good.
TEST(BitmapFontFile, OverflowingNumbersAreBadLines) {
    test::LogCapture log;
    BitmapFontFile font;
    ASSERT_TRUE(
        font.parse("common lineHeight=10 pages=1\npage id=0 file=a.png\n"
                   "char id=65 x=99999999999 y=0 width=1 height=1 xadvance=1 page=0\n"
                   "kerning first=65 second=66\n"));
    EXPECT_TRUE(font.glyphs.empty());
    EXPECT_EQ(font.pages[0], "a.png");
    EXPECT_EQ(log.count("BitmapFont", {":3: bad char line"}), 1);
    EXPECT_EQ(log.count("BitmapFont", {":4: bad kerning line"}), 1);
}

}  // namespace
}  // namespace eng
