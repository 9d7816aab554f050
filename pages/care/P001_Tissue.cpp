// P001_Tissue: wiping the gum spots away.
#include "pages/care/P001_Tissue.h"

#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"

// scene, by pet, z, prefix, in hand, wobbles, grip, first pointer, fly back
const DirectStyle P001_Tissue::kStyle = {
    "game/json/P001_Tissue_%d.json", true, 5, "gum", "game/P001/Tissue.png", true, {20, -10}, -1, 0.1f};

// Each spot gets its own pointer at set-up; work takes it away again once that spot is gone.
void P001_Tissue::setUpTarget(KzSprite* spot) { addPointerToRubbish(spot, true); }

// The inset is shared by both sides: a 200 x 150 picture wipes 140 x 90, leaving 30 idle at each
// edge. With nothing in hand the rectangle is empty.
eng::Rect P001_Tissue::wipeRect() const {
    if (!inHandSprite) return eng::Rect();
    const eng::Vec2 c = inHandWorld();
    const eng::Size s = inHandSprite->getContentSize();
    const float w = s.width - kWipeInset, h = s.height - kWipeInset;
    return eng::Rect(c.x - w / 2, c.y - h / 2, w, h);
}

void P001_Tissue::work(const eng::Vec2& finger) {
    const eng::Rect wipe = wipeRect();
    for (KzSprite* spot : rubbish) {
        // Tag 0 means still to be wiped; a finished spot is hidden and tagged 1.
        if (!spot->isVisible() || spot->getUserTag() != 0) continue;
        if (!spot->getContentRectInWorld().intersects(wipe)) continue;
        const int64_t now = KzUtils::millisecond();
        // The clock is shared by the spots, so several fading in one move make one sound.
        if (now - lastRubTime > kSoundGapMs) {
            KzUtils::playEffect("sfx_p001_06");
            playEnjoySK();
            lastRubTime = now;
        }
        // Worked out as an int so it cannot wrap below zero. From 255, the 47th step reaches 20
        // and the spot vanishes.
        const int opacity = spot->getOpacity() - kFadeStep;
        if (opacity > kGoneAtOrBelow) {
            spot->setOpacity(static_cast<uint8_t>(opacity));
            continue;
        }
        spot->setVisible(false);
        // The spot is marked and its pointer hidden before targetDone is told, so its state is
        // already final by then.
        spot->setUserTag(1);
        hideOnePointer(spot);
        targetDone(finger);
        return;  // the rest of the spots wait for the next move
    }
}
