// A menu item shown by a label (system-font or bitmap-font): the label grows a
// little while pressed and turns grey when the item is disabled. MenuItemFont is
// the one-line form that makes its own system-font label.
// Depends on MenuItem and LabelTTF; the label is a child, owned by the tree.
#pragma once

#include <string>

#include "engine/scene/LabelTTF.h"
#include "engine/scene/MenuItem.h"

namespace eng {

class MenuItemLabel : public MenuItem {
public:
    // Null (with a log line) without a label or when it already has a parent.
    static MenuItemLabel* create(Node* label, MenuCallback callback = nullptr);
    bool initWithLabel(Node* label, MenuCallback callback);

    Node* getLabel() const { return label_; }
    void setDisabledColor(const Color3B& c);
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(const Color3B& c) override;

    static constexpr float kSelectedZoom = 1.2f;

protected:
    ENG_CREATABLE
    MenuItemLabel() = default;

private:
    void applyColor();

    Node* label_ = nullptr;
    Color3B disabledColor_ = Color3B(126, 126, 126);
};

class MenuItemFont : public MenuItemLabel {
public:
    static MenuItemFont* create(const std::string& text, MenuCallback callback = nullptr);
    // Used by items made afterwards.
    static void setDefaultFont(const std::string& name, float size);
    static const std::string& defaultFontName();
    static float defaultFontSize();

    LabelTTF* getLabelTTF() const { return static_cast<LabelTTF*>(getLabel()); }

protected:
    ENG_CREATABLE
    MenuItemFont() = default;
};

}  // namespace eng
