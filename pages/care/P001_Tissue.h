// P001_Tissue: shelf tool 2. The tissue wipes the sticky gum spots off the pet:
// every spot under it fades a little with each move of the finger, several at
// once, and vanishes when it is nearly clear. The shelf's tissue box wobbles
// while the tissue is out.
// Depends on P001_Direct, KzSprite, KzUtils. Main thread only.
#pragma once

#include <cstdint>

#include "pages/care/P001_Direct.h"

class P001_Tissue : public P001_Direct {
public:
    static const DirectStyle kStyle;
    static constexpr int kFadeStep = 5;
    static constexpr int kGoneAtOrBelow = 20;
    static constexpr float kWipeInset = 60;
    static constexpr int64_t kSoundGapMs = 499;

    static P001_Tissue* create() { return eng::createAutoreleased<P001_Tissue>(); }
    bool init() override { return true; }

    // The part of the tissue that wipes (world), around its place on screen.
    eng::Rect wipeRect() const;

protected:
    ENG_CREATABLE
    P001_Tissue() : P001_Direct(kStyle) {}
    void setUpTarget(KzSprite* target) override;
    void work(const eng::Vec2& finger) override;

private:
    int64_t lastRubTime = 0;
};
