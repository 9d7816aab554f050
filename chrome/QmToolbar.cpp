// QmToolbar: item creation, click forwarding, the music switch and the two
// Android keys.
#include "chrome/QmToolbar.h"

#include "chrome/QmSpriteButton.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"

// Gathers clicks from two kinds of button, toolkit sprites added straight to the layer and image
// items inside a child menu, and passes both through onMenuClick to one receiver. init must
// succeed first, because it creates the menu that image items are added to. Buttons are found
// again by tag, which is how the music switch and the back key reach theirs. The switch's picture
// follows the mute flag kept in KzUtils and is refreshed on entering and after a click on it. The
// time of the last accepted menu key is static, so toolbars share it.
int64_t QmToolbar::s_keyMenuClickedTime = 0;

QmToolbar* QmToolbar::create(eng::Ref* target, QmClickSelector selector) {
    return eng::createWith<QmToolbar>([&](QmToolbar* t) { return t->init(target, selector); });
}

bool QmToolbar::init(eng::Ref* target, QmClickSelector selector) {
    if (!KzLayer::init()) return false;
    setKeypadEnabled(true);
    receiver_.set(target, selector);
    itemMenu_ = eng::Menu::create();
    if (!itemMenu_) return false;
    // At the origin, image items use the same coordinates as sprite items added to the toolbar
    // itself.
    itemMenu_->setPosition(eng::Vec2(0, 0));
    itemMenu_->setTag(kItemMenuTag);
    addChild(itemMenu_, 1);
    return true;
}

// Here z orders the sprite among the toolbar's own children, where the item menu sits at 1: z 0
// draws below the image items and z 2 above them. In addMenuItem, z only orders items within the
// menu.
KzSprite* QmToolbar::addSpriteMenuItem(const char* file, float x, float y, int tag, float scale,
                                       const char* selectedPrefix, const char* selectedSuffix, int z, int priority) {
    KzSprite* item = qmCreateSpriteButton("QmToolbar", "addSpriteMenuItem", file, tag, scale, selectedPrefix,
                                          selectedSuffix, priority);
    if (!item) return nullptr;
    item->setPosition(eng::Vec2(x, y));
    item->setOnClick(this, &QmToolbar::onSpriteItemClick);
    addChild(item, z);
    return item;
}

eng::MenuItemImage* QmToolbar::addMenuItem(const char* normalFile, const char* selectedFile, float x, float y, int tag,
                                           float scale, const char* disabledFile, int z) {
    // The item keeps this callback, and the toolbar owns the item through the menu, so a strong
    // reference would form a cycle and keep the toolbar alive.
    eng::WeakRef<QmToolbar> self(this);
    eng::MenuItemImage* item =
        eng::MenuItemImage::create(normalFile ? normalFile : "", selectedFile ? selectedFile : "",
                                   disabledFile ? disabledFile : "", [self](eng::MenuItem* sender) {
                                       if (QmToolbar* t = self.get()) t->onMenuClick(sender);
                                   });
    if (!item) {
        ENG_LOGW("QmToolbar", "addMenuItem: no picture \"%s\" for item %d", normalFile ? normalFile : "", tag);
        return nullptr;
    }
    item->setScale(scale);
    item->setTag(tag);
    item->setPosition(eng::Vec2(x, y));
    itemMenu_->addChild(item, z);
    return item;
}

// When a tag is used in both places, the menu's item wins.
eng::Node* QmToolbar::getItemByTag(int tag) const {
    if (eng::Node* inMenu = itemMenu_ ? itemMenu_->getChildByTag(tag) : nullptr) return inMenu;
    return getChildByTag(tag);
}

void QmToolbar::onSpriteItemClick(eng::Node* node, void*) { onMenuClick(node); }

void QmToolbar::onMenuClick(eng::Node* sender) {
    if (!sender) return;
    eng::RefPtr<QmToolbar> keep(this);  // the receiver may take the toolbar off the page
    if (sender->getTag() == kMusicItemTag) {
        bool mute = !KzUtils::getIsBGMusicMute();
        // Effects take the music's new state instead of flipping their own: with music on and
        // effects already muted, one click leaves both muted. This happens before the receiver is
        // called, so it sees the new flags.
        KzUtils::setIsBGMusicMute(mute);
        KzUtils::setIsEffectMute(mute);
        musicButtonStatus();
    }
    receiver_.call(sender);
}

// Null becomes empty, which musicButtonStatus replaces with the default picture. The button
// changes only at its next refresh.
void QmToolbar::setMusicButtonFile(const char* onFile, const char* offFile) {
    musicOnFile_ = onFile ? onFile : "";
    musicOffFile_ = offFile ? offFile : "";
}

void QmToolbar::musicButtonStatus() {
    eng::Node* item = getItemByTag(kMusicItemTag);
    if (!item) return;
    bool muted = KzUtils::getIsBGMusicMute();
    std::string file = muted ? musicOffFile_ : musicOnFile_;
    if (file.empty()) file = muted ? kDefaultMusicOffFile : kDefaultMusicOnFile;
    if (auto* sprite = dynamic_cast<KzSprite*>(item)) {
        sprite->loadSpriteTexture(file, false);
        return;
    }
    auto* image = dynamic_cast<eng::MenuItemImage*>(item);
    eng::Sprite* picture = eng::Sprite::create(file);  // from its sheet when one holds it
    if (!image || !image->getNormalImage() || !picture) {
        ENG_LOGW("QmToolbar", "musicButtonStatus: cannot show \"%s\" on the music switch", file.c_str());
        return;
    }
    // Only the normal image is changed; the selected and disabled ones stay.
    image->getNormalImage()->setSpriteFrame(picture->getSpriteFrame());
}

void QmToolbar::onEnter() {
    KzLayer::onEnter();
    musicButtonStatus();
}

void QmToolbar::keyBackClicked() {
    if (eng::Node* item = getItemByTag(kBackKeyItemTag)) onMenuClick(item);
}

void QmToolbar::keyMenuClicked() {
    ENG_LOGI("KzUtils", "%s: %s", "QmToolbar::keyMenuClicked", "android on menu button click.");
    int64_t now = KzUtils::millisecond();
    // After a press accepted at 5000 ms, one at 5999 is dropped and one at 6000 passes. Dropped
    // presses don't move the stored time, so repeated pressing can't postpone the next accepted
    // one.
    if (now - s_keyMenuClickedTime < kMenuKeyIntervalMs) return;
    s_keyMenuClickedTime = now;
    KzUtils::requestQuit();
}
