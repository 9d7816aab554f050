// MenuItemLabel and MenuItemFont: the label's pressed and disabled looks.
#include "engine/scene/MenuItemLabel.h"

#include "engine/core/Log.h"

namespace eng {

MenuItemLabel* MenuItemLabel::create(Node* label, MenuCallback callback) {
    return createWith<MenuItemLabel>([&](MenuItemLabel* m) { return m->initWithLabel(label, std::move(callback)); });
}

bool MenuItemLabel::initWithLabel(Node* label, MenuCallback callback) {
    // A parent would already own the label, and addChild at the end would refuse it, leaving an
    // item without its picture.
    if (!label || label->getParent()) {
        ENG_LOGW("MenuItemLabel", "%s", label ? "the label already has a parent" : "no label");
        return false;
    }
    initWithCallback(std::move(callback));
    label_ = label;
    // Taking over the label's own colour lets applyColor bring back the tint it arrived with once
    // the item is enabled again.
    color_ = label->getColor();
    setContentSize(label->getContentSize());
    // Centred, so the pressed zoom grows it evenly round the middle.
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    // A label that ignores its anchor would have its corner, not its middle, put at the position.
    // For a 100 by 40 label the position is (50, 20).
    label->ignoreAnchorPointForPosition(false);
    label->setPosition(contentSize_.width / 2, contentSize_.height / 2);
    addChild(label);
    return true;
}

void MenuItemLabel::setDisabledColor(const Color3B& c) {
    disabledColor_ = c;
    applyColor();
}

// Uses label_ unchecked, so the item must have been through a successful initWithLabel first.
void MenuItemLabel::applyColor() { label_->setColor(isEnabled() ? color_ : disabledColor_); }

void MenuItemLabel::selected() {
    MenuItem::selected();
    // A disabled item does not grow, though the base class still hears of the press.
    if (isEnabled()) label_->setScale(kSelectedZoom);
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    // Not tied to isEnabled(), so an item disabled while pressed still shrinks back.
    label_->setScale(1.0f);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // The base call comes first because applyColor reads isEnabled().
    MenuItem::setEnabled(enabled);
    applyColor();
}

void MenuItemLabel::setColor(const Color3B& c) {
    // Stored even while disabled; the grey stays and the new colour shows on enabling.
    MenuItem::setColor(c);
    applyColor();
}

namespace {
std::string g_fontName = "Arial";
float g_fontSize = 32;
}  // namespace

void MenuItemFont::setDefaultFont(const std::string& name, float size) {
    // Written as a negated test so that NaN is refused along with zero and negative sizes.
    if (!(size > 0)) {
        ENG_LOGW("MenuItemFont", "default size %g refused", size);
        return;
    }
    g_fontName = name.empty() ? "Arial" : name;
    g_fontSize = size;
}
const std::string& MenuItemFont::defaultFontName() { return g_fontName; }
float MenuItemFont::defaultFontSize() { return g_fontSize; }

MenuItemFont* MenuItemFont::create(const std::string& text, MenuCallback callback) {
    LabelTTF* label = LabelTTF::create(text, g_fontName, g_fontSize);
    if (!label) {
        ENG_LOGW("MenuItemFont", "'%s': no label", text.c_str());
        return nullptr;
    }
    return createWith<MenuItemFont>([&](MenuItemFont* m) { return m->initWithLabel(label, std::move(callback)); });
}

}  // namespace eng
