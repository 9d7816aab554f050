// FreeType layout and drawing. Widths include kerning; trailing spaces do not count
// for alignment. A word wider than the area is broken between characters so nothing
// is lost off the right edge.
#include "engine/text/TextRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/FontResolver.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {

// Longest image side in pixels. Areas asked for beyond it are refused, while sizes measured from
// the text are clamped to it. At 4 bytes a pixel the largest image takes 256 MiB.
constexpr int kMaxEdge = 8192;
constexpr float kMaxFontSize = 1024;

// FreeType advances are in 1/64 pixel, so 640 becomes 10. The result depends on the face's current
// size, which render sets first. A character that cannot be loaded counts as zero wide.
int advanceOf(FT_Face face, char32_t cp) {
    if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) != 0) return 0;
    return static_cast<int>(face->glyph->advance.x >> 6);
}

// A left character of 0 means the start of a line, where there is nothing to kern against.
int kerningOf(FT_Face face, char32_t left, char32_t right) {
    if (!FT_HAS_KERNING(face) || !left) return 0;
    FT_Vector k{0, 0};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k);
    return static_cast<int>(k.x >> 6);
}

int widthOf(FT_Face face, const std::u32string& line) {
    size_t end = line.size();
    while (end > 0 && line[end - 1] == U' ') --end;
    int w = 0;
    // Adds kerning and advance in the same way as the drawing loop in render, so the measured
    // width matches where the pen ends up; alignment relies on that.
    for (size_t i = 0; i < end; ++i) w += kerningOf(face, i ? line[i - 1] : 0, line[i]) + advanceOf(face, line[i]);
    return w;
}

// Greedy word wrap of one paragraph; maxWidth <= 0 keeps it on one line. The width
// is kept up to date as characters are added, so a paragraph costs one pass.
void wrapParagraph(FT_Face face, const std::u32string& para, int maxWidth, std::vector<std::u32string>& lines) {
    if (maxWidth <= 0) {
        lines.push_back(para);
        return;
    }
    std::u32string line;
    int width = 0;  // of `line`, trailing spaces included
    for (char32_t c : para) {
        width += kerningOf(face, line.empty() ? 0 : line.back(), c) + advanceOf(face, c);
        line.push_back(c);
        // A space never forces a break, as trailing spaces do not count. A lone character is
        // always accepted, even if wider than the area, so every line makes progress.
        if (c == U' ' || line.size() == 1 || width <= maxWidth) continue;
        // The last character is the one that did not fit and is not a space, so the search starts
        // before it. The line holds at least two characters here, so size() - 2 cannot wrap
        // around.
        size_t space = line.find_last_of(U' ', line.size() - 2);
        // With "ab cd" overflowing at 'd', the cut is 3: "ab " is finished and "cd" carries on.
        // With "abcd" there is no space, so the cut is 3 again and only "d" moves down.
        size_t cut = space == std::u32string::npos ? line.size() - 1 : space + 1;
        std::u32string rest = line.substr(cut);
        line.erase(cut);
        lines.push_back(line);
        line = rest;
        // Measured afresh because the first carried character is no longer kerned against the one
        // before it.
        width = widthOf(face, line);
    }
    // Runs for an empty paragraph too, which is how a blank line keeps its height.
    lines.push_back(line);
}

void blitGlyph(const FT_Bitmap& bm, int left, int top, Image& out) {
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    for (unsigned row = 0; row < bm.rows; ++row) {
        int y = top + static_cast<int>(row);
        // Rows and columns outside the image are dropped, so text larger than its area is clipped
        // and never written out of bounds.
        if (y < 0 || y >= out.height()) continue;
        const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        for (unsigned col = 0; col < bm.width; ++col) {
            int x = left + static_cast<int>(col);
            if (x < 0 || x >= out.width()) continue;
            uint8_t* px = out.data().data() + (static_cast<size_t>(y) * out.width() + x) * 4;
            // Only alpha is written, as render has already made the colour white. Taking the
            // maximum keeps a neighbour's pixels where glyph boxes overlap.
            px[3] = std::max(px[3], src[col]);
        }
    }
}

}  // namespace

struct TextRasterizer::Library {
    FT_Library ft = nullptr;
};

TextRasterizer& TextRasterizer::instance() {
    static TextRasterizer r;
    return r;
}

TextRasterizer::TextRasterizer() : lib_(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&lib_->ft) != 0) {
        ENG_LOGE("Text", "FreeType does not start");
        lib_->ft = nullptr;
    }
}

TextRasterizer::~TextRasterizer() {
    // Faces go before the library: FT_Done_FreeType destroys the faces it still owns, so releasing
    // them afterwards would touch freed memory.
    for (auto& f : faces_)
        if (f.second) FT_Done_Face(static_cast<FT_Face>(f.second));
    if (lib_->ft) FT_Done_FreeType(lib_->ft);
}

