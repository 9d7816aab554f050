// P001_Magnifier: the lice on the pet, the glass that finds them, the hunt's result.
#include "pages/care/P001_Magnifier.h"

#include "engine/actions/Actions.h"
#include "engine/core/Guarded.h"
#include "pages/care/P001_Magnifier_Game.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {
const eng::Vec2 kProbeFromFinger(80, 45);
constexpr float kCrawlSeconds = 0.2f;
}  // namespace

// scene, by pet, z, prefix, in hand, wobbles, grip, first pointer, fly back
const DirectStyle P001_Magnifier::kStyle = {
    "game/json/P001_Magnifier.json", false, 7, "louse", "game/P001/goods/p2/mirror.png", false, {50, 45}, -1, 0.1f};

void P001_Magnifier::initTool(KzSprite* sprite, P001* r, short tag, P001::PLOT storyPlot) {
    P001_Direct::initTool(sprite, r, tag, storyPlot);
    // initPointer takes the hint from toolJson, so the base set-up has to come first.
    initPointer();
}

void P001_Magnifier::setUpTarget(KzSprite* louse) {
    // The crawl takes this point as its centre, so it must be saved before rubbishAction starts.
    louse->saveCurrentPosition();
    rubbishAction(louse);
}

void P001_Magnifier::rubbishAction(eng::Node* node) {
    auto* louse = dynamic_cast<KzSprite*>(node);
    if (!louse) return;
    // Each axis is the difference of two random numbers, so steps go both ways around zero and
    // small ones are likelier: 7 and 3 give 4, 3 and 7 give -4.
    const eng::Vec2 step(static_cast<float>(KzUtils::randomInt(10) - KzUtils::randomInt(10)),
                         static_cast<float>(KzUtils::randomInt(10) - KzUtils::randomInt(10)));
    // The step is added to the saved position, not the current one, so a louse jitters around its
    // place and never wanders off. Each finished move calls this method again, so the crawl goes
    // on until the louse's actions are stopped, as gameWndClose does after a win.
    louse->runAction(
        eng::Sequence::create(eng::MoveTo::create(kCrawlSeconds, louse->getSavedPosition() + step),
                              eng::CallFuncN::create(eng::guarded(this, [this](eng::Node* n) { rubbishAction(n); }))));
}

void P001_Magnifier::initPointer() {
    KzLayerJson* host = roomPart(&P001::getPublicJson);
    magnifierPointer = toolJson ? toolJson->getSubSpriteByKey("pointer") : nullptr;
    if (!magnifierPointer || !host) return;
    // Read while the hint still hangs in the tool scene, because its world position depends on
    // that parent; it is then converted so the hint stays at the same spot in the room's layer.
    const eng::Vec2 world = magnifierPointer->worldPosition();
    // Holds the hint between the two parents; removal gives up the old parent's reference, which
    // could otherwise be the last one.
    eng::RefPtr<KzSprite> keep(magnifierPointer);
    magnifierPointer->removeFromParentAndCleanup(false);
    magnifierPointer->setPosition(host->convertToNodeSpace(world));
    host->addChild(magnifierPointer);
    magnifierPointer->saveCurrentPosition();
    magnifierPointer->saveCurrentScale();
    magnifierPointer->setVisible(false);
}

void P001_Magnifier::onPickUp() {
    showPointer();
    if (isCure || !magnifierPointer) return;
    magnifierPointer->stopAllActions();
    magnifierPointer->setVisible(true);
    magnifierPointer->setOpacity(255);
    // The pulse may be stopped at any size, so it works from the saved scale; using the current
    // one could shrink the hint with each pick-up. A saved scale of 0.8 swings to 0.4 and back
    // once a second.
    const float full = magnifierPointer->getSavedScale();
    magnifierPointer->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(kPulseSeconds, full * 0.5f), eng::ScaleTo::create(kPulseSeconds, full))));
}

void P001_Magnifier::hideMagnifierPointer() {
    if (!magnifierPointer) return;
    magnifierPointer->stopAllActions();
    magnifierPointer->setVisible(false);
}

void P001_Magnifier::onLetGo() { hideMagnifierPointer(); }

KzSprite* P001_Magnifier::louseUnder(const eng::Vec2& world) const {
    // The probe is a square of 40 around a point up and to the right of the finger: a finger at
    // (400, 300) probes world (460, 325) to (500, 365).
    const eng::Vec2 c = world + kProbeFromFinger;
    const eng::Vec2 low(c.x - kProbeSize / 2, c.y - kProbeSize / 2), high(c.x + kProbeSize / 2, c.y + kProbeSize / 2);
    for (KzSprite* louse : rubbish) {
        if (louse->getUserTag() != 0 || !louse->getParent()) continue;
        // Both corners are converted, so the probe's size follows the scale of the louse's parent
        // and can be compared with its bounding box.
        const eng::Vec2 a = louse->getParent()->convertToNodeSpace(low),
                        b = louse->getParent()->convertToNodeSpace(high);
        if (louse->getBoundingBox().intersects(eng::Rect(a.x, a.y, b.x - a.x, b.y - a.y))) return louse;
    }
    return nullptr;
}

void P001_Magnifier::work(const eng::Vec2& finger) {
    if (louseUnder(finger)) openHunt();
}

void P001_Magnifier::openHunt() {
    // The glass is handed back and the hint hidden before the window is created, so both happen
    // even if create returns null.
    handBackAfterFinish(false, style().flyBackSeconds);
    hideMagnifierPointer();
    P001_Magnifier_Game* game = P001_Magnifier_Game::create(petTag);
    if (!game) return;
    // Set before the window opens, so the hunt knows which tool to report its result to.
    game->setParentWnd(this);
    openGameWindow(game);
    resumeScrollWnd();
}

void P001_Magnifier::gameWndClose(bool won) {
    if (won) {
        for (KzSprite* louse : rubbish) {
            // Stopping the actions breaks the crawl's chain of calls, and tag 1 makes louseUnder
            // skip the louse, so the glass cannot open another hunt over it.
            louse->stopAllActions();
            louse->setVisible(false);
            louse->setUserTag(1);
        }
        isCure = true;
    }
    // The flag keeps tellCureOK to a single call, even if a window closes again after the cure. A
    // hunt closed without a win, with no earlier cure, changes nothing here.
    if (isCure && !reported) {
        reported = true;
        tellCureOK();
    }
}
