// KzNodePList: turning a sub-sprite into an item of the host's one engine menu.
#include "toolkit/plist/KzNodePList.h"

#include "engine/core/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"

namespace {

// `file` with its first ".png" turned into `variant` ("_selected.png"), or "" when not wanted.
std::string variantOf(const std::string& file, bool wanted, const char* variant) {
    // With "_selected.png" as the variant, "play.png" becomes "play_selected.png".
    return wanted ? KzUtils::replace(file.c_str(), ".png", variant) : std::string();
}

}  // namespace

// Builds the item first and removes the sprite only once the item exists, so a failure leaves the
// sprite in place. The item takes over the sprite's placing, z-order and tag, but lives in the
// menu instead of directly in the host.
void KzNodePList::convertSpriteToMenuItem(const std::string& key, bool useSelected, bool useDisabled, eng::Ref* target,
                                          KzMenuHandler selector, int menuPriority) {
    KzSprite* sprite = getSubSpriteByKey(key);
    if (!sprite) {
        ENG_LOGW("KzPList", "convertSpriteToMenuItem: no sub-sprite '%s'", key.c_str());
        return;
    }
    const std::string normal = sprite->getSpriteFileName();
    // The reference is weak, so this is also true after an earlier menu has died. While a menu
    // lives, menuPriority has no effect.
    if (!itemsMenu) {
        eng::Menu* menu = eng::Menu::create();
        // Covers the host's own space, so items keep the sprites' coordinates.
        menu->ignoreAnchorPointForPosition(false);
        menu->setAnchorPoint(eng::Vec2(0, 0));
        menu->setPosition(0, 0);
        menu->setHandlerPriority(menuPriority);
        getNodeInstance()->addChild(menu);
        itemsMenu.reset(menu);
    }
    eng::WeakRef<eng::Ref> weakTarget(target);
    // Captures the weak reference, not the raw pointer, so a click after the target has died does
    // nothing.
    eng::MenuCallback callback = [weakTarget, selector](eng::MenuItem* item) {
        eng::Ref* t = weakTarget.get();
        if (t && selector) (t->*selector)(item);
    };
    eng::MenuItemImage* item = eng::MenuItemImage::create(normal, variantOf(normal, useSelected, "_selected.png"),
                                                          variantOf(normal, useDisabled, "_disabled.png"), callback);
    if (!item) {
        ENG_LOGW("KzPList", "convertSpriteToMenuItem: '%s' has no usable picture ('%s'); sprite kept", key.c_str(),
                 normal.c_str());
        return;
    }
    item->setScaleX(sprite->getScaleX());
    item->setScaleY(sprite->getScaleY());
    item->setRotation(sprite->getRotation());
    item->setAnchorPoint(sprite->getAnchorPoint());
    item->setPosition(sprite->getPosition());
    // Read before the removal below, which may destroy the sprite; it must not be used after that.
    const int z = sprite->getLocalZOrder(), tag = sprite->getTag();
    // Takes the sprite out of the host but keeps its key. getSubNodeByIndex looks by tag in the
    // host first and then in the menu, so the same key now leads to the item.
    setSubNode(key, nullptr);
    itemsMenu->addChild(item, z, tag);
}
