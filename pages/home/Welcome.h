// The home page (101): the title scene with three idling animals, the pulsing start
// button into the pet choice, bubbles that rise from the grass bar and pop under a
// finger with a burst and a sound, the toolbar (information, a hidden item the
// Android back key presses to ask for quitting, the music switch), the
// information window (close, like us, contact us, rate us), the for-parents
// button, the Java side's more-games button, and background music 1.
// Depends on PBase, QmToolbar, QmModalDialog, KzLayerJson, KzSpritePList,
// KzSkeletonAnimation, the engine's particles and actions, PageFlow, Common and
// KzUtils. Never switches a page by class (PageFlow does) and never keeps a node
// alive beyond the page: every node it reaches is a child of the page's tree.
#pragma once

#include "engine/core/Geometry.h"
#include "pages/base/PBase.h"

namespace eng {
class Scene;
}
class KzSprite;
class KzSpritePList;
class QmModalDialog;
class QmToolbar;

class Welcome : public PBase {
public:
    static constexpr const char* kSceneFile = "game/json/GameWorldScene.json";
    static constexpr const char* kInfoDialogFile = "infoDialog/dialog.plist";
    // Toolbar item tags.
    static constexpr int kTagInfo = 126;
    static constexpr int kTagQuitItem = 3103;
    static constexpr int kTagMusicSwitch = 3102;
    // Information window button tags (the indexes of its property-list file).
    static constexpr int kInfoClose = 0;
    static constexpr int kInfoLikeUs = 1;
    static constexpr int kInfoContactUs = 2;
    static constexpr int kInfoRateUs = 3;
    // Children of the page.
    static constexpr int kInfoDialogZOrder = 101;
    static constexpr int kBottomBarZOrder = 102;
    static constexpr int kToolbarZOrder = 103;
    // Bubbles: one every 2 s, 6 s to rise, above every other touch on the page.
    static constexpr const char* kBubbleTimer = "addPaoPao";
    static constexpr float kBubbleIntervalSeconds = 2.0f;
    static constexpr float kBubbleRiseSeconds = 6.0f;
    static constexpr int kBubbleTouchPriority = -9999999;
    static constexpr int kBubbleZOrder = 20;
    static constexpr int kBurstZOrder = 1001;

    static eng::Scene* scene();
    static Welcome* create();
    bool init() override;
    int getPageNumber() override { return 101; }

    // ---- handlers -----------------------------------------------------------------
    void stratGame(eng::Node* sender, void* touch);          // the start button
    void onButtonClick(eng::Node* sender);                   // the toolbar
    void onInfoDialogClick(eng::Node* sender, void* touch);  // the information window
    void onForParentsClick(eng::Node* sender, void* touch);
    void showMoreGameButton();

    // ---- bubbles (WelcomeBubbles.cpp) ----------------------------------------------------
    void addPaoPao(float dt);                              // one bubble; (re)starts the timer
    void paopaoTouchable(eng::Node* bubble, void* touch);  // a finger on a bubble
    void moveEnd(eng::Node* bubble);                       // a bubble reached the top

    void onEnterTransitionDidFinish() override;
    // Closes the page menu (base page), then presses the hidden quit item.
    void keyBackClicked() override;

    // ---- what tests and the runners look at -------------------------------------------------
    eng::Node* getStartButton() const;
    QmToolbar* getToolbar() const { return toolbar; }
    QmModalDialog* getInfoDialog() const { return infoDialog; }
    KzSpritePList* getInfoWindow() const { return infoWindow; }
    KzSprite* getBottomBar() const { return bottomBar; }
    // The bubbles still rising (popping ones are not counted).
    int countRisingBubbles() const;

protected:
    ENG_CREATABLE
    Welcome() = default;

private:
    void initToolBar();
    void initInfoDialog();
    void initAnimation();
    // A sprite of the scene by key; null with a log line when the scene lacks it.
    KzSprite* subSprite(const char* key) const;
    // The burst, the pop sound and the swelling fade of a bubble that goes.
    void popBubble(eng::Node* bubble);
    // The world height of the grass bar's top, or of its buttons where they stand higher.
    float grassTop() const;
    // Rising bubbles take touches or not (not while the information window is up).
    void setBubblesTouchable(bool on);

    QmToolbar* toolbar = nullptr;  // children of the page; the tree owns them
    QmModalDialog* infoDialog = nullptr;
    KzSpritePList* infoWindow = nullptr;  // the dialog's content
    KzSprite* bottomBar = nullptr;
    eng::Size visibleSize;
};
