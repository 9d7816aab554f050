// A developer page (109): a big violet text menu "P001" to "P004" that opens the
// care room, the spa, the dress-up page or the show stage through a 0.5 s fade
// through black. It sets the default menu font size to 100 for its items. The
// game's navigation never opens it.
// Depends on PBase and DeveloperMenu.
#pragma once

#include "pages/base/PBase.h"

namespace eng {
class Menu;
}

class TestScene : public PBase {
public:
    static constexpr float kMenuFontSize = 100;

    static TestScene* create();
    bool init() override;
    int getPageNumber() override { return 109; }

    eng::Menu* getMenu() const { return menu_; }
    void onItem(int tag);

protected:
    ENG_CREATABLE
    TestScene() = default;

private:
    eng::Menu* menu_ = nullptr;
};
