// P001_Finger_Game: the trimming scene, the clipper's cuts and the window's end.
#include "pages/care/P001_Finger_Game.h"

#include <cstdio>

#include "chrome/QmModalDialog.h"
#include "engine/actions/Actions.h"
#include "engine/core/Guarded.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"
#include "pages/care/P001.h"
#include "pages/care/P001_GameScene.h"
#include "pages/care/P001_Finger.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/base/KzTouchEvent.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {
// Builds one trimming scene, follows the dragged clipper over it and reports the finished paw to
// the tool that opened it. init loads the scene for the pet, gathers nails and their cutting
// areas, then wires the close button and the clipper. Each move turns the finger into a blade
// point and cuts the uncut nails whose area holds it. The last cut marks the paw at once and
// starts a timer, and timer and button share one closing path. The tool and the paw are held
// weakly, so each is tested before use.
constexpr const char* kCloseKey = "P001_Finger_Game.close";
// Used both for the clipper's place under the finger and for the blade point, so picture and cut
// shift together when it changes.
const eng::Vec2 kGrip(-30, -25);
}  // namespace

const char* const P001_Finger_Game::g_json[2] = {"game/json/P001_Finger_Game.json",
                                                 "game/json/P001_Finger_Game_Tortoise.json"};

P001_Finger_Game* P001_Finger_Game::create() { return eng::createAutoreleased<P001_Finger_Game>(); }

// Tag 3 gives a name ending in "hand/003.png". Tag 5 gives an empty string, which initHands takes
// as leaving the scene's picture alone.
std::string P001_Finger_Game::pawPicture(short tag) {
    if (tag < 1 || tag > 6 || tag == kTortoiseTag) return "";
    char name[64];
    std::snprintf(name, sizeof name, "game/P001/goods/p1/nailclippers/hand/%03d.png", tag);
    return name;
}

bool P001_Finger_Game::init() {
    if (!KzLayer::init()) return false;
    const short tag = P001::getModelID();
    const char* file = g_json[tag == kTortoiseTag ? 1 : 0];
    initWithJson(file);
    // Failing here comes before any node is wired; openTrimming tests the created game for null
    // and then opens no window.
    if (!care::gameCanOpen(json, file, "P001_Finger_Game", "nail trimming")) return false;
    if (tag != kTortoiseTag) initHands();
    initFingernail();
    initCloseBtn();
    initKnife();
    return true;
}

void P001_Finger_Game::initWithJson(const char* file) { json = care::addGameScene(this, file); }

void P001_Finger_Game::initHands() {
    KzSprite* hands = json ? json->getSubSpriteByKey("hands") : nullptr;
    const std::string file = pawPicture(P001::getModelID());
    if (hands && !file.empty()) hands->loadSpriteTexture(file, false);
}

// Sorts the scene's nodes by key prefix. User tag 0 means uncut and 1 means cut. Each nail needs a
// "col" child: a nail without one is passed over by the blade, keeps tag 0, and so holds back the
// last-nail check.
void P001_Finger_Game::initFingernail() {
    if (!json) return;
    for (int i = 0; i < json->getSubNodeCount(); ++i) {
        const std::string key = json->getSubKeyByIndex(i);
        auto* node = dynamic_cast<KzSprite*>(json->getSubNodeByIndex(i));
        if (!node) continue;
        if (KzUtils::startWith(key, "fingernail")) {
            node->setUserTag(0);
            node->saveCurrentPosition();
            nails.push_back(node);
        } else if (KzUtils::startWith(key, "col") && node->getParent()) {
            // The nail holds its cutting area; the area's nail is its parent
            // (a link both ways would keep both alive forever).
            node->getParent()->setUserObject(node);
            // Hiding the area does not stop the cutting, as the hit test reads its bounding box
            // and not its visibility.
            node->setVisible(false);
        }
    }
}

void P001_Finger_Game::initCloseBtn() {
    care::initGameCloseButton(json, this, KZ_EVENT(&P001_Finger_Game::onBtnCloseClicked));
}

void P001_Finger_Game::initKnife() {
    knife = json ? json->getSubSpriteByKey("knife") : nullptr;
    if (!knife) return;
    knife->moveAble = true;
    knife->clickAble = true;
    knife->swallowTouches = false;
    knife->setNewTouchPriority(care::kGameTouchPriority);
    knife->setInvisibleTouchAble(true);
    knife->noClickMoveEffect();
    knife->setRelativeMove(true);
    // This is the home that a release and the last cut send the clipper back to.
    knife->saveCurrentPosition();
    knife->setOnTouchAble(this, &P001_Finger_Game::onKnifeTouchAble);
    knife->setOnMoving(this, &P001_Finger_Game::onKnifeTouchMoved);
    knife->setOnTouchEnded(this, &P001_Finger_Game::onKnifeTouchEnd);
}

void P001_Finger_Game::setParentWnd(P001_Finger* tool, KzSprite* paw) {
    parentTool.reset(tool);
    pawTarget.reset(paw);
}

void P001_Finger_Game::onKnifeTouchAble(eng::Node*, void* data) {
    eng::Touch* touch = touchOf(data);
    if (!knife || !touch || !knife->getParent()) return;
    // Ends a flight home still running from the last release, which would otherwise pull against
    // the move to the finger.
    knife->stopAllActions();
    knife->runAction(eng::MoveTo::create(0.1f, knife->getParent()->convertToNodeSpace(touch->getLocation()) + kGrip));
    KzUtils::playEffect("sfx_p001_07");
}

