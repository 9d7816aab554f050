// The show stage (106), the last page: the dressed pet, draggable, on a stage
// with one of three themes (a park with a bird, two flowers and a sun; the sea
// with a dolphin and a sea lion; a concert with four swinging light beams),
// each with its backdrop, music and spoken line. Props play an animation and a
// sound when tapped. The select button opens the theme chooser (P004_Select);
// a theme change draws the next theme through a growing, turning mask shape
// (star, circle, heart, flower in turn) over the current one, through a render
// texture. The menu's next item asks whether to go on with the next pet
// (P004_Next). The select button and the sun move out of a banner's way.
// The theme lives in g_theme for the life of the process, never in settings.
// Depends on PBase, Model, KzLayerJson, KzSprite, KzSkeletonAnimation, the
// engine's render textures and blend functions, QmModalDialog, P004_Select,
// P004_Next and KzUtils. Never starts a theme change during another, and never
// opens two choosers or two questions at once.
#pragma once

#include <string>
#include <vector>

#include "pages/base/PBase.h"

namespace eng {
class RenderTexture;
}
class KzSkeletonAnimation;
class Model;

class P004 : public PBase {
public:
    static constexpr const char* kSceneFile = "game/json/P004.json";
    static constexpr int kPropCount = 6;
    enum Prop { kBird, kFlower0, kFlower1, kSun, kDolphin, kSealion };
    static constexpr int kThemeCount = 3;
    static constexpr int kMaskCount = 4;
    static constexpr int kChooserZOrder = 200;
    static constexpr int kQuestionZOrder = 202;
    static constexpr float kBannerCheckSeconds = 0.1f;
    static constexpr float kSelectNoBanner = 10;
    static constexpr float kSelectUnderBanner = 132;
    static constexpr float kSunUnderBanner = 90;
    static constexpr float kModelIdleSeconds = 5.0f;
    static constexpr float kSelectFadeSeconds = 0.5f;
    // The per-frame schedule of a theme change.
    static constexpr const char* kVisitScheduleKey = "P004.visitBg";

    // Shared by every stage for the life of the process.
    static int g_theme;
    static short g_currentMask;
    static const char* const g_bg[kThemeCount];
    static const char* const g_mask[kMaskCount];

    static P004* create();
    bool init() override;
    int getPageNumber() override { return 106; }
    void onNextClick() override;
    void onBackClick() override;
    void onClickCamera() override;
    void onCloseCamera() override;
    void onExit() override;

    // ---- called by the chooser and the question --------------------------------------------
    void selectBg(short tag);
    void selectWndClose() { selectWindowOpen = false; }
    void selectNextModel();
    void nextWndClose() { nextWindowOpen = false; }
    int getPageNum() { return getPageNumber(); }

    // ---- handlers and timers ----------------------------------------------------------------
    void onBtnSelectClicked(eng::Node* node, void* data);
    void onBtnSkClicked(eng::Node* node, void* data);
    void onSKCompleted(eng::Node* skeleton, int track);
    void scAdsShow(float dt);
    void visitBg(float dt);
    void setBtnSelectPos(bool noBanner);
    void hideAllSk();
    void showSomeSk();
    void play004M();

    // ---- what tests and the benchmark look at -------------------------------------------------
    bool isChangingTheme() const { return changingTheme; }
    bool isSelectWindowOpen() const { return selectWindowOpen; }
    bool isNextWindowOpen() const { return nextWindowOpen; }
    KzSprite* getSelectButton() const { return selectButton; }
    KzSprite* getBgSprite() const { return bgSprite; }
    KzSprite* getMaskSprite() const { return maskSprite; }
    KzSprite* getNextBgSprite() const { return nextBgSprite; }
    eng::RenderTexture* getTransitionRender() const { return transitionRender; }
    KzSprite* getPropButton(Prop p) const { return props[p].button; }
    KzSkeletonAnimation* getPropSkeleton(Prop p) const { return props[p].skeleton; }
    const std::vector<KzSprite*>& getLightBeams() const { return lightBeams; }
    Model* getModel() const { return model; }
    KzSprite* getModelHolder() const { return modelHolder; }
    // The chooser or question on the page, or null.
    eng::Node* getChooser() const;
    eng::Node* getQuestion() const;

protected:
    ENG_CREATABLE
    P004();

private:
    struct PropNodes {
        KzSprite* button = nullptr;
        KzSkeletonAnimation* skeleton = nullptr;
    };
    void initBtnSelect();
    void initTheme();
    void initRender();
    void initModel();
    void initProp(Prop p);
    void initDanceLight();
    void initOther();
    void playThemeMusic();
    int propOf(const eng::Node* node) const;
    // Draws `node` into the open render target even when it is hidden.
    void visitNode(eng::Node* node);
    void finishThemeChange();

    KzSprite* bgSprite = nullptr;
    KzSprite* selectButton = nullptr;
    eng::RenderTexture* transitionRender = nullptr;
    KzSprite* maskSprite = nullptr;
    KzSprite* nextBgSprite = nullptr;
    bool changingTheme = false;
    Model* model = nullptr;
    KzSprite* modelHolder = nullptr;
    PropNodes props[kPropCount];
    std::vector<KzSprite*> lightBeams;
    bool selectWindowOpen = false;
    bool nextWindowOpen = false;
};
