// P001_Sterilization: the trembling germs, the sprayer in the hand, the spray
// marks and the battle opened for the marked germs.
#include "pages/care/P001_Sterilization.h"

#include "chrome/QmModalDialog.h"
#include "engine/actions/Actions.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/touch/Touch.h"
#include "pages/care/P001_STerilization_Game.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/base/KzTouchEvent.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {

constexpr const char* kTag = "P001_Sterilization";
// Both offsets are added to the finger's place: kGrip in world units to hold the picture, kNozzle
// after the conversion to scene units. A finger at (200, 300) in the scene sprays at (165, 235).
const eng::Vec2 kGrip(-5, -5);
const eng::Vec2 kNozzle(-35, -65);

// 0 or 1, negated half of the time.
float trembleStep() {
    // A size of 0 stays 0 when negated, so an axis rests half of the time and moves by 1 or -1 a
    // quarter of the time each.
    const int size = KzUtils::randomInt(2);
    return static_cast<float>(KzUtils::randomInt(2) == 1 ? -size : size);
}

}  // namespace

// The mark is the germ's child and no separate flag exists, so any child at all makes a germ count
// as sprayed. Do not hang other nodes on a germ.
bool P001_Sterilization::isSprayed(const KzSprite* germ) { return germ && !germ->getChildren().empty(); }

void P001_Sterilization::initTool(KzSprite* sprite, P001* r, short tag, P001::PLOT storyPlot) {
    KzUtils::randomize();
    P001_Base::initTool(sprite, r, tag, storyPlot);
    if (!room() || !shelfSprite) return;
    initWithJson(kSceneFile);
    if (toolJson && roomScene()) roomScene()->addChild(toolJson, kSceneZOrder);
    initRubbish();
    initUsedTool();
}

void P001_Sterilization::initRubbish() {
    for (KzSprite* germ : sceneTargets(kTargetPrefix)) {
        // User tag 0 means still to be fought and 1 means removed by a won battle. The position
        // must be saved before the first tremble, which reads it back.
        germ->setUserTag(0);
        germ->saveCurrentPosition();
        rubbish.push_back(germ);
        bacterialAction(germ);
        addPointerToRubbish(germ, false);
    }
}

void P001_Sterilization::bacterialAction(eng::Node* node) {
    auto* germ = dynamic_cast<KzSprite*>(node);
    if (!germ) return;
    // The target is counted from the saved place, not the current one, so the steps never add up
    // to a drift: a germ saved at (100, 50) stays within 99..101 and 49..51. The callback starts
    // the next step, and only stopping the germ's actions ends the loop.
    const eng::Vec2 to = germ->getSavedPosition() + eng::Vec2(trembleStep(), trembleStep());
    germ->runAction(eng::Sequence::create(
        eng::MoveTo::create(kTrembleSeconds, to),
        eng::CallFuncN::create(eng::guarded(this, [this](eng::Node* n) { bacterialAction(n); }))));
}

void P001_Sterilization::initUsedTool() { makeInHandSprite(kInHandPicture); }

void P001_Sterilization::showNextPointer(short n, bool fromFront) {
    std::vector<KzSprite*> open;
    for (KzSprite* germ : rubbish)
        if (germ->getUserTag() != 1 && !isSprayed(germ)) open.push_back(germ);
    showNextPointerAmong(open, n, fromFront, kPointerPulseSeconds);
}

// ---- picking up, spraying, letting go ---------------------------------------------------------------

void P001_Sterilization::onTouchAble(eng::Node* node, void* data) {
    P001_Base::onTouchAble(node, data);
    touchInScrollWnd(node, data);
    eng::Touch* touch = touchOf(data);
    // inUse keeps a second touch from picking the sprayer up again while it is out; onTouchEnd
    // clears it.
    if (!touch || node != shelfSprite || !touchInShelf || inUse || !room()) return;
    inUse = true;
    shelfSprite->stopAllActions();
    shelfSprite->setVisible(false);
    takeInHand(touch, kGrip, kFlySeconds);
    if (inHandSprite) inHandSprite->setRotation(kInHandRotation);
    showNextPointer(-1, true);
}

eng::Vec2 P001_Sterilization::nozzleFor(const eng::Vec2& world) const {
    // The nozzle offset is added after the conversion, so it keeps its proportion to the germs
    // when the scene is scaled.
    return toolJson ? toolJson->convertToNodeSpace(world) + kNozzle : world + kNozzle;
}

