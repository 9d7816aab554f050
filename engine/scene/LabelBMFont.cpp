// LabelBMFont: font sharing, line breaking and per-page glyph quads.
#include "engine/scene/LabelBMFont.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/QuadMath.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {

// Lays out text in a bitmap font and draws it as textured quads, one batch per font page. Creating
// a label loads the font, shared between labels through this cache, and a texture for each page;
// layout then breaks the text into lines and stores glyph boxes in node space. Changes to text,
// width or alignment run layout again, while draw only transforms the stored boxes and applies the
// current colour.
std::map<std::string, std::shared_ptr<const BitmapFontFile>>& fontCache() {
    static std::map<std::string, std::shared_ptr<const BitmapFontFile>> cache;
    return cache;
}

// The cache key is the resolved path, so different names for one file share a font. A failed load
// is not remembered and is tried again on the next call.
std::shared_ptr<const BitmapFontFile> loadFont(const std::string& name) {
    std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) return nullptr;
    auto& cache = fontCache();
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto font = std::make_shared<BitmapFontFile>();
    if (!font->load(path)) return nullptr;
    cache[path] = font;
    return font;
}

// Width of a line from its first pen position to the end of its last advance;
// trailing spaces do not count, so alignment looks at the ink.
int lineWidth(const BitmapFontFile& font, const std::u32string& line) {
    size_t end = line.size();
    while (end > 0 && line[end - 1] == U' ') --end;
    // Characters without a glyph add nothing, and kerning applies from the second character on.
    // Advances of 10 and 8 with a kerning of -1 give 17, with or without a space after them.
    // layout moves its pen by the same sums, so the two must change together or alignment drifts.
    int w = 0;
    for (size_t i = 0; i < end; ++i) {
        const BitmapGlyph* g = font.glyph(line[i]);
        if (!g) continue;
        w += (i ? font.kerningAmount(line[i - 1], line[i]) : 0) + g->xAdvance;
    }
    return w;
}

// "\n" breaks, then greedy wrapping at spaces (or between characters for a word
// longer than the width) when a width is given.
std::vector<std::u32string> breakLines(const BitmapFontFile& font, const std::u32string& text, float width) {
    std::vector<std::u32string> lines;
    std::u32string line;
    auto flush = [&] {
        lines.push_back(line);
        line.clear();
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            flush();
            continue;
        }
        // Dropping the carriage return makes "\r\n" count as a single break.
        if (c == U'\r') continue;
        line.push_back(c);
        // A space never forces a wrap, since trailing spaces have no width here. A lone character
        // is always accepted, however narrow the width, which also keeps size() - 2 below from
        // wrapping around.
        if (width <= 0 || c == U' ' || line.size() == 1 || lineWidth(font, line) <= width) continue;
        size_t space = line.find_last_of(U' ', line.size() - 2);
        // The space stays on the line being closed. With advances of 10 and a width of 50, "abc
        // def" overflows at "abc de": the cut is 4, leaving "abc " and carrying "de" over. Without
        // a space only the newest character moves down, so "abcdef" becomes "abcde" and "f".
        size_t cut = space == std::u32string::npos ? line.size() - 1 : space + 1;
        std::u32string rest = line.substr(cut);
        line.erase(cut);
        flush();
        line = rest;
    }
    // Runs even when the line is empty, so text ending in a newline gets one more, blank line that
    // adds to the height.
    flush();
    return lines;
}

}  // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width, TextAlignH align) {
    return createWith<LabelBMFont>([&](LabelBMFont* l) { return l->initWithString(text, fntFile, width, align); });
}

