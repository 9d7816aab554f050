// QmPopupMenu: folding and unfolding the two lists, the quarter rule, and the
// operations that open, close and edit the menu.
#include "chrome/QmPopupMenu.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"
#include "toolkit/actions/KzActionRemove.h"
#include "toolkit/nodes/KzSprite.h"

QmPopupMenu* QmPopupMenu::create(eng::Ref* target, QmClickSelector selector) {
    return eng::createWith<QmPopupMenu>([&](QmPopupMenu* m) { return m->init(target, selector); });
}

// The local reference keeps the menu alive to the end of the call, as the toolbar's handling may
// run a receiver that drops it. A click on the main item toggles first, so whoever is told of the
// click already finds isOpened() in its new state.
void QmPopupMenu::onMenuClick(eng::Node* sender) {
    if (!sender) return;
    eng::RefPtr<QmPopupMenu> keep(this);
    if (sender == getItemByTag(mainItemTag_)) toggleMenu();
    QmToolbar::onMenuClick(sender);
}

void QmPopupMenu::onSpriteItemClick(eng::Node* node, void* touch) {
    // A list item still under the main button (just starting to unfold, or nearly
    // folded) is drawn behind it: a tap there means the main button, not, say, home.
    KzBase* main = KzBase::convertToKzBase(getItemByTag(mainItemTag_));
    // Only items of the two lists are redirected; other toolbar buttons keep their own clicks even
    // where they overlap the main one.
    if (main && node && touch && node != main->nodeInstance() && isListItem(node->getTag()) &&
        main->containsTouchLocation(static_cast<eng::Touch*>(touch)))
        node = main->nodeInstance();
    QmToolbar::onSpriteItemClick(node, touch);
}

bool QmPopupMenu::isListItem(int tag) const {
    auto in = [tag](const std::vector<int>& list) { return std::find(list.begin(), list.end(), tag) != list.end(); };
    return in(horizontalTags_) || in(verticalTags_);
}

// Does nothing when already open or without a main item. opened_ is set before refreshMainItem,
// which picks the picture from it.
void QmPopupMenu::openMenuNow() {
    eng::Node* main = getItemByTag(mainItemTag_);
    if (opened_ || !main) return;
    opened_ = true;
    eng::Size win = eng::Director::instance().getWinSize();
    eng::Size box = main->getBoundingBox().size;
    eng::Vec2 at = main->getPosition();
    // One step is the main button's size plus the gap: a button 60 wide with the default gap of 10
    // gives 70, so from x = 100 in a window 960 wide the items land at 170, 240 and so on, and
    // from x = 900 at 830, 760. Exactly half way counts as the left or lower half.
    float dx = box.width + buttonSpace_, dy = box.height + buttonSpace_;
    unfoldList(horizontalTags_, eng::Vec2(at.x > win.width / 2 ? -dx : dx, 0));
    unfoldList(verticalTags_, eng::Vec2(0, at.y > win.height / 2 ? -dy : dy));
    refreshMainItem();
}

// Has no check of opened_, so closeMenu can use it to put the items of a closed menu back in
// place.
void QmPopupMenu::closeMenuNow(bool animated) {
    opened_ = false;
    foldList(horizontalTags_, animated);
    foldList(verticalTags_, animated);
    refreshMainItem();
}

void QmPopupMenu::unfoldList(const std::vector<int>& tags, const eng::Vec2& step) {
    eng::Node* main = getItemByTag(mainItemTag_);
    if (!main) return;
    eng::Vec2 p = main->getPosition();
    for (int tag : tags) {
        // The position advances before the lookup, so a tag without an item leaves an empty slot
        // and the later items keep their places.
        p = p + step;
        eng::Node* item = getItemByTag(tag);
        if (!item) continue;
        // Cancels a fold still under way, whose closing Hide would otherwise make the unfolded
        // item vanish.
        item->stopAllActions();
        item->runAction(
            eng::Sequence::create(eng::Show::create(), eng::EaseBackOut::create(eng::MoveTo::create(kFoldSeconds, p))));
    }
}

