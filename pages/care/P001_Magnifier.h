// P001_Magnifier: shelf tool 1, the magnifying glass. Lice crawl about in the
// pet's fur; moving the glass over one opens the lice hunt (P001_Magnifier_Game).
// A won hunt clears every louse off the pet and the tool is done; a hunt closed
// early leaves them all crawling.
// Depends on P001_Direct, P001_Magnifier_Game, KzLayerJson, KzSprite, KzUtils.
// Main thread only.
#pragma once

#include "pages/care/P001_Direct.h"

class P001_Magnifier : public P001_Direct {
public:
    static const DirectStyle kStyle;
    static constexpr float kProbeSize = 40;
    static constexpr float kPulseSeconds = 0.5f;

    static P001_Magnifier* create() { return eng::createAutoreleased<P001_Magnifier>(); }
    bool init() override { return true; }
    void initTool(KzSprite* sprite, P001* room, short tag, P001::PLOT plot) override;

    virtual void initPointer();
    virtual void rubbishAction(eng::Node* louse);
    // The hunt ended: won clears the pet's lice and finishes the tool.
    virtual void gameWndClose(bool won);

    // The first louse still on the pet under the glass held with the finger at `world`, or null.
    KzSprite* louseUnder(const eng::Vec2& world) const;
    KzSprite* getMagnifierPointer() const { return magnifierPointer; }

protected:
    ENG_CREATABLE
    P001_Magnifier() : P001_Direct(kStyle) {}
    void setUpTarget(KzSprite* louse) override;
    void work(const eng::Vec2& finger) override;
    void onPickUp() override;
    void onLetGo() override;

private:
    void hideMagnifierPointer();
    void openHunt();

    KzSprite* magnifierPointer = nullptr;
    bool reported = false;
};
