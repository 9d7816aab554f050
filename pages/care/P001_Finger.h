// P001_Finger: shelf tool 5, the nail clipper. Touching one of the pet's paws
// with it opens the nail trimming for that paw (P001_Finger_Game); a paw whose
// nails are all cut is done and hides its long nails, and the tool is done
// when every paw is.
// Depends on P001_Direct, P001_Finger_Game, QmModalDialog. Main thread only.
#pragma once

#include "pages/care/P001_Direct.h"

class P001_Finger : public P001_Direct {
public:
    static const DirectStyle kStyle;

    static P001_Finger* create() { return eng::createAutoreleased<P001_Finger>(); }
    bool init() override { return true; }

    // The game window closed (finished or not): done once every paw is.
    virtual void onGameWndClose();

    // The paw under the clipper held with the finger at `world`, or null.
    KzSprite* pawUnder(const eng::Vec2& world) const;

protected:
    ENG_CREATABLE
    P001_Finger() : P001_Direct(kStyle) {}
    void setUpTarget(KzSprite* paw) override;
    void work(const eng::Vec2& finger) override;

private:
    void openTrimming(KzSprite* paw);
};
