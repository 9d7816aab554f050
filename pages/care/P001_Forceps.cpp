// P001_Forceps: the smelly spots with their fireflies, the tweezers in hand,
// and the worm maze opened over a spot.
#include "pages/care/P001_Forceps.h"

#include <string>

#include "chrome/QmModalDialog.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/touch/Touch.h"
#include "pages/care/P001_Froceps_Game.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/base/KzTouchEvent.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {

// Shows the smelly spots as fireflies, moves the tweezers with the finger and opens a maze when
// their probe meets a spot. initTool loads the pet's scene before initStink collects its spots. A
// touch on the shelf sets inUse, which moving and releasing both require. The maze writes its
// result into the spot's tag and visibility, and gameWndClose reads them to decide whether the
// tool is done.
constexpr const char* kInHandFile = "game/P001/goods/p2/tweezers02.png";
constexpr const char* kFireflyFile = "particles/firefly.plist";
const eng::Vec2 kGrip(-30, -20);
const eng::Vec2 kProbe(-85, -70);

}  // namespace

// Tag 6 gives "P001_Forceps_5.json"; 0 and 7 are out of range and fall back to index 0.
std::string P001_Forceps::sceneFile(short petTag) {
    const int index = petTag >= 1 && petTag <= 6 ? petTag - 1 : 0;
    return "game/json/P001_Forceps_" + std::to_string(index) + ".json";
}

void P001_Forceps::initTool(KzSprite* sprite, P001* r, short tag, P001::PLOT storyPlot) {
    P001_Base::initTool(sprite, r, tag, storyPlot);
    if (!room() || !shelfSprite) return;
    initWithJson(sceneFile(petTag).c_str());
    if (toolJson && roomScene()) roomScene()->addChild(toolJson, kSceneZOrder);
    initStink();
    initUsedTool();
}

void P001_Forceps::initStink() {
    for (KzSprite* spot : sceneTargets(kSpotPrefix)) {
        spot->saveCurrentPosition();
        spot->setUserTag(0);
        rubbish.push_back(spot);
        addPointerToRubbish(spot, false);
        if (eng::ParticleSystem* fireflies = eng::ParticleSystem::create(kFireflyFile)) {
            fireflies->setPosition(toolJson->convertToNodeSpace(spot->worldPosition()));
            fireflies->setAutoRemoveOnFinish(true);
            fireflies->setUserObject(spot);
            toolJson->addChild(fireflies, kParticleZOrder);
            // The maze follows this link to remove the cloud once the worm is out. It casts
            // without a check, so nothing but a ParticleSystem may be stored here.
            spot->setUserData2(fireflies);
        }
        // The spot is hidden from the start and shows through its fireflies. Hit tests use its
        // bounding box, so it can still be found.
        spot->setVisible(false);
    }
}

void P001_Forceps::initUsedTool() { makeInHandSprite(kInHandFile); }

void P001_Forceps::onTouchAble(eng::Node* node, void* data) {
    P001_Base::onTouchAble(node, data);
    touchInScrollWnd(node, data);
    eng::Touch* touch = touchOf(data);
    if (!touch || node != shelfSprite || !touchInShelf || inUse || !room()) return;
    inUse = true;
    shelfSprite->setVisible(false);
    takeInHand(touch, kGrip, kFlySeconds);
    showPointer();
}

// A finger at (300, 200) in the scene's space probes (215, 130).
eng::Vec2 P001_Forceps::probeFor(const eng::Vec2& world) const {
    return toolJson ? toolJson->convertToNodeSpace(world) + kProbe : world + kProbe;
}

void P001_Forceps::onMoving(eng::Node*, void* data) {
    eng::Touch* touch = eventTouchOf(data);
    if (!inUse || !touch) return;
    const eng::Vec2 finger = touch->getLocation();
    holdInHandAt(finger, kGrip);
    // Once cured, the tweezers still follow the finger but open no more mazes.
    if (isCure || !toolJson) return;
    const eng::Vec2 probe = probeFor(finger);
    for (KzSprite* spot : rubbish) {
        if (spot->getUserTag() != 0) continue;
        // The bounding box is in the space of the spot's parent while the probe is in the scene's,
        // so the point goes through world space.
        const eng::Vec2 inSpotSpace =
            spot->getParent() ? spot->getParent()->convertToNodeSpace(toolJson->convertToWorldSpace(probe)) : probe;
        if (!spot->getBoundingBox().containsPoint(inSpotSpace)) continue;
        openMaze(spot);
        // One move opens one maze, even where spots overlap.
        return;
    }
}

void P001_Forceps::openMaze(KzSprite* spot) {
    // The tweezers fly home untouchable while the maze zooms up; they and the
    // shelf take touches again when they arrive (afterGameWndShow).
    afterGameWndShow();
    handBackAfterFinish(false);
    hidePointer();
    P001_Froceps_Game* game = P001_Froceps_Game::create();
    if (!game) return;
    game->setParentWnd(this, spot);
    gameDialog.reset(openGameWindow(game));
}

void P001_Forceps::onTouchEnd(eng::Node*, void*) {
    if (!inUse) return;
    inUse = false;
    touchInShelf = false;
    // The shelf picture comes back in the callback, when the flight ends, so the tweezers are not
    // seen twice.
    flyInHandHome(kFlySeconds, [this] { afterTouchEnd(); });
    hidePointer();
}

void P001_Forceps::afterTouchEnd() {
    if (shelfSprite) shelfSprite->setVisible(true);
    if (inHandSprite) {
        inHandSprite->setVisible(false);
        inHandSprite->setRotation(inHandSprite->getSavedRotate());
    }
}

void P001_Forceps::afterGameWndShow() {
    if (inHandSprite) inHandSprite->setRotation(inHandSprite->getSavedRotate());
}

// One spot still at tag 0 is enough to return. isCure keeps tellCureOK from being sent twice.
void P001_Forceps::gameWndClose() {
    for (KzSprite* spot : rubbish)
        if (spot->isVisible() || spot->getUserTag() != 1) return;
    if (isCure) return;
    isCure = true;
    tellCureOK();
}
