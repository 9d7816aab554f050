// A system-font label: text in a font from this machine (through fontconfig; an
// unknown family falls back to a sans font), a size in points, an optional text
// area with horizontal and vertical alignment, and a colour. The text is turned
// into one premultiplied white-on-clear texture, shown as one sprite quad that the
// colour tints; it is drawn again only when the text or its style changes.
// Depends on Sprite and the text rasterizer. Never rasterizes in draw(): the new
// picture is ready (and the content size right) as soon as a setter returns.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/text/TextRasterizer.h"

namespace eng {

class LabelTTF : public Sprite {
public:
    // `dimensions` 0 on an axis: as wide (or tall) as the text.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size(), TextAlignH hAlign = TextAlignH::Center,
                            TextAlignV vAlign = TextAlignV::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                        TextAlignH hAlign, TextAlignV vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return style_.fontName; }
    // Sizes outside (0, 1024] are refused with a log line.
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return style_.dimensions; }
    void setHorizontalAlignment(TextAlignH align);
    TextAlignH getHorizontalAlignment() const { return style_.hAlign; }
    void setVerticalAlignment(TextAlignV align);
    TextAlignV getVerticalAlignment() const { return style_.vAlign; }

    // How many times the text was turned into a picture (tests check that an
    // unchanged setter does not redraw it).
    int renderCount() const { return renderCount_; }

protected:
    ENG_CREATABLE
    LabelTTF() = default;

private:
    // Builds the picture for the current text and style; keeps the old one on failure.
    void rerender();

    std::string text_;
    TextStyle style_;
    int renderCount_ = 0;
};

}  // namespace eng
