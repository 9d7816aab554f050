// P001_Direct: picking a direct tool up, dragging it over the pet, letting go
// and finishing.
#include "pages/care/P001_Direct.h"

#include <string>

#include "engine/touch/Touch.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/base/KzTouchEvent.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

// Runs a drag from pick-up to finish for tools worked directly on the pet. initTool builds the
// scene and collects its targets, and onTouchAble takes the picture in hand. onMoving then passes
// each finger position to the tool's work hook, which is expected to tag finished targets 1 and
// call targetDone. A let-go flies the picture home and leaves the tool ready for another try,
// while the last target sets isCure and goes through handBack instead.
std::string P001_Direct::sceneFile(short tag, P001::PLOT storyPlot) const {
    // By pet, tag 6 gives scene 5, while tags 0 and 7 fall outside the range and give scene 0.
    int number = style_.sceneByPet ? tag - 1 : static_cast<int>(storyPlot);
    if (number < 0 || number > (style_.sceneByPet ? 5 : 3)) number = 0;
    return KzUtils::replace(style_.scene, "%d", std::to_string(number).c_str());
}

void P001_Direct::initTool(KzSprite* sprite, P001* r, short tag, P001::PLOT storyPlot) {
    P001_Base::initTool(sprite, r, tag, storyPlot);
    if (!room() || !shelfSprite) return;
    KzUtils::randomize();
    initWithJson(sceneFile(petTag, plot).c_str());
    if (toolJson && roomScene()) roomScene()->addChild(toolJson, style_.sceneZOrder);
    if (toolJson) {
        for (KzSprite* target : sceneTargets(style_.prefix)) {
            target->setUserTag(0);
            rubbish.push_back(target);
            setUpTarget(target);
        }
    }
    initUsedTool();
}

void P001_Direct::initUsedTool() {
    makeInHandSprite(style_.inHandPicture);
    if (inHandSprite && shelfSprite) inHandSprite->setPosition(shelfHomeInScene());
}

eng::Vec2 P001_Direct::inHandWorld() const { return inHandSprite ? inHandSprite->worldPosition() : eng::Vec2(); }

void P001_Direct::onTouchAble(eng::Node* node, void* data) {
    P001_Base::onTouchAble(node, data);
    touchInScrollWnd(node, data);
    eng::Touch* touch = touchOf(data);
    // inUse turns away a second touch during a drag; the click sound has already played by then.
    if (!touchInShelf || inUse || !touch || !shelfSprite || !roomScene() || !inHandSprite) return;
    inUse = true;
    shelfSprite->stopAllActions();
    if (style_.shelfWobbles) {
        wobbleShelfSprite();
    } else {
        shelfSprite->setVisible(false);
    }
    takeInHand(touch, style_.grip, kPickUpSeconds);
    onPickUp();
    showNextPointer(style_.firstPointer, true);
}

void P001_Direct::onMoving(eng::Node*, void* data) {
    eng::Touch* touch = eventTouchOf(data);
    if (!inUse || !touch || !roomScene() || !inHandSprite) return;
    const eng::Vec2 finger = touch->getLocation();
    holdInHandAt(finger, style_.grip);
    // A tool whose handBack waits may still be in use after its finish; the picture then follows
    // the finger, but no more work is done.
    if (!isCure) work(finger);
}

void P001_Direct::onTouchEnd(eng::Node*, void*) {
    if (!inUse) return;
    inUse = false;
    touchInShelf = false;
    onLetGo();
    // The captured tool is used only on arrival, after flyInHandHome has checked that it still
    // exists.
    flyInHandHome(style_.flyBackSeconds, [this] { afterTouchEnd(); });
    hidePointer();
}

void P001_Direct::afterTouchEnd() {
    if (inHandSprite) {
        inHandSprite->setVisible(false);
        inHandSprite->setRotation(inHandSprite->getSavedRotate());
        // Puts the starting picture back in case the tool changed it during the drag.
        inHandSprite->loadSpriteTexture(style_.inHandPicture, false);
    }
    if (!shelfSprite) return;
    stopWobble();
    shelfSprite->setVisible(true);
}

void P001_Direct::stopWobble() {
    if (!shelfSprite || !style_.shelfWobbles) return;
    shelfSprite->stopAllActions();
    shelfSprite->setRotation(shelfSprite->getSavedRotate());
}

bool P001_Direct::allTargetsDone() const {
    for (KzSprite* target : rubbish)
        if (target->getUserTag() != 1) return false;
    return true;
}

// The caller must tag the finished target 1 first, since allTargetsDone goes by the tags alone.
void P001_Direct::targetDone(const eng::Vec2& finger) {
    if (!allTargetsDone()) {
        showNextPointer(-1, true);
        return;
    }
    isCure = true;
    if (toolJson) addParticle(toolJson->convertToNodeSpace(finger), kBurstZ);
    playFinishM();
    handBack();
}

void P001_Direct::handBack() {
    // handBackAfterFinish stops only the in-hand picture's actions, so the shelf sprite would go
    // on rocking without this.
    stopWobble();
    handBackAfterFinish(true, style_.flyBackSeconds);
}