void P001_Sterilization::onMoving(eng::Node*, void* data) {
    eng::Touch* touch = eventTouchOf(data);
    if (!inUse || !touch) return;
    const eng::Vec2 finger = touch->getLocation();
    holdInHandAt(finger, kGrip);
    // The sprayer goes on following the finger when the tool is done or a battle is open, but it
    // no longer sprays. The toolJson test also protects sprayAt, which uses the scene without
    // checking it.
    if (isCure || battleOpen || !toolJson) return;
    // The count is taken only after a move that marked a germ, so moving on over marked germs
    // cannot open the battle again.
    if (sprayAt(nozzleFor(finger)) && everyGermSprayedOrGone()) {
        // Nothing is left to spray: the sprayer flies home untouchable while the
        // battle zooms up, and the shelf takes touches again when it is back.
        afterGameWndShow();
        handBackAfterFinish(false, kFlySeconds);
        openBattle();
    }
}

bool P001_Sterilization::sprayAt(const eng::Vec2& nozzle) {
    for (KzSprite* germ : rubbish) {
        if (!germ->isVisible() || germ->getUserTag() != 0 || isSprayed(germ)) continue;
        // The bounding box is in the space of the germ's parent, so the nozzle goes from scene
        // space through world space into that one. Where germs overlap, the earlier one in the
        // list is marked first.
        const eng::Vec2 inGermSpace =
            germ->getParent() ? germ->getParent()->convertToNodeSpace(toolJson->convertToWorldSpace(nozzle)) : nozzle;
        if (!germ->getBoundingBox().containsPoint(inGermSpace)) continue;
        KzSprite* mark = KzSprite::create(kMarkPicture);
        if (!mark) {
            ENG_LOGW(kTag, "no spray mark picture; the germ cannot be marked");
            return false;
        }
        const eng::Size size = germ->getContentSize();
        mark->setPosition(size.width * 0.5f, size.height * 0.5f);
        germ->addChild(mark);
        sprayedBacteria.push_back(germ);
        hideOnePointer(germ);
        showNextPointer(-1, true);
        KzUtils::playEffect("sfx_p001_22");
        return true;  // one germ per move
    }
    return false;
}

bool P001_Sterilization::everyGermSprayedOrGone() const {
    size_t count = 0;
    for (KzSprite* germ : rubbish)
        if ((!germ->isVisible() && germ->getUserTag() == 1) || isSprayed(germ)) ++count;
    // With five germs, two gone and three marked, the count reaches 5 and the result is true. An
    // empty list gives false, so a scene without germs opens no battle.
    return !rubbish.empty() && count >= rubbish.size();
}

void P001_Sterilization::onTouchEnd(eng::Node*, void*) {
    if (!inUse) return;
    inUse = false;
    touchInShelf = false;
    flyInHandHome(kFlySeconds, [this] { afterTouchEnd(); });
    hidePointer();
    // After a battle opened during the drag, either battleOpen is set or the sprayed list is
    // already empty, so the let-go does not open a second one for the same germs.
    if (!isCure && !sprayedBacteria.empty() && !battleOpen) openBattle();
}

void P001_Sterilization::afterTouchEnd() {
    if (inHandSprite) {
        inHandSprite->setRotation(inHandSprite->getSavedRotate());
        inHandSprite->setVisible(false);
    }
    // The shelf picture returns only when the flight has ended, so the sprayer is not seen in both
    // places.
    if (shelfSprite) shelfSprite->setVisible(true);
}

void P001_Sterilization::afterGameWndShow() {
    if (inHandSprite) inHandSprite->setRotation(inHandSprite->getSavedRotate());
}

// ---- the battle ------------------------------------------------------------------------------------

void P001_Sterilization::openBattle() {
    // Set before the window is built; gameFinish clears it, also when the opening fails.
    battleOpen = true;
    hidePointer();
    P001_STerilization_Game* game = P001_STerilization_Game::create();
    if (game) game->setParentWnd(this);
    QmModalDialog* dialog = game ? openGameWindow(game) : nullptr;
    if (!dialog) {
        // No battle to fight: the marks come off, so the germs can be sprayed again.
        ENG_LOGW(kTag, "the germ battle cannot open; the sprayed germs stay on the pet");
        gameFinish(false);
        return;
    }
    gameDialog.reset(dialog);
}

void P001_Sterilization::gameFinish(bool win) {
    for (KzSprite* germ : sprayedBacteria) {
        // Taking the children off removes the mark, which by itself makes a surviving germ
        // sprayable again.
        germ->removeAllChildren();
        if (!win) continue;
        germ->stopAllActions();
        // Tag and visibility change together, because everyGermSprayedOrGone and the check below
        // want both before a germ counts as gone.
        germ->setUserTag(1);
        germ->setVisible(false);
    }
    sprayedBacteria.clear();
    battleOpen = false;
    // An empty list would pass the loop below and report a cure, and isCure keeps the report from
    // being sent twice.
    if (isCure || rubbish.empty()) return;
    for (KzSprite* germ : rubbish)
        if (germ->isVisible() || germ->getUserTag() != 1) return;
    isCure = true;
    tellCureOK();
}
