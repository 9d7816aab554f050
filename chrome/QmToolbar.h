// QmToolbar: a layer holding a row of buttons (toolkit sprites and engine image
// menu items) that hands every click to one receiver. One button may be the music
// switch (tag 3102), which mutes or unmutes music and effects together and shows
// the matching picture; the Android back key presses item 3103 and the menu key
// asks the Java side to quit, at most once a second for all toolbars together.
// Depends on KzLayer, KzSprite, the engine menu, KzUtils (sound flags, bridge,
// clock) and QmClickReceiver; its buttons are the page menu's QmTaggedItems. Never
// keeps the receiver alive; game-loop thread only.
#pragma once

#include <cstdint>
#include <string>

#include "chrome/QmClickReceiver.h"
#include "chrome/QmTaggedItems.h"
#include "toolkit/nodes/KzLayer.h"

namespace eng {
class Menu;
class MenuItemImage;
}  // namespace eng
class KzSprite;

class QmToolbar : public KzLayer, public QmTaggedItems {
public:
    static constexpr int kItemMenuTag = 3100;
    static constexpr int kMainItemTag = 3101;
    static constexpr int kMusicItemTag = 3102;
    static constexpr int kBackKeyItemTag = 3103;
    static constexpr int64_t kMenuKeyIntervalMs = 1000;
    static constexpr const char* kDefaultMusicOnFile = "button/music_def_on.png";
    static constexpr const char* kDefaultMusicOffFile = "button/music_def_off.png";

    // Milliseconds of the last accepted Android menu key, shared by every toolbar.
    static int64_t s_keyMenuClickedTime;

    static QmToolbar* create(eng::Ref* target, QmClickSelector selector);
    static QmToolbar* toolbar(eng::Ref* target, QmClickSelector selector) { return create(target, selector); }

    virtual void onMenuClick(eng::Node* sender);
    virtual bool init(eng::Ref* target, QmClickSelector selector);

    // A toolkit sprite button at (x, y); null `selectedPrefix` means no pressed picture.
    // Null (logged) when the picture cannot be loaded.
    KzSprite* addSpriteMenuItem(const char* file, float x, float y, int tag, float scale, const char* selectedPrefix,
                                const char* selectedSuffix, int z, int priority);
    // An engine image item inside the toolbar's menu node. Null (logged) on a missing picture.
    eng::MenuItemImage* addMenuItem(const char* normalFile, const char* selectedFile, float x, float y, int tag,
                                    float scale, const char* disabledFile, int z);
    // The item menu's child with that tag, else the toolbar's own child, else null.
    eng::Node* getItemByTag(int tag) const;
    Family taggedItemsFamily() const override { return Family::PageMenu; }
    eng::Node* taggedItem(int tag) const override { return getItemByTag(tag); }
    eng::Menu* getItemMenu() const { return itemMenu_; }

    void setMusicButtonFile(const char* onFile, const char* offFile);
    // Shows the music switch's picture for the current mute flag.
    void musicButtonStatus();
    void resetMusicButtonStatus() { musicButtonStatus(); }
    const std::string& getMusicOnFile() const { return musicOnFile_; }
    const std::string& getMusicOffFile() const { return musicOffFile_; }

    void onEnter() override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

protected:
    ENG_CREATABLE
    QmToolbar() = default;
    // The click handler every sprite item reports to; `touch` is the engine touch.
    virtual void onSpriteItemClick(eng::Node* node, void* touch);
    const QmClickReceiver& receiver() const { return receiver_; }

private:
    using KzLayer::init;
    QmClickReceiver receiver_;
    eng::Menu* itemMenu_ = nullptr;  // a child; the tree owns it
    std::string musicOnFile_, musicOffFile_;
};
