// The base of everything a Menu can hold: a node with a callback that fires when a
// touch is released over it, a selected look while a finger rests on it, and an
// enabled flag. Subclasses change how selection and disabling look.
// Depends on Node only; never looks at touches itself (the Menu does that).
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace eng {

class MenuItem;
using MenuCallback = std::function<void(MenuItem*)>;

class MenuItem : public Node {
public:
    static MenuItem* create(MenuCallback callback = nullptr);
    bool initWithCallback(MenuCallback callback);

    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    // Fires the callback when the item is enabled; the item stays alive meanwhile.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // True when the world point lies on the item's content (edges included).
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    ENG_CREATABLE
    MenuItem() = default;

private:
    MenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace eng
