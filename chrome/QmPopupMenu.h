// QmPopupMenu: a toolbar whose main button folds out two lists of further buttons,
// one horizontal and one vertical. Each list unfolds away from the screen corner
// the main button sits in (to the right in the left half, downwards in the top
// half) with a short ease-back move, and folds back behind the main button.
// Depends on QmToolbar, KzSprite (the opened picture of the main button), the
// engine's actions and KzActionRemove. Never changes `opened` outside the two
// internal fold operations; game-loop thread only.
#pragma once

#include <vector>

#include "chrome/QmToolbar.h"

class QmPopupMenu : public QmToolbar {
public:
    static constexpr int kDefaultButtonSpace = 10;
    static constexpr float kFoldSeconds = 0.2f;
    static constexpr float kRemoveDelaySeconds = 0.5f;

    static QmPopupMenu* create(eng::Ref* target, QmClickSelector selector);

    void onMenuClick(eng::Node* sender) override;

    void setMainItemTag(int tag);
    int getMainItemTag() const { return mainItemTag_; }
    void setHorizontalItemTags(const int* tags, int count);
    void setVerticalItemTags(const int* tags, int count);
    int getHorizontalItemCount() const { return static_cast<int>(horizontalTags_.size()); }
    int getVerticalItemCount() const { return static_cast<int>(verticalTags_.size()); }
    const std::vector<int>& getHorizontalItemTags() const { return horizontalTags_; }
    const std::vector<int>& getVerticalItemTags() const { return verticalTags_; }

    void openMenu(bool notify);
    void closeMenu(bool notify, bool immediate);
    void toggleMenu();
    bool isOpened() const { return opened_; }
    void removeItem(int tag);
    void refreshMainItem();

    int getButtonSpace() const { return buttonSpace_; }
    void setButtonSpace(int space) { buttonSpace_ = space; }

protected:
    ENG_CREATABLE
    QmPopupMenu() = default;
    void onSpriteItemClick(eng::Node* node, void* touch) override;

private:
    void openMenuNow();
    void closeMenuNow(bool animated);
    void unfoldList(const std::vector<int>& tags, const eng::Vec2& step);
    void foldList(const std::vector<int>& tags, bool animated);
    // The toolbar's own handling (music switch, receiver) of a click on the main item.
    void notifyMainItem();
    bool isListItem(int tag) const;

    int mainItemTag_ = kMainItemTag;
    std::vector<int> horizontalTags_, verticalTags_;
    bool opened_ = false;
    int buttonSpace_ = kDefaultButtonSpace;
};