void QmPopupMenu::foldList(const std::vector<int>& tags, bool animated) {
    eng::Node* main = getItemByTag(mainItemTag_);
    if (!main) return;
    for (size_t i = 0; i < tags.size(); ++i) {
        eng::Node* item = getItemByTag(tags[i]);
        if (!item) continue;
        item->stopAllActions();
        if (animated) {
            item->runAction(
                eng::Sequence::create(eng::MoveTo::create(kFoldSeconds, main->getPosition()), eng::Hide::create()));
            continue;
        }
        item->setVisible(false);
        item->setPosition(main->getPosition());
        // Seats the list just below the main button in drawing order, earlier tags on top: with
        // the main button at 5, the items get 4, 3, 2. The animated path leaves the order alone
        // and relies on an earlier immediate fold having set it.
        int z = main->getLocalZOrder() - 1 - static_cast<int>(i);
        if (eng::Node* parent = item->getParent()) parent->reorderChild(item, z);
    }
}

void QmPopupMenu::toggleMenu() {
    if (opened_) closeMenuNow(true);
    else
        openMenuNow();
}

void QmPopupMenu::refreshMainItem() {
    // A main item that is not a KzSprite keeps its picture; the menu still folds and unfolds.
    auto* main = dynamic_cast<KzSprite*>(getItemByTag(mainItemTag_));
    if (!main) return;
    if (opened_) main->loadSpriteTextureAddSuffix("_", "opened", false);
    else
        main->loadSpriteTextureRemoveSuffix("_", false);
}

void QmPopupMenu::notifyMainItem() {
    // The qualified call skips this class's onMenuClick, which would toggle the menu a second
    // time.
    if (eng::Node* main = getItemByTag(mainItemTag_)) QmToolbar::onMenuClick(main);
}

void QmPopupMenu::openMenu(bool notify) {
    if (opened_) return;
    toggleMenu();
    if (notify) notifyMainItem();
}

void QmPopupMenu::closeMenu(bool notify, bool immediate) {
    // An immediate close goes through even when the menu is closed: it cuts short a fold still
    // moving and, with notify, still reports to the main item.
    if (!opened_ && !immediate) return;
    closeMenuNow(!immediate);
    if (notify) notifyMainItem();
}

void QmPopupMenu::setMainItemTag(int tag) {
    mainItemTag_ = tag;
    foldList(horizontalTags_, false);
    foldList(verticalTags_, false);
}

void QmPopupMenu::setHorizontalItemTags(const int* tags, int count) {
    // A null array or a count of zero or less empties the list. The items should already be in the
    // toolbar, since foldList skips tags it cannot find and so would not hide or seat them.
    horizontalTags_.assign(tags, tags + ((tags && count > 0) ? count : 0));
    foldList(horizontalTags_, false);
}

void QmPopupMenu::setVerticalItemTags(const int* tags, int count) {
    verticalTags_.assign(tags, tags + ((tags && count > 0) ? count : 0));
    foldList(verticalTags_, false);
}

void QmPopupMenu::removeItem(int tag) {
    eng::Node* item = getItemByTag(tag);
    if (!item) {
        ENG_LOGW("QmPopupMenu", "removeItem: no item %d", tag);
        return;
    }
    if (opened_) {
        // Must come before the removal action is started, because folding stops all of the item's
        // actions, and before the tag is dropped, or the item would not fold with its list. The
        // 0.5 second wait outlasts the 0.2 second fold.
        closeMenu(true, false);
        // The item folds back with the others and leaves once the fold is over.
        item->runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveDelaySeconds), KzActionRemove::create()));
    } else {
        item->removeFromParentAndCleanup(true);
    }
    // With the tag gone from both lists, a menu reopened during the wait does not unfold the item
    // or cancel its pending removal.
    auto drop = [tag](std::vector<int>& list) { list.erase(std::remove(list.begin(), list.end(), tag), list.end()); };
    drop(horizontalTags_);
    drop(verticalTags_);
}
