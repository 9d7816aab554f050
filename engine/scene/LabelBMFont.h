// A bitmap-font label: text drawn with the glyphs of a text .fnt file, one quad per
// glyph taken from the font's page pictures. Kerning pairs, "\n" line breaks, an
// optional width to wrap at word boundaries, alignment of each line, colour and
// opacity. Every glyph of one page goes to the renderer in one submission, so a
// one-page font is one draw call however long the text.
// Depends on Node, the .fnt parser and the director's texture cache. Parsed fonts
// are shared between labels by file; never reads a file while drawing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/text/BitmapFontFile.h"
#include "engine/text/TextRasterizer.h"

namespace eng {

class Texture2D;

class LabelBMFont : public Node {
public:
    // Null (with a log line) when the font file or one of its pages cannot be loaded.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextAlignH align = TextAlignH::Left);
    bool initWithString(const std::string& text, const std::string& fntFile, float width, TextAlignH align);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // 0: no wrapping, the label is as wide as its longest line.
    void setWidth(float width);
    float getWidth() const { return width_; }
    void setAlignment(TextAlignH align);
    TextAlignH getAlignment() const { return align_; }
    const std::string& getFntFile() const { return fntFile_; }

    // Glyph quads laid out (tests and the scene loader look at the count).
    size_t glyphCount() const;

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) override;

    // Forgets the parsed fonts (their pages stay in the texture cache).
    static void purgeFontCache();

protected:
    ENG_CREATABLE
    LabelBMFont() = default;

private:
    // One glyph in node space (bottom-left origin) and its texture coordinates.
    struct Glyph {
        Rect box;
        float u0, v0, u1, v1;
    };
    void layout();

    std::shared_ptr<const BitmapFontFile> font_;
    std::vector<RefPtr<Texture2D>> pages_;
    std::vector<std::vector<Glyph>> glyphsByPage_;
    std::vector<Quad> scratch_;  // reused from frame to frame
    std::string text_, fntFile_;
    float width_ = 0;
    TextAlignH align_ = TextAlignH::Left;
};

}  // namespace eng
