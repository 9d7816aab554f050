// PBase: the page menu in the top-left corner (home, back, next, music, camera,
// rate, more games), the full-window touch catcher that closes an open menu, the
// banner watch that drops the menu below a visible banner, and onClickButton, the
// one click handler of the menu and the photo view.
// Depends on QmPopupMenu, KzUtils (bridge, sound, debouncing), Common (adverts),
// PageFlow and the page texts. On the home, loading and developer pages the menu
// is built but parked off screen and no banner watch runs.
#include "services/Common.h"
#include "services/PageFlow.h"
#include "services/PageNumbers.h"
#include "services/ScreenScale.h"
#include "chrome/QmPopupMenu.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "pages/base/PBase.h"
#include "pages/base/PageTexts.h"
#include "platform/AppConstants.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"

namespace {

// Builds the page's corner menu, places it to suit the page and the banner, and routes the taps of
// menu and photo view through onClickButton. generatePopupMenuHere replaces an earlier menu, fills
// the new one, adds the touch catcher and then places the menu. From then on the position the menu
// has saved is the fixed reference: the banner watch and the reset compute from it, not from where
// the menu happens to be. notifyOperatePopupMenu keeps menu, catcher and more-games item in step,
// and runs after the menu's open state has changed.
constexpr int kItemTouchPriority = -127;
// The catcher covers the whole window and swallows touches, so its priority must stay apart from
// the items' value, one lower, or the open menu's own items could lose their taps to it.
constexpr int kCatcherTouchPriority = -126;
constexpr float kCornerMargin = 10;
constexpr float kSlideSeconds = 0.2f;
constexpr const char* kBannerWatchKey = "PBase.detectionAD";

bool hasBackItem(int page) { return page == kPageCareRoom || page == kPageShowStage; }
// These pages still get a next item, only an invisible one, so a valid nextButton does not mean
// that the child can see it.
bool hidesNextItem(int page) { return page == kPageHome || page == kPagePetChoice || page == kPageBaseDefault; }
bool parksMenu(int page) { return page == kPageHome || page == kPageLoading || page == kPageDeveloper; }

// Every menu item: z-order 0, the design scale, no pressed picture, anchor (0, 1).
KzSprite* addItem(QmPopupMenu* menu, const char* file, float x, float y, int tag) {
    KzSprite* item = menu->addSpriteMenuItem(file, x, y, tag, TO_SCALE_HEIGHT, nullptr, nullptr, 0, kItemTouchPriority);
    if (item) item->setAnchorPoint(eng::Vec2(0, 1));
    return item;
}

}  // namespace

void PBase::autoInitPopupMenu() {
    generatePopupMenuHere();
    Common::showAds(getPageNumber());
}

void PBase::generatePopupMenuHere() {
    float oldX = 0;
    if (popupMenu) {
        oldX = popupMenu->getPositionX();
        popupMenu->removeFromParentAndCleanup(true);
        popupMenu = nullptr;
        // The next item belonged to the menu just removed, so the pointer must go with it;
        // addMenuItems sets it anew.
        nextButton = nullptr;
    }
    popupMenu = QmPopupMenu::create(this, QM_CLICK(&PBase::onClickButton));
    if (!popupMenu) {
        ENG_LOGW("PBase", "generatePopupMenuHere: the menu cannot be made; the page has none");
        return;
    }
    addMenuItems();
    addChild(popupMenu, kMenuZOrder);
    addTouchCatcher();
    placeMenu(oldX);
    raiseKeypadHandler();
}

