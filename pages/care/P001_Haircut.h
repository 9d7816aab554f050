// P001_Haircut: shelf tool 4. The scissors snip the pet's stray tufts: each
// snip shuts the blades for 0.2 s, and the tuft falls and fades away. After the
// last tuft the scissors stay a moment (0.8 s) before they fly home.
// Depends on P001_Direct, KzSprite, KzUtils. Main thread only.
#pragma once

#include "engine/core/Geometry.h"
#include "pages/care/P001_Direct.h"

class P001_Haircut : public P001_Direct {
public:
    static const DirectStyle kStyle;
    static constexpr const char* kOpenPicture = "game/P001/goods/p2/scissor.png";
    static constexpr const char* kSnipPicture = "game/P001/goods/p2/scissor02.png";
    static constexpr float kSnipSeconds = 0.2f;
    static constexpr float kFallSeconds = 1.5f;
    static constexpr float kHomeDelaySeconds = 0.8f;
    static constexpr float kHeldRotation = -150;

    static P001_Haircut* create() { return eng::createAutoreleased<P001_Haircut>(); }
    bool init() override { return true; }

    virtual void cutAction();
    virtual void afterCurAction();
    virtual void afterFinishCut();

    // Where the blades cut for a finger at `world`, in the space of `tuft`'s parent.
    static eng::Vec2 snipPoint(const KzSprite* tuft, const eng::Vec2& world);

protected:
    ENG_CREATABLE
    P001_Haircut() : P001_Direct(kStyle) {}
    void setUpTarget(KzSprite* target) override;
    void work(const eng::Vec2& finger) override;
    void onPickUp() override;
    void onLetGo() override;
    void handBack() override;
};
