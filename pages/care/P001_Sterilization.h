// P001_Sterilization: the disinfectant sprayer of the care-room shelf (index 9).
// Trembling germs sit on the pet; spraying one marks it, and the marked ones
// are fought in the germ battle (P001_STerilization_Game): the battle opens at
// the let-go, or at once during the drag when the last germ is sprayed. A won
// battle removes the marked germs, a lost or closed one takes the marks off so
// they can be sprayed and fought again. Done when every germ is gone.
// Depends on P001_Base (life of a tool, pointers, game window, hand-back),
// P001_STerilization_Game, KzLayerJson, KzSprite and KzUtils. Main thread only.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "pages/care/P001_Base.h"

class QmModalDialog;

class P001_Sterilization : public P001_Base {
public:
    static constexpr const char* kSceneFile = "game/json/P001_Sterilization.json";
    static constexpr const char* kTargetPrefix = "bacterial";
    static constexpr const char* kInHandPicture = "game/P001/disinfector02.png";
    static constexpr const char* kMarkPicture = "game/P001/disinfector03.png";
    static constexpr int kSceneZOrder = 7;
    static constexpr float kFlySeconds = 0.1f;
    static constexpr float kInHandRotation = 30;
    static constexpr float kTrembleSeconds = 0.05f;
    static constexpr float kPointerPulseSeconds = 0.8f;

    static P001_Sterilization* create() { return eng::createAutoreleased<P001_Sterilization>(); }
    bool init() override { return true; }

    void initTool(KzSprite* sprite, P001* room, short tag, P001::PLOT plot) override;
    void initUsedTool() override;
    void onTouchAble(eng::Node* node, void* data) override;
    void onMoving(eng::Node* node, void* data) override;
    void onTouchEnd(eng::Node* node, void* data) override;
    // Only germs still on the pet and not sprayed yet get a pointer, and it pulses slowly.
    void showNextPointer(short n, bool fromFront) override;

    virtual void initRubbish();
    virtual void afterTouchEnd();
    // One tremble step of a germ round its place, then the next one, forever.
    virtual void bacterialAction(eng::Node* germ);
    virtual void afterGameWndShow();
    // The battle for the sprayed germs is over: won removes them, else their marks come off.
    virtual void gameFinish(bool win);

    // Where the nozzle sprays for a finger at `world`, in the germs' scene space.
    eng::Vec2 nozzleFor(const eng::Vec2& world) const;
    const std::vector<KzSprite*>& getSprayedBacteria() const { return sprayedBacteria; }
    bool isBattleOpen() const { return battleOpen; }
    QmModalDialog* getGameDialog() const { return gameDialog.get(); }
    static bool isSprayed(const KzSprite* germ);

protected:
    ENG_CREATABLE
    P001_Sterilization() = default;

private:
    // Marks the first germ under the nozzle; true when one was marked.
    bool sprayAt(const eng::Vec2& nozzle);
    bool everyGermSprayedOrGone() const;
    void openBattle();

    std::vector<KzSprite*> sprayedBacteria;
    bool battleOpen = false;
    eng::WeakRef<QmModalDialog> gameDialog;
};
