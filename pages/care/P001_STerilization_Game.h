// P001_STerilization_Game: the germ battle for the germs the sprayer marked. A
// guard (right) and a germ (left) each push a glowing ball along a clipped
// strip between them with a frame-animated beam; the germ's side pushes the
// ball towards the guard steadily, and every tap on the attack button pushes
// it back. The ball reaching the germ wins (the marked germs are removed), the
// ball reaching the guard loses (their marks come off); the result picture
// zooms up and the window closes. The close button ends the battle as a loss
// (unless it was already won). A hint hand shows where to tap.
// Depends on KzLayer, KzLayerJson, KzSprite, KzSpriteAni, KzSkeletonAnimation,
// QmModalDialog (its parent), P001_Sterilization (reached weakly) and KzUtils.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzLayer.h"

class KzLayerJson;
class KzSkeletonAnimation;
class KzSprite;
class KzSpriteAni;
class P001_Sterilization;

class P001_STerilization_Game : public KzLayer {
public:
    static constexpr const char* kSceneFile = "game/json/P001_Sterilization_Game.json";
    static constexpr float kPushSpeed = 20;     // units per second towards the guard
    static constexpr float kTapPush = 10;       // units towards the germ per tap
    static constexpr float kLoseDistance = 80;  // from the guard
    static constexpr float kWinDistance = 60;   // from the germ
    static constexpr int64_t kFastHintAfterMs = 1000;
    static constexpr int64_t kLosingHintAfterMs = 300;
    static constexpr float kLosingHintDrift = 50;
    static constexpr float kResultZoomSeconds = 1;
    static constexpr float kResultShowSeconds = 2.5f;

    static P001_STerilization_Game* create();
    // Refused (create gives null) when the battle's scene has no close button.
    bool init() override;
    ~P001_STerilization_Game() override;

    virtual void setParentWnd(P001_Sterilization* tool);
    virtual void initWithJson(const char* file);
    virtual void initBtn();
    virtual void initCropAreaLayer();
    virtual void initSkeleton();
    virtual void initLine();
    virtual void initPointer();
    virtual void initSkWin();
    virtual void onBtnCloseClicked(eng::Node* node, void* data);
    virtual void onBtnAttachClicked(eng::Node* node, void* data);
    virtual void updatePos(float dt);
    virtual void loadTouchPointer();
    virtual void loadAfterTouchPointer();
    virtual void winOrLose();
    virtual void winGame();
    virtual void finishGame();
    // The fighters' animations ended; nothing follows from it.
    void onSKBacterialcompleted(eng::Node* node, int track);
    void onSKWarriorCompleted(eng::Node* node, int track);

    // ---- what tests look at ------------------------------------------------------------------
    KzLayerJson* getJson() const { return json; }
    KzLayer* getCropLayer() const { return cropLayer; }
    KzSprite* getBall() const { return ball; }
    const eng::Vec2& getBallStart() const { return ballStart; }
    KzSkeletonAnimation* getGlowBall() const { return glowBall; }
    KzSkeletonAnimation* getGuard() const { return guard; }
    KzSkeletonAnimation* getGerm() const { return germ; }
    KzSkeletonAnimation* getWinAnimation() const { return winAnimation; }
    KzSpriteAni* getGuardBeam() const { return guardBeam; }
    KzSpriteAni* getGermBeam() const { return germBeam; }
    KzSprite* getHintHand() const { return hintHand; }
    KzSprite* getResultPicture() const { return resultPicture; }
    bool isWaitingFirstTap() const { return waitingFirstTap; }
    bool isHintShown() const { return hintShown; }
    bool isGameOver() const { return gameOver; }
    bool isWon() const { return won; }
    unsigned getLoopSoundId() const { return loopSoundId; }

protected:
    ENG_CREATABLE
    P001_STerilization_Game() = default;

private:
    // The glow ball on the ball, each beam from its end of the strip to the ball.
    void followBall();
    void startFastHint();
    void stopLoopSound();
    // Where a scene node stands in the scene's own space.
    eng::Vec2 inJson(const eng::Node* node) const;

    eng::WeakRef<P001_Sterilization> parentTool;
    KzLayerJson* json = nullptr;
    KzSprite* warriorMark = nullptr;    // "warrior": where the guard stands
    KzSprite* bacterialMark = nullptr;  // "bacterial": where the germ stands
    KzSprite* attackButton = nullptr;
    KzLayer* cropLayer = nullptr;
    KzSprite* ball = nullptr;
    eng::Vec2 ballStart;
    KzSprite* resultPicture = nullptr;
    bool waitingFirstTap = true;
    bool won = false;
    bool gameOver = false;
    bool ended = false;
    float pushSpeed = kPushSpeed;
    KzSkeletonAnimation* guard = nullptr;
    KzSkeletonAnimation* germ = nullptr;
    KzSkeletonAnimation* glowBall = nullptr;
    KzSkeletonAnimation* winAnimation = nullptr;
    KzSpriteAni* guardBeam = nullptr;
    KzSpriteAni* germBeam = nullptr;
    KzSprite* hintHand = nullptr;
    bool hintShown = false;
    int64_t lastTapTime = 0;
    unsigned loopSoundId = KzUtils::kNoSound;
};
