// The fruit-mask kitchen of the spa and the mask foam on the pet's face. A modal
// window shows four fruits and a bowl: a fruit dropped into the bowl becomes a
// paste, which the child stirs while a bar fills (one step per 0.08 s of
// holding, 100 steps); at 100 the window closes and the spa page's bowl holds
// that fruit's mask ("ShuiGuoTag" stores the fruit). "back" before 100 makes
// nothing. The foam pieces the hand then spreads live in one batch on the spa
// page: at most one every 30 ms and 290 on the face; the sprayer's water
// washes them off.
// One process-wide holder (sharedP002_page2), never destroyed; every node it
// names belongs to the spa page and is held only weakly, and the page switch
// makes it forget the foam before a new spa page is built.
// Depends on KzLayerJson, QmModalDialog, the skeleton node, progress timer,
// sprite batch, particles, PBase (the fruit choice) and KzUtils.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
class ParticleSystem;
class ProgressTimer;
class SpriteBatchNode;
class Sprite;
}  // namespace eng
class KzLayerJson;
class KzSkeletonAnimation;
class KzSprite;
class QmModalDialog;

class P002_page2 : public eng::Ref {
public:
    static constexpr const char* kDialogFile = "game/json/P002_mianMo.json";
    static constexpr int kDialogTag = 505;
    static constexpr int kMaxFoam = 290;
    static constexpr int64_t kFoamIntervalMs = 30;
    static constexpr int kFruits = 4;

    using FinishHandler = std::function<void(eng::Node* tool, int progress)>;

    static P002_page2* sharedP002_page2();

    void creatMianMoDialog(eng::Node* page);
    void registeMianMoCallBack(FinishHandler handler, eng::Node* tool);
    // ---- the foam -----------------------------------------------------------------------
    // False when the piece is refused (too soon after the last one, or the face is full).
    bool addMianMoFoam(eng::Node* layer, const eng::Vec2& point, int fruit);
    int getMianMoNum() const { return static_cast<int>(foamPieces.size()); }
    void registeRemoveFoam(eng::Node* sprayer, eng::Node* water, eng::Node* head);
    void onHideBubbleTimer();
    // The powder particle on the puff (z-order 1000, tag 123).
    static eng::ParticleSystem* addBuFenParticle(eng::Node* puff);
    // The page switch's step: the foam belonged to the page that is going.
    void forgetFoamLayers();

    // ---- handlers -----------------------------------------------------------------------
    void mianMoonTouchAble(eng::Node* fruit, void* touch);
    void mianMoonTouchEnd(eng::Node* fruit, void* event);
    void onHUITouchAble(eng::Node* handle, void* touch);
    void onHUIMoveing(eng::Node* handle, void* event);
    void onHUITouchEnd(eng::Node* handle, void* event);
    void onBackClick(eng::Node* button, void* touch);
    void updateSetProgress();
    void setProgress(int p);
    void updateHUI();
    void timeOut();

    // ---- what tests look at ------------------------------------------------------------------
    int getProgress() const { return progress; }
    int getFruitStage(int fruit) const { return fruit >= 1 && fruit <= kFruits ? fruitStage[fruit - 1] : -1; }
    KzLayerJson* getDialogLayer() const { return dialogLayer.get(); }
    KzSprite* getStirHandle() const { return stirHandle.get(); }
    KzSkeletonAnimation* getFruitSkeleton() const { return fruitSkeleton.get(); }
    eng::ProgressTimer* getProgressBar() const { return progressBar.get(); }
    eng::SpriteBatchNode* getFoamLayer() const { return foamLayer.get(); }

private:
    P002_page2() = default;
    void addSkeletonAnimation(int fruit);
    void setSkeletonSpeed(float speed);
    void stopStirring();
    void mianMoFinish();

    eng::WeakRef<QmModalDialog> dialog;
    eng::WeakRef<KzLayerJson> dialogLayer;
    eng::WeakRef<eng::ProgressTimer> progressBar;
    eng::WeakRef<eng::Sprite> progressMarker;
    eng::WeakRef<KzSkeletonAnimation> fruitSkeleton, stirSkeleton;
    eng::WeakRef<KzSprite> stirHandle;
    eng::WeakRef<eng::Node> gloveHint;
    eng::WeakRef<eng::SpriteBatchNode> foamLayer;
    std::vector<eng::WeakRef<eng::Sprite>> foamPieces;
    eng::WeakRef<eng::Node> remover[3];
    eng::WeakRef<eng::Node> tool_;
    FinishHandler handler_;
    int progress = 0;
    int fruitStage[kFruits] = {0, 0, 0, 0};
    int chosenFruit = 0;
    bool stirring = false, stirSoundOn = false, holding = false;
    unsigned stirSoundId = 0;
    int64_t lastFoamTime = 0;
};
