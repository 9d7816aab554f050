// The text form of the bitmap-font (.fnt) format: "info", "common", "page", "char"
// and "kerning" lines of key=value pairs. Gives the pages' picture files, each
// glyph's rectangle in its page, offsets and advance, and kerning pairs. Knows
// nothing of textures; the bitmap label loads the pages. Never trusts a number it
// reads: a bad line is logged (with its line number) and skipped.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

struct BitmapGlyph {
    uint32_t id = 0;
    Rect rect;  // pixels in the page, y from the top
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

struct BitmapFontFile {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;
    std::vector<std::string> pages;  // picture paths, by page id, relative to the .fnt's folder
    std::unordered_map<uint32_t, BitmapGlyph> glyphs;
    std::unordered_map<uint64_t, int> kerning;

    const BitmapGlyph* glyph(uint32_t id) const;
    int kerningAmount(uint32_t first, uint32_t second) const;

    // False, with a log line, when there is no "common" line or no usable page.
    bool parse(const std::string& text, const std::string& sourceName = "<memory>");
    // Reads the file through FileUtils; page names become paths beside it.
    bool load(const std::string& name);
};

}  // namespace eng