// Works in the clipper's parent space and returns world coordinates. For a picture 200 by 100 the
// shift is (-80, -36) plus the grip (-30, -25), so a finger at (500, 400) in that space cuts at
// (390, 339).
eng::Vec2 P001_Finger_Game::bladePoint(const eng::Vec2& world) const {
    if (!knife || !knife->getParent()) return world;
    const eng::Size size = knife->getContentSize();
    const eng::Vec2 local =
        knife->getParent()->convertToNodeSpace(world) + eng::Vec2(-size.width / 2 + 20, -size.height / 2 + 14) + kGrip;
    return knife->getParent()->convertToWorldSpace(local);
}

void P001_Finger_Game::onKnifeTouchMoved(eng::Node*, void* data) {
    eng::Touch* touch = eventTouchOf(data);
    if (!touch || finished) return;
    const eng::Vec2 blade = bladePoint(touch->getLocation());
    for (KzSprite* nail : nails) {
        auto* area = dynamic_cast<eng::Node*>(nail->getUserObject());
        if (nail->getUserTag() != 0 || !area || !area->getParent()) continue;
        if (!area->getBoundingBox().containsPoint(area->getParent()->convertToNodeSpace(blade))) continue;
        cut(nail);
        // The last cut ends the game inside cut, so the loop stops here. Before that, one move may
        // cut several nails whose areas overlap.
        if (finished) return;
    }
}

void P001_Finger_Game::cut(KzSprite* nail) {
    KzUtils::playEffect("sfx_p001_10");
    if (knife) {
        knife->runAction(eng::Sequence::create(
            eng::CallFuncN::create(eng::guarded(this, [this](eng::Node* n) { loadCutImage(n); })),
            eng::DelayTime::create(kCutPictureSeconds),
            eng::CallFuncN::create(eng::guarded(this, [this](eng::Node* n) { loadNotCutImage(n); }))));
    }
    // Set before the loop below, so this nail counts as cut there, and further moves over its area
    // do not cut it again.
    nail->setUserTag(1);
    const float knifeHeight = knife ? knife->getContentSize().height : 0;
    const float below = eng::Director::instance().getVisibleOrigin().y - knifeHeight - 50;
    // The wait and the fall take 0.2 + 0.8 = 1 s, so even the last nail is down before the 2 s
    // closing timer fires.
    nail->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.2f), eng::MoveTo::create(kNailFallSeconds, eng::Vec2(nail->getPositionX(), below))));
    for (KzSprite* other : nails)
        if (other->getUserTag() == 0) return;
    allCut(nail);
}

// Setting finished first makes later move and release events return early, which leaves the
// clipper to the flight started here.
void P001_Finger_Game::allCut(KzSprite* lastNail) {
    finished = true;
    if (knife) {
        knife->resetVariable();
        knife->setEnabled(false, false);
        knife->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f),
                                               eng::MoveTo::create(kKnifeHomeSeconds, knife->getSavedPosition())));
    }
    care::addGameBurst(json, lastNail->getParent()->convertToWorldSpace(lastNail->getSavedPosition()));
    KzUtils::playEffect("sfx_general_04");
    KzUtils::playEffect("finish");
    if (KzSprite* paw = pawTarget.get()) {
        // P001_Finger::onGameWndClose needs both the tag and the hiding to count the paw. They are
        // set now and not at closing, so pressing the button during the last 2 s still counts.
        paw->setUserTag(1);
        paw->setVisible(false);
    }
    scheduleOnce([this](float) { closeWnd(); }, kCloseKey, kCloseDelaySeconds);
}

void P001_Finger_Game::onKnifeTouchEnd(eng::Node*, void*) {
    if (!knife || finished) return;
    knife->stopAllActions();
    knife->runAction(eng::MoveTo::create(kKnifeHomeSeconds, knife->getSavedPosition()));
}

void P001_Finger_Game::loadCutImage(eng::Node* node) {
    if (auto* s = dynamic_cast<KzSprite*>(node)) s->loadSpriteTexture(kCutPicture, false);
}

void P001_Finger_Game::loadNotCutImage(eng::Node* node) {
    if (auto* s = dynamic_cast<KzSprite*>(node)) s->loadSpriteTexture(kOpenPicture, false);
}

void P001_Finger_Game::closeWnd() { onBtnCloseClicked(nullptr, nullptr); }

void P001_Finger_Game::onBtnCloseClicked(eng::Node*, void*) {
    if (closed) return;  // the button during the last 2 s, then the timer
    closed = true;
    unschedule(kCloseKey);
    // Closing the dialog may drop the last other reference to this layer; this one keeps it alive
    // until the method returns.
    eng::RefPtr<P001_Finger_Game> keep(this);
    auto* dialog = dynamic_cast<QmModalDialog*>(getParent());
    if (P001_Finger* tool = parentTool.get()) {
        // The window is closed before the tool checks its paws. After an early close the paw still
        // has tag 0, so the clipper can open it again.
        tool->closeGameWindow(dialog);
        tool->onGameWndClose();
    } else if (dialog) {
        dialog->close(true);
    }
    KzUtils::playEffect("sfx_general_01");
}