void* TextRasterizer::faceFor(const std::string& path) {
    auto it = faces_.find(path);
    if (it != faces_.end()) return it->second;
    FT_Face face = nullptr;
    if (!lib_->ft || FT_New_Face(lib_->ft, path.c_str(), 0, &face) != 0) {
        ENG_LOGW("Text", "cannot load font file %s", path.c_str());
        face = nullptr;
    }
    // Failures are cached as null too, so a bad font file is tried and logged once.
    faces_[path] = face;
    return face;
}

bool TextRasterizer::render(const std::string& utf8, const TextStyle& style, Image& out, TextLayoutInfo* info) {
    // The comparisons are negated so that NaN, which fails every comparison, is refused as well.
    if (!(style.fontSize > 0 && style.fontSize <= kMaxFontSize) || !(style.dimensions.width >= 0) ||
        !(style.dimensions.height >= 0) || style.dimensions.width > kMaxEdge || style.dimensions.height > kMaxEdge) {
        ENG_LOGW("Text", "unusable text style: size %g, area %gx%g", style.fontSize, style.dimensions.width,
                 style.dimensions.height);
        return false;
    }
    // Held to the end because the face cache, each face's size and its single glyph slot are
    // shared by all calls.
    std::lock_guard<std::mutex> lock(mutex_);
    ResolvedFont font = resolveFont(style.fontName);
    auto face = static_cast<FT_Face>(font.path.empty() ? nullptr : faceFor(font.path));
    if (!face) {
        ENG_LOGW("Text", "no usable font for %s", style.fontName.c_str());
        return false;
    }
    // Set on every call, since one cached face serves all font sizes. A width of 0 means the same
    // as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(style.fontSize)));
    int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    int lineHeight = std::max(1, static_cast<int>(face->size->metrics.height >> 6));
    int areaW = static_cast<int>(std::ceil(style.dimensions.width));
    int areaH = static_cast<int>(std::ceil(style.dimensions.height));

    std::vector<std::u32string> lines;
    std::u32string para;
    std::u32string text = decodeUtf8(utf8);
    // Runs one step past the end to finish the last paragraph, so "a\n" gives "a" and an empty
    // line.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            wrapParagraph(face, para, style.wrap ? areaW : 0, lines);
            para.clear();
        } else if (text[i] != U'\r') {
            para.push_back(text[i]);
        }
    }
    // The loop makes one empty line even from empty text; this brings the count back to zero.
    if (utf8.empty()) lines.clear();
    std::vector<int> widths;
    int widest = 0;
    for (auto& l : lines) {
        widths.push_back(widthOf(face, l));
        widest = std::max(widest, widths.back());
    }
    int blockH = static_cast<int>(lines.size()) * lineHeight;
    // An area side of 0 means fit to the text.
    int w = areaW > 0 ? areaW : std::min(kMaxEdge, widest);
    int h = areaH > 0 ? areaH : std::min(kMaxEdge, blockH);
    if (info) {
        info->lineCount = static_cast<int>(lines.size());
        info->lineHeight = lineHeight;
        info->fontFile = font.path;
    }
    // Nothing to draw is a success with an empty image; `info` has already been filled.
    if (w <= 0 || h <= 0) {
        out = Image();
        return true;
    }
    Image img(w, h);
    for (size_t i = 0; i + 3 < img.data().size(); i += 4) img.data()[i] = img.data()[i + 1] = img.data()[i + 2] = 255;
    // For a height of 100 and a block of 60, centring starts at 20. A block taller than the area
    // gives a negative top, and blitGlyph clips what sticks out.
    int top = style.vAlign == TextAlignV::Top ? 0 : style.vAlign == TextAlignV::Center ? (h - blockH) / 2 : h - blockH;
    for (size_t li = 0; li < lines.size(); ++li) {
        int x = style.hAlign == TextAlignH::Left     ? 0
                : style.hAlign == TextAlignH::Center ? (w - widths[li]) / 2
                                                     : w - widths[li];
        int baseline = top + static_cast<int>(li) * lineHeight + ascender;
        const std::u32string& line = lines[li];
        for (size_t ci = 0; ci < line.size(); ++ci) {
            x += kerningOf(face, ci ? line[ci - 1] : 0, line[ci]);
            if (FT_Load_Char(face, line[ci], FT_LOAD_RENDER) != 0) continue;
            FT_GlyphSlot g = face->glyph;
            // bitmap_top counts upwards from the baseline while image rows count downwards, hence
            // the subtraction.
            blitGlyph(g->bitmap, x + g->bitmap_left, baseline - g->bitmap_top, img);
            x += static_cast<int>(g->advance.x >> 6);
        }
    }
    out = std::move(img);
    return true;
}

}  // namespace eng
