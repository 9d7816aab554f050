// DeveloperMenu: the developer pages' text menu and switch.
#include "pages/developer/DeveloperMenu.h"

#include "services/PageCatalog.h"
#include "services/PageNumbers.h"
#include "engine/core/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "platform/kzutils/KzUtils.h"

// Builds a text menu from a list of names and opens pages by number. The caller's rule places each
// item once its height is known, and a tap hands the item's tag to the caller's handler.
eng::Menu* DeveloperMenu::create(const std::vector<const char*>& names, const eng::Color3B& color,
                                 const Placement& place, const std::function<void(int tag)>& onTag) {
    eng::Menu* menu = eng::Menu::create();
    if (!menu) return nullptr;
    menu->setPosition(0, 0);
    int tag = 0;
    for (const char* name : names) {
        // Counted before the item is made, so a failed name leaves a gap: without item 2, the
        // third name still has tag 3.
        ++tag;
        // The handler is captured by copy because the taps come long after this call has returned.
        eng::MenuItemFont* item =
            eng::MenuItemFont::create(name, [onTag](eng::MenuItem* tapped) { onTag(tapped->getTag()); });
        if (!item) {
            ENG_LOGW("DeveloperMenu", "no item for '%s'", name);
            continue;
        }
        item->setTag(tag);
        item->setColor(color);
        item->setPosition(place(tag, item->getContentSize().height));
        menu->addChild(item);
    }
    if (menu->getChildrenCount() == 0) {
        ENG_LOGW("DeveloperMenu", "no items could be made; no menu");
        return nullptr;
    }
    return menu;
}

bool DeveloperMenu::openPage(int pageNumber) {
    eng::Scene* scene = PageCatalog::makeScene(pageNumber);
    // Without a scene the current page stays.
    if (!scene) return false;
    KzUtils::showScene(scene, kShortFadeSeconds);
    return true;
}
