// The spa (page 104): the chosen pet faces the child, its eyes follow the finger,
// it giggles and answers with lines; below it a sideways shelf of three pages of
// tools, each used by dragging it up off the shelf onto the pet; beside it the
// fixed tools (sprayer, cucumber plate and slices, tooth cup and basin).
// P002.cpp builds the page and routes shelf touches by tool id; P002Eyes.cpp is
// the eye tracking; P002Tools.cpp the shelf tools' press, take-out, move and
// release actions; P002Cream.cpp the cream painted through the canvas and the
// mask spread by hand; P002Fixed.cpp the sprayer, cucumber slices and rinsing.
// Depends on PBase, the toolkit (scene loader, scroll layer, track bar, canvas,
// skeleton node), the three spa holders (P002_page1 brushing, P002_page2 fruit
// mask and foam, P002_page3 and P002_Assist particles), LimitClick and KzUtils.
// Never stores progress beyond the page's life (only the holders store the
// brushing flag and the fruit), and never moves the page itself.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "pages/base/PBase.h"

namespace eng {
class Bone;
class RenderTexture;
class Sprite;
}  // namespace eng
class KzCanvas;
class KzHScrollLayer;
class KzSkeletonAnimation;
class KzTrackBar;

class P002 : public PBase {
public:
    static constexpr const char* kSceneFile = "game/json/P002.json";
    // Shelf tool ids with behaviour.
    enum ToolId {
        kDryer = 27,
        kTowel = 28,
        kToothbrush = 29,
        kDryZone = 30,
        kDropOut = 31,
        kCream = 77,
        kMaskBowl = 78,
        kParticleTool = 79,
        kCompact = 80,
        kPuff = 81,
        kHand = 82,
        kRemembered = 83,
        kPerfume1 = 127,
        kPerfume4 = 130,
    };
    // First tool id of each shelf page.
    static constexpr int kPageFirstId[3] = {27, 77, 127};
    static constexpr int kShelfPages = 3;
    static constexpr int kShelfZOrder = 157;
    static constexpr int kShelfTouchPriority = -50;
    static constexpr int kToolTouchPriority = -55;
    static constexpr float kTakeOutRise = 20;  // points upward before a tool leaves the shelf
    static constexpr int kSprayerTag = 11;
    static constexpr int kHeadRectTag = 18;
    static constexpr int kCupOverlayTag = 17;
    static constexpr int kMaskOverlayTag = 18;
    static constexpr int kParticleTag = 123;
    static constexpr int kLiftActionTag = 4710;  // the press's little lift, stopped when the finger takes over
    static constexpr int kDialogZOrder = 505;
    // Hand modes (its user data).
    static constexpr int kHandCream = 110, kHandMask = 111, kHandAway = 112;
    static constexpr float kEyeReach = 5;  // at most this far from the setup position
    static constexpr float kEyeReachDistance = 150;
    static constexpr float kGiggleDelay = 6;

    static P002* create();
    static eng::Scene* scene();
    bool init() override;
    int getPageNumber() override { return 104; }
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // ---- reactions ----------------------------------------------------------------
    void changeAni(const std::string& name, float delay, bool loop);
    void playIFeelGood();
    void finishAni();
    void randPlayAnimation();
    void delayedPalyEffect(float delay, const std::string& name);
    // The giggle "voice1_xixi_0N" / "voice_xixi_0N" for the chosen pet.
    std::string giggleKey() const;

    // ---- shelf routing (P002.cpp) ------------------------------------------------------
    void onScrollItemTouchAble(eng::Node* tool, void* touch);
    bool onScrollItemWillMoveTo(eng::Node* tool, void* event);
    void onScrollItemTouchEnded(eng::Node* tool, void* event);
    void onItemClick(eng::Node* tool, void* touch);
    void scrollToolTouchEnd(eng::Node* shelf, void* event);
    void onScrollToolTouchAble(eng::Node* shelf, void* touch);
    void showScrollEnd();

    // ---- eyes (P002Eyes.cpp) -------------------------------------------------------------
    void onLayerTouchAble(eng::Node* node, void* touch);
    bool onLayerWillMoveTo(eng::Node* node, void* event);
    void onLayerTouchEnded(eng::Node* node, void* event);
    // Turns the eyes towards a point in page space.
    void lookAt(const eng::Vec2& point);
    void eyeMoveBack(float dt);

    // ---- tool actions (P002Tools.cpp) -----------------------------------------------------------
    void autoGetToolClickLogic(KzBase* tool, eng::Touch* touch);
    void autoGetToolOutLogic(KzBase* tool, KzTouchEvent* event);
    bool autoGetToolMoveLogic(KzBase* tool, KzTouchEvent* event);
    void autoGetToolTouchEndedLogic(KzBase* tool, KzTouchEvent* event);
    void headRectTouchAble(eng::Node* head, void* touch);
    void updateDetection(float dt);
    bool dropsAllDry() const;
    void xiangshuiAni();
    void resetquebanPoint();

    // ---- cream and mask (P002Cream.cpp) ----------------------------------------------------------
    void canvasTouchAble(eng::Touch* touch);
    void canvasTouchMove(eng::Touch* touch);
    void canvasTouchEnd(eng::Touch* touch);
    void renderFace();
    void huFuPinTouchEnded();
    void changeOpacity(float dt);
    void addMiaomoPaomo(const eng::Vec2& worldPoint);
    void finishMianMo(eng::Node* tool, int progress);

