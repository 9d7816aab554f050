// MenuItemImage: choosing which picture shows.
#include "engine/scene/MenuItemImage.h"

#include "engine/core/Log.h"
#include "engine/scene/SpriteFrameCache.h"

namespace eng {
namespace {

// Builds a menu item from up to three sprites and shows one of them according to the enabled and
// selected flags. Names are looked up among the cached sprite frames first and only then loaded as
// files. All the pictures are children of the item from the start; a state change only switches
// their visibility through updateShown().
Sprite* pictureNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    if (SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name))
        return Sprite::createWithSpriteFrame(frame);
    return Sprite::create(name);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, MenuCallback callback) {
    Sprite* n = pictureNamed(normal);
    // Only the normal picture is required. A missing selected or disabled one is passed on as null
    // and getShownImage() falls back to the normal picture.
    if (!n) {
        ENG_LOGW("MenuItemImage", "normal picture '%s' cannot be loaded", normal.c_str());
        return nullptr;
    }
    return createWithSprites(n, pictureNamed(selected), pictureNamed(disabled), std::move(callback));
}

MenuItemImage* MenuItemImage::createWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled,
                                                MenuCallback callback) {
    return createWith<MenuItemImage>(
        [&](MenuItemImage* m) { return m->initWithSprites(normal, selected, disabled, std::move(callback)); });
}

bool MenuItemImage::initWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled, MenuCallback callback) {
    if (!normal) {
        ENG_LOGW("MenuItemImage", "no normal picture");
        return false;
    }
    // Checked before anything is stored or added, so a refusal leaves the given sprites as they
    // were.
    if (normal->getParent() || (selected && selected->getParent()) || (disabled && disabled->getParent())) {
        ENG_LOGW("MenuItemImage", "a picture already has a parent");
        return false;
    }
    initWithCallback(std::move(callback));
    normal_ = normal;
    selected_ = selected;
    disabled_ = disabled;
    adopt(normal_);
    adopt(selected_);
    adopt(disabled_);
    // The hit test uses this size, so the touch area follows the normal picture even while a
    // larger or smaller one shows.
    setContentSize(normal_->getContentSize());
    updateShown();
    return true;
}

void MenuItemImage::adopt(Sprite* image) {
    if (!image) return;
    // With the anchor at the corner, pictures of different sizes line up at the item's bottom
    // left.
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(0, 0);
    addChild(image);
}

Sprite* MenuItemImage::getShownImage() const {
    // Disabled wins over selected, so an item disabled under a finger doesn't show its selected
    // picture.
    if (!isEnabled()) return disabled_ ? disabled_ : normal_;
    if (isSelected() && selected_) return selected_;
    return normal_;
}

void MenuItemImage::updateShown() {
    Sprite* shown = getShownImage();
    for (Sprite* s : {normal_, selected_, disabled_})
        if (s) s->setVisible(s == shown);
}

void MenuItemImage::selected() {
    // The base call sets the flag that updateShown() reads, so it has to come first; the same
    // holds for unselected() and setEnabled().
    MenuItem::selected();
    updateShown();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateShown();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateShown();
}

void MenuItemImage::setColor(const Color3B& c) {
    MenuItem::setColor(c);
    // Hidden pictures are tinted too, so a later state change shows the right colour at once.
    for (Sprite* s : {normal_, selected_, disabled_})
        if (s) s->setColor(c);
}

void MenuItemImage::setOpacity(uint8_t o) {
    MenuItem::setOpacity(o);
    for (Sprite* s : {normal_, selected_, disabled_})
        if (s) s->setOpacity(o);
}

}  // namespace eng
