// A menu: a layer of MenuItems that listens to one finger at a time. It registers
// with the touch dispatcher as a targeted, swallowing handler (priority -128 by
// default, so it answers before the page under it), claims a touch that begins on
// an enabled, visible item, shows that item selected while the finger stays on
// it, fires the item on release over it, and on cancel just lets go.
// Like other layers it is as big as the design area and placed by its corner; it
// starts at the centre of the design area, so items at (0, 0) sit in the middle.
// Depends on Layer and MenuItem; never keeps an item alive that left the menu.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace eng {

class Menu : public Layer {
public:
    static constexpr int kDefaultHandlerPriority = -128;
    static constexpr float kDefaultPadding = 5;

    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    // Takes effect at once, also while the menu is on stage.
    void setHandlerPriority(int priority) { setTouchPriority(priority); }
    int getHandlerPriority() const { return getTouchPriority(); }
    // A disabled menu claims no touches (its items keep their own flags).
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Items in a column (top to bottom, in child order) or a row (left to right),
    // centred on the menu's origin, `padding` points apart.
    void alignItemsVertically(float padding = kDefaultPadding);
    void alignItemsHorizontally(float padding = kDefaultPadding);

    // The item a finger holds now, or null.
    MenuItem* getTrackedItem() const { return tracked_.get(); }

    bool onTouchBegan(Touch* t) override;
    void onTouchMoved(Touch* t) override;
    void onTouchEnded(Touch* t) override;
    void onTouchCancelled(Touch* t) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

protected:
    ENG_CREATABLE
    Menu() = default;

private:
    // The topmost enabled, visible item under the world point.
    MenuItem* itemAt(const Vec2& worldPoint);
    bool shownOnScreen() const;
    void letGo();

    WeakRef<MenuItem> tracked_;
    int trackedTouch_ = -1;
    bool enabled_ = true;
};

}  // namespace eng
