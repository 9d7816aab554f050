// MenuItem: the callback, the flags and the hit test.
#include "engine/scene/MenuItem.h"

namespace eng {

MenuItem* MenuItem::create(MenuCallback callback) {
    return createWith<MenuItem>([&](MenuItem* m) { return m->initWithCallback(std::move(callback)); });
}

bool MenuItem::initWithCallback(MenuCallback callback) {
    anchor_ = Vec2(0.5f, 0.5f);
    markTransformDirty();
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (a dialog closing itself); keep both alive.
    RefPtr<MenuItem> keep(this);
    MenuCallback callback = callback_;
    callback(this);
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

}  // namespace eng
