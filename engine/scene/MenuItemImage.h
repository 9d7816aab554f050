// A menu item shown by pictures: normal, selected (while pressed) and disabled.
// A missing selected or disabled picture falls back to the normal one. Names are
// looked up in the sprite-frame cache first, then loaded as files.
// Depends on MenuItem, Sprite and SpriteFrameCache; never draws more than one of
// its pictures at a time.
#pragma once

#include <string>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace eng {

class MenuItemImage : public MenuItem {
public:
    // Null (with a log line) when the normal picture cannot be had; an empty name
    // for the selected or disabled picture means "none".
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "", MenuCallback callback = nullptr);
    static MenuItemImage* createWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled,
                                            MenuCallback callback = nullptr);
    bool initWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled, MenuCallback callback);

    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selected_; }
    Sprite* getDisabledImage() const { return disabled_; }
    // The picture on show now.
    Sprite* getShownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(const Color3B& c) override;
    void setOpacity(uint8_t o) override;

protected:
    ENG_CREATABLE
    MenuItemImage() = default;

private:
    void adopt(Sprite* image);
    void updateShown();

    Sprite* normal_ = nullptr;  // children; the tree owns them
    Sprite* selected_ = nullptr;
    Sprite* disabled_ = nullptr;
};

}  // namespace eng
