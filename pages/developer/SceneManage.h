// A developer page (it keeps the base number 107): a small blue text menu with
// "P001", "P002" and "P003"; only "P001" acts and opens the care room through a
// 0.5 s fade through black. The game's navigation never opens it.
// Depends on PBase and DeveloperMenu.
#pragma once

#include "pages/base/PBase.h"

namespace eng {
class Menu;
class Node;
}

class SceneManage : public PBase {
public:
    static SceneManage* create();
    // Adds a new developer page to `node`; null (with a log line) without a node.
    static SceneManage* show(eng::Node* node);
    bool init() override;

    eng::Menu* getMenu() const { return menu_; }
    void onItem(int tag);

protected:
    ENG_CREATABLE
    SceneManage() = default;

private:
    eng::Menu* menu_ = nullptr;
};