    // ---- fixed tools (P002Fixed.cpp) ---------------------------------------------------------------
    void spraerTouchAble(eng::Node* sprayer, void* touch);
    void spraerMoveing(eng::Node* sprayer, void* event);
    void spraerTouchEnd(eng::Node* sprayer, void* event);
    void popTuoPan();
    void moveOutTuoPan();
    void moveOutMianMo();
    void huangGuaMoveOut(KzSprite* slice);
    void HuangGuaMoTouchAble(eng::Node* slice, void* touch);
    void HuangGuaTouchEnd(eng::Node* slice, void* event);
    void popShuiBei();
    void shuibeiMoveing(eng::Node* cup, void* event);
    void shuibeiTouchEnd(eng::Node* cup, void* event);
    void heshuiEffect();
    void beiziMoveOutEnd();
    void basinMoveInEnd();
    void basinEffect();
    void layerenbleFalse();
    void layerenbleTrue();

    // ---- state a visit keeps (all false or zero when the page is built) ----------------------------
    struct ToolState {
        bool towelOn = false, brushTriggered = false, drinking = false;
        bool cupRegistered = false, slicesRegistered = false, plateOut = false;
        int slicesOnEyes = 0;
        bool sliceCounted = false, dryerDone = false, frecklesGone = false, creamFading = false;
        bool creamSoundOn = false, foamSoundOn = false, maskDialogOpen = false, rinsed = false;
        int cupFrame = 2, basinFrame = 1;
        int64_t lastPuffTime = 0;
        int handMode = 0;
        bool maskReady = false, firstEntry = true;
    };
    const ToolState& state() const { return st; }

    // ---- what tests look at ------------------------------------------------------------------------
    int getPetNo() const { return petNo; }
    KzLayerJson* getNpcLayer() const { return npcLayer; }
    KzSkeletonAnimation* getPetSkeleton() const { return petSkeleton; }
    KzHScrollLayer* getToolShelf() const { return toolShelf; }
    KzTrackBar* getPageDots() const { return pageDots; }
    KzSprite* getTool(int id) const;
    KzSprite* getHandTool() const { return handTool; }
    eng::RenderTexture* getFaceRender() const { return faceRender; }
    KzCanvas* getFaceCanvas() const { return faceCanvas; }
    eng::Sprite* getCreamSprite() const { return creamSprite; }
    const std::vector<eng::Vec2>& getEyeRest() const { return eyeRest; }
    // Local positions of the two eye bones now (empty without eye bones).
    std::vector<eng::Vec2> eyePositions() const;
    int giggleCount() const { return giggles; }

protected:
    ENG_CREATABLE
    P002() = default;

private:
    void initNPC();
    void initScrollTools();
    void initTool(KzSprite* tool, int page, int index);
    void initFixationTools();
    void initEye();
    void placePet();
    void playPetAnimation();
    void pressTool(KzSprite* tool, eng::Touch* touch);
    void putHandAway();
    void showHandAt(eng::Touch* touch, int mode);
    void startPowder(KzSprite* puff);
    void stopPerfume(KzSprite* bottle, int k);
    void startPerfume(KzSprite* bottle, int k);
    void dryerOut(KzSprite* dryer);
    void maskMove(KzTouchEvent* event);
    void maskRelease();
    void startCream(eng::Touch* touch);
    void playGiggle();
    void setShelfPageTouchable(bool on);
    void removeOverlay(int tag);
    void hideHint();
    std::string toolPicture(int id, bool inUse) const;
    KzSprite* jsonSprite(const char* key) const;
    KzSprite* npcSprite(const std::string& key) const;

    int petNo = 1;
    KzLayerJson* npcLayer = nullptr;
    KzSkeletonAnimation* petSkeleton = nullptr;
    KzHScrollLayer* toolShelf = nullptr;
    KzTrackBar* pageDots = nullptr;
    std::vector<KzLayerJson*> shelfPages;
    std::vector<KzSprite*> tools;  // every shelf tool, ids in their user tags
    KzSprite* handTool = nullptr;
    KzSprite* creamTool = nullptr;
    KzSprite* maskTool = nullptr;
    KzSprite* puffTool = nullptr;
    KzSprite* dryZoneTool = nullptr;
    KzSprite* rememberedTool = nullptr;
    KzSprite* dryerTool = nullptr;
    eng::RenderTexture* faceRender = nullptr;
    KzCanvas* faceCanvas = nullptr;
    eng::Sprite* creamSprite = nullptr;
    eng::Node* dryerParticle = nullptr;
    std::vector<std::string> eyeBoneNames;
    std::vector<eng::Vec2> eyeRest;
    std::string nextAnimation;
    bool nextAnimationLoop = true;
    int shelfTouchPage = 0;
    bool takenOut = false;
    eng::WeakRef<KzSprite> heldTool;  // the tool the finger is using
    bool sliceOnEye[2] = {false, false};
    int giggles = 0;
    unsigned dryerSoundId = 0, creamSoundId = 0, foamSoundId = 0, powderSoundId = 0, showerSoundId = 0;
    unsigned perfumeSoundId = 0, bottleSoundId = 0, drinkSoundId = 0, gargleSoundId = 0, spitSoundId = 0;
    unsigned sliceSoundId = 0, reactionSoundId = 0;
    ToolState st;
};
