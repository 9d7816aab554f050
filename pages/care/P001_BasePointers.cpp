// P001_Base: the hint arrows pointing at unfinished targets, one at a time.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "pages/care/P001_Base.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {

constexpr const char* kArrowFile = "game/P001/arrowhead.png";

KzSprite* pointerOf(KzSprite* target) { return target ? dynamic_cast<KzSprite*>(target->getUserObject()) : nullptr; }

// Puts `node` under `host` keeping where it shows on screen.
void moveInto(eng::Node* node, eng::Node* host) {
    // Read before the removal, because the world position depends on the old parent.
    const eng::Vec2 world = node->worldPosition();
    // The old parent may hold the last reference; without this one the node could be freed between
    // removal and addChild.
    eng::RefPtr<eng::Node> keep(node);
    node->removeFromParentAndCleanup(false);
    node->setPosition(host->convertToNodeSpace(world));
    host->addChild(node);
}

}  // namespace

// Gives the target a hidden pointer and keeps it as the target's user object, where pointerOf
// finds it. The pointer is placed in the room's public scene rather than under the target, so
// hiding the target does not hide it; cleanBubbles and hideOnePointer do that separately.
void P001_Base::addPointerToRubbish(KzSprite* target, bool useOwnArrow) {
    P001* r = room();
    KzLayerJson* host = r ? r->getPublicJson() : nullptr;
    if (!target || !host) return;
    KzSprite* pointer = nullptr;
    if (useOwnArrow && toolJson && !target->getChildren().empty()) {
        auto* first = dynamic_cast<KzSprite*>(target->getChildren().front());
        // Only the first child is looked at, and only a scene key beginning with "arrow" makes it
        // the target's own pointer.
        if (first && KzUtils::startWith(toolJson->getSubKeyByNode(first), "arrow")) pointer = first;
    }
    if (pointer) {
        pointer->setVisible(false);
        moveInto(pointer, host);
        target->setUserObject(pointer);
        // Saved after the move, so the stored position is in the new parent's space.
        pointer->saveCurrentPosition();
        pointer->saveCurrentRotate();
        pointer->saveCurrentScale();
        return;
    }
    pointer = KzSprite::create(kArrowFile);
    if (!pointer) return;
    // The middle of the right edge sits on the target, so the random rotation swings the arrow
    // around that point.
    pointer->setAnchorPoint(eng::Vec2(1, 0.5f));
    pointer->setRotation(static_cast<float>(KzUtils::randomInt(360)));
    pointer->setVisible(false);
    pointer->setPosition(host->convertToNodeSpace(target->worldPosition()));
    host->addChild(pointer);
    // The target holds its pointer; the pointer finds its target through the tool.
    target->setUserObject(pointer);
    pointer->saveCurrentPosition();
    pointer->saveCurrentRotate();
    pointer->saveCurrentScale();
}

void P001_Base::pulsePointer(KzSprite* pointer, float low, float seconds) {
    // Ends an earlier pulse first, so that two endless ones never work on the scale together.
    pointer->stopAllActions();
    pointer->setVisible(true);
    pointer->setOpacity(255);
    pointer->setScale(pointer->getSavedScale());
    pointer->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(seconds, low), eng::ScaleTo::create(seconds, 1.0f))));
}

// Leaves out targets tagged 1, the mark for done, so n counts open targets only.
void P001_Base::showNextPointer(short n, bool fromFront) {
    std::vector<KzSprite*> open;
    for (KzSprite* target : rubbish)
        if (target->getUserTag() != 1) open.push_back(target);
    showNextPointerAmong(open, n, fromFront, 0.3f);
}

void P001_Base::showNextPointerAmong(const std::vector<KzSprite*>& targets, short n, bool fromFront, float seconds) {
    if (isCure) return;
    std::vector<KzSprite*> open;
    for (KzSprite* target : targets) {
        KzSprite* pointer = pointerOf(target);
        if (!pointer) continue;
        if (pointer->isVisible()) return;  // one pointer at a time
        open.push_back(pointer);
    }
    if (open.empty()) return;
    const int count = static_cast<int>(open.size());
    int pick;
    if (n == -1) {
        pick = KzUtils::randomInt(count);
    } else {
        // With 4 pointers and n = 2, the front pick is index 1 and the back pick is 4 - 2 = 2. An
        // n of 9 is held to index 3 from the front and 0 from the back, and n = 0 counts as 1.
        const int nth = std::max<int>(n, 1);
        pick = fromFront ? std::min(nth - 1, count - 1) : std::max(count - nth, 0);
    }
    pulsePointer(open[static_cast<size_t>(pick)], 0.8f, seconds);
}

// Shows the pointers of all open targets together; until they are hidden, showNextPointerAmong
// finds one visible and adds none.
void P001_Base::showPointer() {
    for (KzSprite* target : rubbish)
        if (KzSprite* pointer = pointerOf(target); pointer && target->getUserTag() != 1) pulsePointer(pointer, 0.8f);
}

void P001_Base::hidePointer() {
    for (KzSprite* target : rubbish) hideOnePointer(target);
}

void P001_Base::hideOnePointer(KzSprite* target) {
    if (KzSprite* pointer = pointerOf(target)) {
        pointer->stopAllActions();
        pointer->setVisible(false);
    }
}

// The rocking has no end of its own; P001_Direct::stopWobble stops it and restores the saved tilt.
void P001_Base::wobbleShelfSprite() {
    constexpr float kDegrees = 30;
    constexpr float kSeconds = 0.5f;
    if (!shelfSprite) return;
    shelfSprite->setRotation(shelfSprite->getSavedRotate());
    shelfSprite->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::RotateTo::create(kSeconds, kDegrees), eng::RotateTo::create(kSeconds, -kDegrees))));
}