void PBase::addMenuItems() {
    eng::Director& d = eng::Director::instance();
    eng::Size size = d.getVisibleSize();
    eng::Vec2 origin = d.getVisibleOrigin();
    int page = getPageNumber();

    KzSprite* main = addItem(popupMenu, "button/menu.png", origin.x + kCornerMargin,
                             origin.y + size.height - kCornerMargin, kTagMenu);
    popupMenu->setMainItemTag(kTagMenu);
    // Without a main picture the other items still get a corner to hang from. mainSize is then
    // zero, which puts the more-games item one margin below the top edge.
    eng::Vec2 mainAt = main ? main->getPosition() : eng::Vec2(origin.x + kCornerMargin, origin.y + size.height);
    eng::Size mainSize = main ? main->getBoundingBox().size : eng::Size();

    // Home, back and the three vertical items go in at 0, 0; the tag lists handed to the menu
    // decide which of them form the row and which the column.
    addItem(popupMenu, "button/home.png", 0, 0, kTagHome);
    if (hasBackItem(page)) {
        addItem(popupMenu, "button/back.png", 0, 0, kTagBack);
        const int tags[] = {kTagHome, kTagBack};
        popupMenu->setHorizontalItemTags(tags, 2);
    } else {
        const int tags[] = {kTagHome};
        popupMenu->setHorizontalItemTags(tags, 1);
    }

    // The factor 1.2 leaves a fifth of the main item's width free at the right: with a main item
    // 100 wide and a visible width of 768, the next item starts at 768 - 120 = 648 and, if equally
    // wide, ends at 748.
    nextButton =
        addItem(popupMenu, "button/next.png", origin.x + size.width - 1.2f * mainSize.width, mainAt.y, kTagNext);
    if (nextButton) nextButton->setVisible(!hidesNextItem(page));

    addItem(popupMenu, "button/music_on.png", 0, 0, kTagMusic);
    addItem(popupMenu, "button/camera.png", 0, 0, kTagCamera);
    addItem(popupMenu, "button/rate.png", 0, 0, kTagRate);
    popupMenu->setMusicButtonFile("button/music_on.png", "button/music_off.png");
    const int verticalTags[] = {kTagMusic, kTagCamera, kTagRate};
    popupMenu->setVerticalItemTags(verticalTags, 3);

    // Hangs one margin under the main item: with that at y 1000 and 100 high, this one lands at
    // 1000 - 100 - 10 = 890.
    KzSprite* more =
        addItem(popupMenu, "button/moregame.png", mainAt.x, mainAt.y - mainSize.height - kCornerMargin, kTagMoreGames);
    if (more) {
        // Both slides, opening and closing, are computed from this saved place, so it must be
        // stored before the menu is first opened.
        more->saveCurrentPosition();
        if (!KzUtils::isMoreGameEnabled()) {
            more->setVisible(false);
            more->setEnabled(false, true);
            more->setOpacity(0);
        }
    }
}

// Drops an earlier catcher first, because getTouchCatcher looks it up by tag and must find the
// current one. If none can be made, the menu still works, but a tap beside it no longer closes it.
void PBase::addTouchCatcher() {
    if (getChildByTag(kTouchCatcherTag)) removeChildByTag(kTouchCatcherTag, true);
    KzLayer* catcher = KzLayer::create();
    if (!catcher) {
        ENG_LOGW("PBase", "generatePopupMenuHere: no touch catcher; taps beside the open menu reach the page");
        return;
    }
    eng::Size win = eng::Director::instance().getWinSize();
    catcher->setContentSize(win);
    // A layer takes its hit area from its children; the catcher has none, so it is told.
    catcher->setCustomizeTouchRect(eng::Rect(0, 0, win.width, win.height), false);
    catcher->autoRegisterTouchDelegate = true;
    catcher->touchPriority = kCatcherTouchPriority;
    catcher->clickAble = true;
    catcher->swallowTouches = true;
    catcher->setOnTouchAble(this, &PBase::onTouchPopupMenuLayer);
    catcher->setVisible(false);
    catcher->setTag(kTouchCatcherTag);
    popupMenu->setUserObject(catcher);
    addChild(catcher);
}

// Saves the position before the banner drop or the parking offset is applied. The saved point must
// not contain the drop, or detectionAD would subtract it a second time.
void PBase::placeMenu(float oldX) {
    popupMenu->setPosition(oldX, popupMenu->getPositionY());
    popupMenu->saveCurrentPosition();
    const eng::Vec2 saved = popupMenu->getSavedPosition();
    // As long as adverts have not been removed the menu starts lowered, without waiting for the
    // first banner check; on pages with the watch, that check raises it again if no banner is
    // really showing.
    if (!KzUtils::isAdsRemoved()) popupMenu->setPosition(saved.x, saved.y - kBannerDrop);
    else
        ResetOriginPopMenuPoint();

    if (parksMenu(getPageNumber())) {
        stopDetection();
        popupMenu->setVisible(false);
        popupMenu->setPositionX(saved.x - kParkedOffset);
    } else {
        KzUtils::hideMoreGameButton();
        popupMenu->setVisible(true);
        // Only x is set here, so a drop applied above survives.
        popupMenu->setPositionX(saved.x);
        stratDetection();
    }
}

KzLayer* PBase::getTouchCatcher() const { return dynamic_cast<KzLayer*>(getChildByTag(kTouchCatcherTag)); }

void PBase::ResetOriginPopMenuPoint() {
    if (popupMenu) popupMenu->setPosition(popupMenu->getSavedPosition());
}

// ---- banner watch --------------------------------------------------------------------------

void PBase::stratDetection() {
    schedule([this](float dt) { detectionAD(dt); }, kBannerWatchKey, kBannerCheckSeconds);
}

void PBase::stopDetection() { unschedule(kBannerWatchKey); }

