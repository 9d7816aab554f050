// SceneManage: the small developer menu.
#include "pages/developer/SceneManage.h"

#include "pages/developer/DeveloperMenu.h"
#include "services/PageNumbers.h"
#include "engine/core/Log.h"
#include "engine/scene/Menu.h"

namespace {
// Shows a short developer menu and reacts to its first entry. init builds the menu with a
// placement rule and a handler that leads taps to onItem, which ignores the other tags.
constexpr float kItemX = 100;
// Tags start at 1, so the first item is already one height lower: a height of 20 gives 130, 110
// and 90.
constexpr float kItemTopY = 150;
}  // namespace

SceneManage* SceneManage::create() { return eng::createAutoreleased<SceneManage>(); }

SceneManage* SceneManage::show(eng::Node* node) {
    if (!node) {
        ENG_LOGW("SceneManage", "show: no node to add the page to");
        return nullptr;
    }
    SceneManage* page = create();
    if (page) node->addChild(page);
    return page;
}

bool SceneManage::init() {
    if (!PBase::init()) return false;
    menu_ = DeveloperMenu::create(
        {"P001", "P002", "P003"}, eng::Color3B(0, 0, 255),
        [](int tag, float h) { return eng::Vec2(kItemX, kItemTopY - tag * h); }, [this](int tag) { onItem(tag); });
    // The page still opens when no menu could be made.
    if (menu_) addChild(menu_, 2);
    return true;
}

void SceneManage::onItem(int tag) {
    if (tag == 1) DeveloperMenu::openPage(kPageCareRoom);
}
