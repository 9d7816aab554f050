// The dress-up page (105): the chosen pet, mirrored, where the scene's
// "chooseAnimal" marks it, and a wardrobe with three tabs (hats, clothes,
// accessories), each opening a vertical list of 26 item icons in frames. A tap
// on an icon puts the item on (or takes it off), the pet says a random line,
// a burst marks the change, and every frame shows whether its item is worn.
// The outfit is stored per pet by Model at once, so the show stage and later
// runs see it. The first opening of each list glides it into place; once all
// three have been opened, lists appear in place at once.
// Depends on PBase, Model, KzLayerJson, KzVScrollLayer, KzSprite, GameManager
// (new-item badges) and KzUtils (sound, debounce, random numbers). Keeps no
// outfit itself; never wears an item whose touch began outside the list window.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "pages/base/PBase.h"
#include "toolkit/nodes/KzSprite.h"

class KzScrollLayer;
class Model;

class P003 : public PBase {
public:
    static constexpr const char* kSceneFile = "game/json/choosePage.json";
    static constexpr int kHats = 102;
    static constexpr int kClothes = 103;
    static constexpr int kAccessories = 104;
    static constexpr int kItemCount = 26;
    static constexpr int kNewBadgeTag = 156;
    static constexpr float kTabRaise = 20;
    static constexpr float kGlideSeconds = 1.0f;
    static constexpr float kIdleSeconds = 9.0f;
    static constexpr float kReactionSeconds = 2.0f;
    static constexpr const char* kFrameFree = "game/P003/choosePage/frame002_01.png";
    static constexpr const char* kFrameWorn = "game/P003/choosePage/frame002_01_choose.png";

    static eng::Scene* scene();
    static P003* create();
    bool init() override;
    int getPageNumber() override { return 105; }
    void onExit() override;

    // ---- building ------------------------------------------------------------------------
    void initModel();
    void initFrame();
    // The tab pictures: the category's tab selected, the others normal.
    void onClickFrameEffect(int category);

    // ---- handlers --------------------------------------------------------------------------
    void onButtonClick(eng::Node* tab, void* touch);
    void onItemTouchAble(eng::Node* icon, void* touch);
    void onItemTouchEnded(eng::Node* icon, void* event);
    void onItemClick(eng::Node* icon, void* touch);

    // ---- what tests look at -----------------------------------------------------------------
    Model* getModel() const { return model; }
    int getCurrentCategory() const { return currentCategory; }
    int getShownCategory() const { return shownCategory; }
    KzScrollLayer* getItemList() const { return itemList; }
    const std::vector<eng::Node*>& getItemFrames() const { return itemFrames; }
    KzSprite* getTab(int category) const;
    const eng::Vec2& getTabBasePosition() const { return tabBasePosition; }
    unsigned getReactionEffectId() const { return reactionEffectId; }

protected:
    ENG_CREATABLE
    P003() = default;

private:
    void onShowOther(KzSprite* tab);
    void letGoOfIconsLeft();
    void createScrollLayer(KzSprite* tab);
    void removeScrollLayer();
    void addEventOnScrollItem(KzSprite* icon, int index);
    // Shows on the icon's frame whether item `n` of the shown category is worn.
    void showFrameState(eng::Node* icon, int n);
    void loadSeletedItems(eng::Node* icon);
    void playSeletedItemEffect();
    bool& shownFlag(int category);

    Model* model = nullptr;  // the tree owns it
    int petNo = 1;
    int currentCategory = -1;
    int shownCategory = -1;
    std::vector<eng::RefPtr<KzSprite>> tabs;
    std::vector<eng::Node*> itemFrames;                  // children of the list on screen
    std::vector<eng::RefPtr<KzSprite>> itemIcons;        // the icons of the list on screen, in list order
    std::vector<eng::RefPtr<eng::Texture2D>> iconsLeft;  // the pictures of lists closed this frame
    KzScrollLayer* itemList = nullptr;                   // a child of listParent, or null
    KzSprite* listParent = nullptr;
    eng::Vec2 tabBasePosition;
    bool hatListShown = false, clothesListShown = false, accessoryListShown = false;
    unsigned reactionEffectId = 0;
};