// Works from the saved position at each check, so repeated checks under a visible banner leave the
// menu exactly one drop down and do not lower it further.
void PBase::detectionAD(float) {
    bannerVisible = KzUtils::isAdsReallyVisible();
    if (!popupMenu) return;
    const eng::Vec2 saved = popupMenu->getSavedPosition();
    popupMenu->setPosition(saved.x, bannerVisible ? saved.y - kBannerDrop : saved.y);
}

// ---- opening and closing ----------------------------------------------------------------------

void PBase::notifyOperatePopupMenu() {
    if (!popupMenu) return;
    KzLayer* catcher = getTouchCatcher();
    // The menu is only read here, not opened or closed. Code that closes it must do so before
    // calling this, or the catcher and the hooks would follow the old state.
    bool open = popupMenu->isOpened();
    if (catcher) catcher->setVisible(open);
    if (open) onNotifyOpenPopupMenu();
    else
        onNotifyClosePopupMenu();
}

// A tap beside the open menu arrives here through the catcher. Once the menu is closed further
// taps are ignored, so the close hook does not repeat its slide and adverts.
void PBase::onTouchPopupMenuLayer(eng::Node*, void*) {
    if (!popupMenu || !popupMenu->isOpened()) return;
    popupMenu->closeMenu(true, false);
    notifyOperatePopupMenu();
}

void PBase::onNotifyOpenPopupMenu() {
    KzSprite* more = popupMenu ? dynamic_cast<KzSprite*>(popupMenu->getItemByTag(kTagMoreGames)) : nullptr;
    KzSprite* main = popupMenu ? dynamic_cast<KzSprite*>(popupMenu->getItemByTag(kTagMenu)) : nullptr;
    if (!more || !main) return;
    // The more-games item slides below the unfolded vertical list.
    float step = main->getBoundingBox().size.height + kCornerMargin;
    const eng::Vec2 saved = more->getSavedPosition();
    // With a main item 100 high a step is 110, so three vertical items move the more-games item
    // from y 890 to 890 - 330 = 560.
    eng::Vec2 target(saved.x, saved.y - step * popupMenu->getVerticalItemCount());
    // A slide still under way is stopped first; two moves at once would pull the item towards
    // different places.
    more->stopAllActions();
    more->runAction(eng::EaseBackOut::create(eng::MoveTo::create(kSlideSeconds, target)));
}

void PBase::onNotifyClosePopupMenu() {
    if (KzSprite* more = popupMenu ? dynamic_cast<KzSprite*>(popupMenu->getItemByTag(kTagMoreGames)) : nullptr) {
        more->stopAllActions();
        more->runAction(eng::MoveTo::create(kSlideSeconds, more->getSavedPosition()));
    }
    Common::showAds(getPageNumber());
}

// ---- the one click handler ----------------------------------------------------------------------

void PBase::onClickButton(eng::Node* sender) {
    if (!sender) {
        ENG_LOGW("PBase", "onClickButton: no button");
        return;
    }
    KzUtils::playEffect("button");
    eng::RefPtr<PBase> keep(this);  // a switch may release the page's scene
    int page = getPageNumber();
    switch (sender->getTag()) {
        case kTagMenu: notifyOperatePopupMenu(); break;
        case kTagHome: PageFlow::goHome(); break;
        case kTagBack:
            if (popupMenu) popupMenu->closeMenu(true, false);
            if (page == kPageHome) {
                onNotifyGohome();
            } else {
                onClickGoBack(nullptr, nullptr);
                onBackClick();
            }
            break;
        case kTagNext:
            // The show stage skips onClickGoNext but still runs onNextClick, so a reaction that
            // must happen on that page too belongs in onNextClick.
            if (page != kPageShowStage) onClickGoNext(nullptr, nullptr);
            onNextClick();
            stopNextEffect();
            break;
        case kTagRate:
            KzUtils::promptForRating(nullptr, PageTexts::kRatingMessage, AppConstants::storeRatingLink, false);
            break;
        case kTagMoreGames:
            if (popupMenu) popupMenu->closeMenu(true, false);
            notifyOperatePopupMenu();
            KzUtils::showMoreGameDialog(AppConstants::moreGamesAppKey, PageTexts::kMoreGamesLink);
            break;
        case kTagCamera:
            // A tap inside the interval has already made the button sound, but it takes no picture
            // and leaves the menu as it is.
            if (!KzUtils::canClick(kCameraIntervalMs)) break;
            if (popupMenu) popupMenu->closeMenu(true, false);
            // Closing ends in Common::showAds, so it has to come before screenShot, whose begin
            // hook hides the adverts again.
            notifyOperatePopupMenu();
            // The page's hook runs before the capture so that it can take things out of the
            // picture, as P001 does with its clothes arrow.
            onClickCamera();
            KzUtils::playEffect("camera");
            screenShot(nullptr);
            break;
        // The music item also ends up here, since its tag has no case of its own.
        default: onClickPhotoButton(sender->getTag()); break;
    }
}
