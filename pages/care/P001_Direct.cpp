// P001_Direct: picking a direct tool up, dragging it over the pet, letting go
// and finishing.
#include "pages/care/P001_Direct.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/touch/Touch.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/base/KzTouchEvent.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {
// The pick-up flight is stopped by the first move; other actions on the
// in-hand picture (a tool's picture change) keep running.
constexpr int kPickUpTag = 7301;
}  // namespace

eng::Vec2 P001_Direct::worldOf(const eng::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

std::string P001_Direct::sceneFile(short tag, P001::PLOT storyPlot) const {
    int number = style_.sceneByPet ? tag - 1 : static_cast<int>(storyPlot);
    if (number < 0 || number > (style_.sceneByPet ? 5 : 3)) number = 0;
    return KzUtils::replace(style_.scene, "%d", std::to_string(number).c_str());
}

void P001_Direct::initTool(KzSprite* sprite, P001* r, short tag, P001::PLOT storyPlot) {
    P001_Base::initTool(sprite, r, tag, storyPlot);
    if (!room() || !shelfSprite) return;
    KzUtils::randomize();
    initWithJson(sceneFile(petTag, plot).c_str());
    if (toolJson && room()->getJson()) room()->getJson()->addChild(toolJson, style_.sceneZOrder);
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
    KzLayerJson* scene = room() ? room()->getJson() : nullptr;
    if (!scene) return;
    inHandSprite = KzSprite::create(style_.inHandPicture);
    if (!inHandSprite) return;
    inHandSprite->setVisible(false);
    inHandSprite->saveCurrentRotate();
    if (shelfSprite) inHandSprite->setPosition(shelfHome());
    scene->addChild(inHandSprite, kInHandZOrder);
}

eng::Vec2 P001_Direct::shelfHome() const {
    KzLayerJson* scene = room() ? room()->getJson() : nullptr;
    return scene && shelfSprite ? scene->convertToNodeSpace(worldOf(shelfSprite)) : eng::Vec2();
}

eng::Vec2 P001_Direct::inHandWorld() const { return inHandSprite ? worldOf(inHandSprite) : eng::Vec2(); }

void P001_Direct::onTouchAble(eng::Node* node, void* data) {
    P001_Base::onTouchAble(node, data);
    touchInScrollWnd(node, data);
    auto* touch = static_cast<eng::Touch*>(data);
    KzLayerJson* scene = room() ? room()->getJson() : nullptr;
    if (!touchInShelf || inUse || !touch || !shelfSprite || !scene || !inHandSprite) return;
    inUse = true;
    shelfSprite->stopAllActions();
    if (style_.shelfWobbles) {
        wobbleShelfSprite();
    } else {
        shelfSprite->setVisible(false);
    }
    inHandSprite->stopAllActions();
    inHandSprite->setPosition(shelfHome());
    inHandSprite->setVisible(true);
    onPickUp();
    eng::Action* fly =
        eng::MoveTo::create(kPickUpSeconds, scene->convertToNodeSpace(touch->getLocation()) + style_.grip);
    fly->setTag(kPickUpTag);
    inHandSprite->runAction(fly);
    showNextPointer(style_.firstPointer, true);
}

void P001_Direct::onMoving(eng::Node*, void* data) {
    auto* event = static_cast<KzTouchEvent*>(data);
    KzLayerJson* scene = room() ? room()->getJson() : nullptr;
    if (!inUse || !event || !event->touch || !scene || !inHandSprite) return;
    const eng::Vec2 finger = event->touch->getLocation();
    inHandSprite->stopActionByTag(kPickUpTag);
    inHandSprite->setPosition(scene->convertToNodeSpace(finger) + style_.grip);
    if (!isCure) work(finger);
}

void P001_Direct::onTouchEnd(eng::Node*, void*) {
    if (!inUse) return;
    inUse = false;
    touchInShelf = false;
    onLetGo();
    if (inHandSprite) {
        inHandSprite->stopAllActions();
        eng::WeakRef<eng::Node> self(this);
        inHandSprite->runAction(eng::Sequence::create(eng::MoveTo::create(style_.flyBackSeconds, shelfHome()),
                                                      eng::CallFunc::create([self, this] {
                                                          if (self.get()) afterTouchEnd();
                                                      })));
    }
    hidePointer();
}

void P001_Direct::afterTouchEnd() {
    if (inHandSprite) {
        inHandSprite->setVisible(false);
        inHandSprite->setRotation(inHandSprite->getSavedRotate());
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
    stopWobble();
    handBackAfterFinish(true, style_.flyBackSeconds);
}
