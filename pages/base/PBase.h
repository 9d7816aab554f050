// The base of every full-screen page. It gives a page its number (107 unless a
// page answers its own) and the frame every page shares: the JSON scene scaled to
// the screen, the effects the page needs preloaded by number, the background
// music once the entering fade is over, "next", "back" and "home" by number, the
// Android back and menu keys, saving and restoring a dragged tool, the chosen pet
// and fruit in the settings store, the pulsing next button, and the page menu,
// banner watch, touch catcher and camera (PBaseMenu.cpp, PBaseCamera.cpp).
// Depends on KzLayer and KzLayerJson (toolkit), QmPopupMenu and QmSnapshotLayer
// (chrome), PageFlow and Common (services/) and KzUtils. Never switches a page by class
// name (it asks the page flow by number) and never writes the settings store
// without flushing it. Game-loop thread only.
#pragma once

#include "engine/core/Geometry.h"
#include "toolkit/nodes/KzLayer.h"

namespace eng {
class Node;
class Touch;
}  // namespace eng
class KzLayerJson;
class KzSprite;
class QmPopupMenu;
class QmSnapshotLayer;

class PBase : public KzLayer {
public:
    // Children and tags the base page owns.
    static constexpr int kSceneZOrder = 100;
    static constexpr int kMenuZOrder = 101;
    static constexpr int kSnapshotZOrder = 9999;
    static constexpr int kTouchCatcherTag = 1000001;
    // Button tags handled by onClickButton.
    static constexpr int kTagMenu = 3101;
    static constexpr int kTagHome = 107;
    static constexpr int kTagBack = 132;
    static constexpr int kTagNext = 122;
    static constexpr int kTagMusic = 3102;
    static constexpr int kTagCamera = 109;
    static constexpr int kTagRate = 111;
    static constexpr int kTagMoreGames = 125;
    static constexpr int kTagClosePhoto = 3104;
    static constexpr int kTagEmail = 102;
    static constexpr int kTagShare = 104;
    static constexpr int kTagAlbum = 110;
    // How far the menu drops below a visible banner, and how far off screen it parks.
    static constexpr float kBannerDrop = 120;
    static constexpr float kParkedOffset = 1150;
    static constexpr float kBannerCheckSeconds = 0.5f;
    static constexpr long kCameraIntervalMs = 3000;
    // Settings-store keys.
    static constexpr const char* kPetTagKey = "PetTag";
    static constexpr const char* kFruitTagKey = "ShuiGuoTag";

    static PBase* create();
    bool init() override;

    // ---- hooks (all but the page number do nothing unless a page overrides them) ----
    virtual void onNotifyOverToolRestored(eng::Node* node);
    virtual void onNotifyOpenPopupMenu();
    virtual void onNotifyClosePopupMenu();
    virtual void onNotifyScreenShotBegin();
    virtual void onNotifyScreenShotEnd();
    virtual void onNotifyGohome() {}
    virtual int getPageNumber() { return 107; }
    virtual void onNextClick() {}
    virtual void onBackClick() {}
    virtual void onClickCamera() {}
    virtual void onCloseCamera() {}

    // ---- scene, sound, music ----------------------------------------------------------
    // Builds jsonScene from `path`, scaled by TO_SCALE_WIDTH and centred, at z-order 100.
    void initSceneWithJson(const char* path);
    void autoAddEffectSound();
    // The background music by page number (2 for 103 and 104, 3 for 105).
    void autoPlayBackgroundMusic();

    // ---- navigation; the arguments are not used ------------------------------------------
    void onClickGoNext(eng::Node* sender, void* data);
    void onClickGoBack(eng::Node* sender, void* data);
    void onClickGoHome(eng::Node* sender, void* data);

    // ---- a dragged tool going back where it was -------------------------------------------
    void saveToolStatus(eng::Node* node);
    void restoreToolStatus(eng::Node* node, float duration, bool stopActions);

    // ---- the chosen pet (1 to 6) and fruit (1 to 4), kept in the settings store ------------
    static void setProtagonistPetTag(int tag);
    static int getProtagonistPetTag();
    static bool isBoyPet();
    static void setShuiGuoTag(int tag);
    static int getShuiGuoTag();

    // ---- the next button's pulse --------------------------------------------------------------
    void canNextEffect();
    void stopNextEffect();

    // ---- page menu, banner watch and touch catcher (PBaseMenu.cpp) -----------------------------
    void autoInitPopupMenu();
    void generatePopupMenuHere();
    void notifyOperatePopupMenu();
    void onTouchPopupMenuLayer(eng::Node* node, void* touch);
    void stratDetection();
    void stopDetection();
    void detectionAD(float dt);
    void ResetOriginPopMenuPoint();
    // The one click handler of the menu and the photo view.
    void onClickButton(eng::Node* sender);

    // ---- camera (PBaseCamera.cpp) ----------------------------------------------------------------
    void autoInitSnapShotLayer();
    // Captures the page (or the overlay's rectangle) with the watermark into the photo view.
    void screenShot(const char* overlayFile);
    void hideElement();
    void showElement();

    // ---- engine hooks ---------------------------------------------------------------------------
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    // The page is the top key handler; the menu key goes on to the page menu.
    void keyMenuClicked() override;

    const eng::Size& getPageSize() const { return pageSize; }
    KzLayerJson* getJsonScene() const { return jsonScene; }
    QmPopupMenu* getPopupMenu() const { return popupMenu; }
    QmSnapshotLayer* getSnapshotLayer() const { return snapshotLayer; }
    KzSprite* getNextButton() const { return nextButton; }
    KzLayer* getTouchCatcher() const;
    bool isBannerVisible() const { return bannerVisible; }

protected:
    ENG_CREATABLE
    PBase() = default;

    // Children of the page (the tree owns them); null until built.
    KzLayerJson* jsonScene = nullptr;
    QmPopupMenu* popupMenu = nullptr;
    QmSnapshotLayer* snapshotLayer = nullptr;
    KzSprite* nextButton = nullptr;
    eng::Size pageSize;
    bool bannerVisible = false;

private:
    // Menu construction steps (PBaseMenu.cpp).
    void addMenuItems();
    void addTouchCatcher();
    void placeMenu(float oldX);
    // Photo-view buttons (PBaseCamera.cpp).
    void onClickPhotoButton(int tag);
    void sendPhotoByEmail();
    void sharePhoto();
    void savePhotoToAlbum();
    // Puts the page on top of the key handlers again (after a menu was added on stage).
    void raiseKeypadHandler();
};