// Labels already built share ownership of their font and keep working; later labels load the file
// afresh.
void LabelBMFont::purgeFontCache() { fontCache().clear(); }

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width, TextAlignH align) {
    auto font = loadFont(fntFile);
    if (!font) {
        ENG_LOGW("LabelBMFont", "font file %s cannot be loaded", fntFile.c_str());
        return false;
    }
    TextureCache* textures = Director::instance().getTextureCache();
    if (!textures) {
        ENG_LOGW("LabelBMFont", "%s: no texture cache (director not initialised)", fntFile.c_str());
        return false;
    }
    // Pages are gathered locally and the members are set only once every page has loaded, so a
    // failure leaves the label as it was. The order follows font->pages, as layout indexes pages_
    // by a glyph's page number.
    std::vector<RefPtr<Texture2D>> pages;
    for (const auto& page : font->pages) {
        Texture2D* t = textures->addImage(page);
        if (!t) {
            ENG_LOGW("LabelBMFont", "%s: page picture %s cannot be loaded", fntFile.c_str(), page.c_str());
            return false;
        }
        pages.emplace_back(t);
    }
    anchor_ = Vec2(0.5f, 0.5f);
    font_ = font;
    pages_ = std::move(pages);
    fntFile_ = fntFile;
    text_ = text;
    // Zero stands for no wrapping; negative widths and NaN end up there too.
    width_ = width > 0 ? width : 0;
    align_ = align;
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelBMFont::setWidth(float width) {
    width = width > 0 ? width : 0;
    if (width == width_) return;
    width_ = width;
    layout();
}

void LabelBMFont::setAlignment(TextAlignH align) {
    if (align == align_) return;
    align_ = align;
    layout();
}

// Counts the quads built, so spaces with an empty picture and characters missing from the font are
// not included.
size_t LabelBMFont::glyphCount() const {
    size_t n = 0;
    for (const auto& page : glyphsByPage_) n += page.size();
    return n;
}

void LabelBMFont::layout() {
    glyphsByPage_.assign(pages_.size(), {});
    if (!font_) return;
    const BitmapFontFile& font = *font_;
    std::u32string text = decodeUtf8(text_);
    std::vector<std::u32string> lines = text.empty() ? std::vector<std::u32string>() : breakLines(font, text, width_);
    int widest = 0;
    std::vector<int> widths;
    for (const auto& l : lines) {
        widths.push_back(lineWidth(font, l));
        widest = std::max(widest, widths.back());
    }
    // A given width becomes the content width even when the text is narrower, and lines are
    // aligned within it; otherwise the widest line sets it.
    float w = width_ > 0 ? width_ : static_cast<float>(widest);
    float h = static_cast<float>(lines.size() * font.lineHeight);
    int missing = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        float pen = align_ == TextAlignH::Left     ? 0
                    : align_ == TextAlignH::Center ? (w - widths[li]) / 2
                                                   : w - widths[li];
        // y grows upwards, so the first line starts at the full height: three lines of height 20
        // have their tops at 60, 40 and 20.
        float lineTop = h - static_cast<float>(li * font.lineHeight);
        const std::u32string& line = lines[li];
        for (size_t ci = 0; ci < line.size(); ++ci) {
            const BitmapGlyph* g = font.glyph(line[ci]);
            if (!g) {
                ++missing;
                continue;
            }
            pen += ci ? font.kerningAmount(line[ci - 1], line[ci]) : 0;
            const Texture2D* page = pages_[static_cast<size_t>(g->page)].get();
            // Glyphs with an empty picture, such as a usual space, get no quad but still advance
            // the pen below.
            if (g->rect.size.width > 0 && g->rect.size.height > 0) {
                float pw = static_cast<float>(page->pixelsWide()), ph = static_cast<float>(page->pixelsHigh());
                Glyph q;
                // yOffset runs down from the line's top: with a top of 60, an offset of 4 and a
                // height of 12, the box spans y from 44 to 56.
                q.box = Rect(pen + g->xOffset, lineTop - g->yOffset - g->rect.size.height, g->rect.size.width,
                             g->rect.size.height);
                q.u0 = g->rect.minX() / pw;
                q.u1 = g->rect.maxX() / pw;
                q.v0 = g->rect.minY() / ph;
                q.v1 = g->rect.maxY() / ph;
                glyphsByPage_[static_cast<size_t>(g->page)].push_back(q);
            }
            pen += g->xAdvance;
        }
    }
    if (missing > 0)
        ENG_LOGW("LabelBMFont", "%d characters of '%s' are not in %s; left out", missing, text_.c_str(),
                 fntFile_.c_str());
    setContentSize(Size(w, h));
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) {
    for (size_t p = 0; p < glyphsByPage_.size(); ++p) {
        const auto& glyphs = glyphsByPage_[p];
        if (glyphs.empty()) continue;
        Texture2D* page = pages_[p].get();
        // The page's premultiplied flag decides both the vertex colour and the blend function
        // below; the two must agree or glyph edges blend wrongly.
        Color4B c = vertexColor(color_, displayedOpacity, page->hasPremultipliedAlpha());
        scratch_.clear();
        for (const Glyph& g : glyphs) {
            const Rect& b = g.box;
            // Corners go bottom left, bottom right, top left, top right. The box's lower edge
            // takes v1, the larger v, because picture rows count downwards while node y goes up.
            scratch_.push_back(Quad{worldVertex(toWorld, Vec2(b.minX(), b.minY()), c, g.u0, g.v1),
                                    worldVertex(toWorld, Vec2(b.maxX(), b.minY()), c, g.u1, g.v1),
                                    worldVertex(toWorld, Vec2(b.minX(), b.maxY()), c, g.u0, g.v0),
                                    worldVertex(toWorld, Vec2(b.maxX(), b.maxY()), c, g.u1, g.v0)});
        }
        BlendFunc blend = page->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::straight();
        renderer.drawQuads(scratch_.data(), static_cast<int>(scratch_.size()), page, blend);
    }
}

}  // namespace eng
