// Menu: touch tracking over its items and the two layouts.
#include "engine/scene/Menu.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace eng {

// Follows one finger from press to release over the menu's items and places those items in a
// column or row. A press picks the topmost usable item and remembers it with the touch id; later
// events with another id are ignored. Release, cancel, disabling, leaving the stage and removing
// the held item all end in letGo(), which clears both the selected look and the tracking.
Menu* Menu::create() { return createAutoreleased<Menu>(); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    return createWith<Menu>([&](Menu* m) { return m->initWithItems(items); });
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    Layer::init();
    Size win = Director::instance().getWinSize();
    setPosition(win.width / 2, win.height / 2);
    setTouchPriority(kDefaultHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    int z = 0;
    for (MenuItem* item : items) {
        if (!item) {
            ENG_LOGW("Menu", "null item skipped");
            continue;
        }
        // z grows only for real items, so later ones lie on top and are found first by itemAt().
        addChild(item, z++);
    }
    return true;
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) letGo();
}

// Registration depends on being on stage, not on visibility, so a hidden menu or one under a
// hidden parent has to turn touches down itself.
bool Menu::shownOnScreen() const {
    if (!isRunning()) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) {
    // The backward walk below finds the topmost item only if the children are in drawing order.
    sortAllChildren();
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

void Menu::letGo() {
    // The weak reference may already be null if the item was destroyed while held; the touch id is
    // cleared all the same.
    if (MenuItem* item = tracked_.get()) item->unselected();
    tracked_.reset();
    trackedTouch_ = -1;
}

bool Menu::onTouchBegan(Touch* t) {
    // One finger at a time: a second touch while one is held is left to others.
    if (tracked_.get() || !enabled_ || !shownOnScreen()) return false;
    MenuItem* item = itemAt(t->getLocation());
    if (!item) return false;
    tracked_.reset(item);
    trackedTouch_ = t->getId();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* t) {
    if (t->getId() != trackedTouch_) return;
    MenuItem* item = tracked_.get();
    if (!item) return;
    bool over = item->isEnabled() && item->isVisible() && item->containsWorldPoint(t->getLocation());
    if (over && !item->isSelected()) item->selected();
    else if (!over && item->isSelected())
        item->unselected();
}

void Menu::onTouchEnded(Touch* t) {
    if (t->getId() != trackedTouch_) return;
    RefPtr<MenuItem> item(tracked_.get());
    // Decided before letGo() clears the tracking. The parent test stops an item that moved out of
    // the menu during the touch from firing.
    bool fire = item && item->getParent() == this && item->isEnabled() && item->isVisible() && enabled_ &&
                item->containsWorldPoint(t->getLocation());
    // Done before the callback, which therefore finds the item unselected and the menu free for a
    // new touch.
    letGo();
    if (fire) {
        RefPtr<Menu> keep(this);  // the callback may take the menu off stage
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* t) {
    if (t->getId() == trackedTouch_) letGo();
}

void Menu::onExit() {
    letGo();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == tracked_.get()) letGo();
    Layer::removeChild(child, cleanup);
}

void Menu::alignItemsVertically(float padding) {
    sortAllChildren();
    // Starting at -padding leaves one gap fewer than there are items. Two items 40 high with
    // padding 5 give 85, so y starts at 42.5 and the centres land at 22.5 and -22.5.
    float total = -padding;
    for (Node* c : getChildren()) total += c->getContentSize().height * c->getScaleY() + padding;
    float y = total / 2;
    for (Node* c : getChildren()) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    sortAllChildren();
    float total = -padding;
    for (Node* c : getChildren()) total += c->getContentSize().width * c->getScaleX() + padding;
    // Widths 100 and 50 with padding 10 total 160: x starts at -80 and the centres land at -30 and
    // 55.
    float x = -total / 2;
    for (Node* c : getChildren()) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace eng
