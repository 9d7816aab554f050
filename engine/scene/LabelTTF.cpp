// LabelTTF: re-rasterizing on change and showing the picture as the sprite's texture.
#include "engine/scene/LabelTTF.h"

#include "engine/core/Log.h"

namespace eng {

// Turns a string and a text style into a texture that the sprite base class shows. Each setter
// drops a value equal to the stored one, stores a new one and calls rerender(), which does the
// drawing for setup and setters alike. The stored text and style change before the drawing is
// tried, so after a failure the getters report the new values while the old picture stays.
LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextAlignH hAlign, TextAlignV vAlign) {
    return createWith<LabelTTF>(
        [&](LabelTTF* l) { return l->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign); });
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignH hAlign, TextAlignV vAlign) {
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused as well.
    if (!(fontSize > 0 && fontSize <= 1024)) {
        ENG_LOGW("LabelTTF", "font size %g is unusable", fontSize);
        return false;
    }
    if (!(dimensions.width >= 0 && dimensions.height >= 0)) {
        ENG_LOGW("LabelTTF", "text area %g x %g is unusable", dimensions.width, dimensions.height);
        return false;
    }
    Sprite::init();
    text_ = text;
    style_.fontName = fontName.empty() ? "Arial" : fontName;
    style_.fontSize = fontSize;
    style_.dimensions = dimensions;
    style_.hAlign = hAlign;
    style_.vAlign = vAlign;
    // The result of the drawing isn't checked here: a label whose first picture fails still
    // initialises, just without a texture.
    rerender();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rerender();
}

void LabelTTF::setFontName(const std::string& name) {
    // The empty name is replaced before the comparison, so passing "" to a label already in Arial
    // draws nothing again.
    std::string n = name.empty() ? "Arial" : name;
    if (n == style_.fontName) return;
    style_.fontName = n;
    rerender();
}

void LabelTTF::setFontSize(float size) {
    if (!(size > 0 && size <= 1024)) {
        ENG_LOGW("LabelTTF", "setFontSize: %g is unusable, kept %g", size, style_.fontSize);
        return;
    }
    if (size == style_.fontSize) return;
    style_.fontSize = size;
    rerender();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (!(dimensions.width >= 0 && dimensions.height >= 0)) {
        ENG_LOGW("LabelTTF", "setDimensions: %g x %g is unusable", dimensions.width, dimensions.height);
        return;
    }
    if (dimensions == style_.dimensions) return;
    style_.dimensions = dimensions;
    rerender();
}

void LabelTTF::setHorizontalAlignment(TextAlignH align) {
    if (align == style_.hAlign) return;
    style_.hAlign = align;
    rerender();
}

void LabelTTF::setVerticalAlignment(TextAlignV align) {
    if (align == style_.vAlign) return;
    style_.vAlign = align;
    rerender();
}

void LabelTTF::rerender() {
    Image picture;
    // Counted before the attempt, so failed drawings and empty pictures add to the count too.
    ++renderCount_;
    if (!TextRasterizer::instance().render(text_, style_, picture)) {
        ENG_LOGW("LabelTTF", "'%s' could not be drawn in %s; the label keeps its old picture", text_.c_str(),
                 style_.fontName.c_str());
        return;
    }
    // An empty picture counts as success, unlike the failures around it: the old texture has to
    // go, or a cleared label would go on showing its former text.
    if (picture.empty()) {
        // Nothing to show (empty text without an area): no texture, no size.
        setTexture(nullptr);
        setTextureRect(Rect(), false, style_.dimensions);
        return;
    }
    Texture2D* texture = Texture2D::createWithImage(picture);
    if (!texture) {
        ENG_LOGW("LabelTTF", "'%s': no texture for a %d x %d picture", text_.c_str(), picture.width(),
                 picture.height());
        return;
    }
    setTexture(texture);
    // The rectangle spans the whole new picture, since its size may differ from the one before.
    setTextureRect(Rect(0, 0, static_cast<float>(picture.width()), static_cast<float>(picture.height())));
}

}  // namespace eng
