// P001_Haircut: snipping the tufts, the blades' picture, the wait before home.
#include "pages/care/P001_Haircut.h"

#include "engine/actions/Actions.h"
#include "engine/core/Guarded.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"

namespace {
// The snip's picture change on the scissors; a new snip starts it again.
constexpr int kSnipTag = 7302;
const eng::Vec2 kBlades(-90, 13);
}  // namespace

// scene, by pet, z, prefix, in hand, wobbles, grip, first pointer, fly back
const DirectStyle P001_Haircut::kStyle = {
    "game/json/P001_Haircut_%d.json", true, 3, "hair", P001_Haircut::kOpenPicture, false, {-35, 5}, -1, 0.1f};

void P001_Haircut::setUpTarget(KzSprite* tuft) {
    tuft->setRotation(static_cast<float>(KzUtils::randomInt(360)));
    addPointerToRubbish(tuft, false);
}

void P001_Haircut::onPickUp() {
    // The held angle lasts until afterFinishCut restores the saved rotation.
    if (inHandSprite) inHandSprite->setRotation(kHeldRotation);
}

eng::Vec2 P001_Haircut::snipPoint(const KzSprite* tuft, const eng::Vec2& world) {
    // The offset is added after the conversion, so it counts in units of the tuft's parent: a
    // finger that converts to (500, 300) cuts at (410, 313). A tuft without a parent uses the
    // world point unconverted.
    const eng::Vec2 local = tuft->getParent() ? tuft->getParent()->convertToNodeSpace(world) : world;
    return local + kBlades;
}

void P001_Haircut::work(const eng::Vec2& finger) {
    for (KzSprite* tuft : rubbish) {
        // The cut point is worked out for each tuft because it depends on that tuft's parent. A
        // tuft tagged 1 is already falling and cannot be cut again.
        if (tuft->getUserTag() != 0 || !tuft->getBoundingBox().containsPoint(snipPoint(tuft, finger))) continue;
        KzUtils::playEffect("sfx_p001_09");
        playCleanSK();
        if (inHandSprite) {
            // Without this, the previous snip's delayed afterCurAction would open the blades too
            // early: a second snip 0.15 s after the first would stay shut for only 0.05 s.
            inHandSprite->stopActionByTag(kSnipTag);
            eng::Action* snip =
                eng::Sequence::create(eng::CallFunc::create(eng::guarded(this, [this] { cutAction(); })),
                                      eng::DelayTime::create(kSnipSeconds),
                                      eng::CallFunc::create(eng::guarded(this, [this] { afterCurAction(); })));
            snip->setTag(kSnipTag);
            inHandSprite->runAction(snip);
        }
        hideOnePointer(tuft);
        tuft->stopAllActions();
        tuft->setUserTag(1);
        // The target is one tuft height below the parent's zero line, so a tuft 40 high ends at y
        // -40 with its x unchanged. The time is fixed, so tufts from higher up fall faster.
        const eng::Vec2 below(tuft->getPositionX(), -tuft->getContentSize().height);
        // The tuft hangs on until the blades open again, then falls and fades together, so it is
        // hidden 1.7 s after the cut.
        tuft->runAction(eng::Sequence::create(
            eng::DelayTime::create(kSnipSeconds),
            eng::Spawn::create(eng::MoveTo::create(kFallSeconds, below), eng::FadeOut::create(kFallSeconds)),
            eng::Hide::create()));
        targetDone(finger);
        return;  // one tuft per move
    }
}

void P001_Haircut::cutAction() {
    if (inHandSprite) inHandSprite->loadSpriteTexture(kSnipPicture, false);
}

void P001_Haircut::afterCurAction() {
    if (inHandSprite) inHandSprite->loadSpriteTexture(kOpenPicture, false);
}

void P001_Haircut::onLetGo() {
    if (shelfSprite) shelfSprite->stopAllActions();
    // A snip may still be running on the sprite; showing the open blades now does no harm, as its
    // last step loads the same picture.
    afterCurAction();
}

void P001_Haircut::handBack() {
    // The finger's touch ends now; the scissors stay where they cut for a moment.
    holdShelfTouches();
    // The wait runs on the shelf sprite, whose actions onLetGo stops, so it is started only after
    // the touch has been ended above; the other way round, the wait could be cancelled and
    // afterFinishCut would not run.
    if (!shelfSprite) return;
    shelfSprite->runAction(
        eng::Sequence::create(eng::DelayTime::create(kHomeDelaySeconds),
                              eng::CallFunc::create(eng::guarded(this, [this] { afterFinishCut(); }))));
}

void P001_Haircut::afterFinishCut() {
    if (shelfSprite) shelfSprite->stopAllActions();
    if (inHandSprite) {
        // Ends a snip still in progress, so that nothing changes the picture after it is reset.
        // The picture and the shelf angle are restored before the flight home starts.
        inHandSprite->stopAllActions();
        inHandSprite->loadSpriteTexture(kOpenPicture, false);
        inHandSprite->setRotation(inHandSprite->getSavedRotate());
    }
    handBackAfterFinish(true, style().flyBackSeconds);
}
