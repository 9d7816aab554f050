// Turns a string into a picture for system-font labels: FreeType glyphs laid out in
// lines (explicit "\n" breaks, wrapping at word boundaries when a width is given),
// aligned in the text area, drawn white with the glyph coverage as alpha. Fonts come
// through resolveFont. Never touches GL; the label uploads the Image.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace eng {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Center, Bottom };

struct TextStyle {
    std::string fontName = "Arial";
    float fontSize = 24;  // pixels from line to line before the font's own spacing
    Size dimensions;      // 0 on an axis: as wide (or tall) as the text
    TextAlignH hAlign = TextAlignH::Left;
    TextAlignV vAlign = TextAlignV::Top;
    bool wrap = true;  // only when a width is given
};

struct TextLayoutInfo {
    int lineCount = 0;
    int lineHeight = 0;
    std::string fontFile;  // the file that drew the text
};

class TextRasterizer {
public:
    static TextRasterizer& instance();
    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // False, with a log line, when the style is unusable or no font can be loaded.
    // Empty text gives a transparent picture of the given dimensions (or an empty one).
    bool render(const std::string& utf8, const TextStyle& style, Image& out, TextLayoutInfo* info = nullptr);

private:
    struct Library;
    void* faceFor(const std::string& path);  // FT_Face, cached per file

    std::mutex mutex_;
    std::unique_ptr<Library> lib_;  // complete in TextRasterizer.cpp, where the destructor is
    std::map<std::string, void*> faces_;
};

}  // namespace eng
