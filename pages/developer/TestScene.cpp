// TestScene: the big developer menu.
#include "pages/developer/TestScene.h"

#include "pages/developer/DeveloperMenu.h"
#include "services/PageNumbers.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"

// Shows a large developer menu whose four entries each open a page. init sets the font size before
// the items are created, and taps reach onItem by tag.
TestScene* TestScene::create() { return eng::createAutoreleased<TestScene>(); }

bool TestScene::init() {
    if (!PBase::init()) return false;
    eng::MenuItemFont::setDefaultFont(eng::MenuItemFont::defaultFontName(), kMenuFontSize);
    // With a height of 1200 and items 100 high, the rows sit at 800, 600, 400 and 200.
    const eng::Size win = pageSize;
    menu_ = DeveloperMenu::create(
        {"P001", "P002", "P003", "P004"}, eng::Color3B(129, 0, 255),
        [win](int tag, float h) { return eng::Vec2(win.width / 2, win.height / 1.2f - tag * 2 * h); },
        [this](int tag) { onItem(tag); });
    if (menu_) addChild(menu_, 2);
    return true;
}

void TestScene::onItem(int tag) {
    // Relies on the four pages being numbered right after kPagePetChoice, in menu order.
    if (tag >= 1 && tag <= 4) DeveloperMenu::openPage(kPagePetChoice + tag);
}
