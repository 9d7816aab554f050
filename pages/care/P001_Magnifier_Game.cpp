// P001_Magnifier_Game: the hunt's scene, the lice popping up and ducking, the
// catches and the hunt's end.
#include "pages/care/P001_Magnifier_Game.h"

#include <algorithm>

#include "chrome/QmModalDialog.h"
#include "engine/actions/Actions.h"
#include "engine/core/Guarded.h"
#include "pages/care/P001_GameScene.h"
#include "pages/care/P001_Magnifier.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace {
// Runs a tapping hunt on two linked lists, lice and catch slots. A louse's user tag holds the
// index of the slot it works for, or -1 while it is free; a slot holds 1 while a louse is out for
// it, 0 when it wants another and -1 once caught. Chained actions raise, hold, lower and release a
// louse, and the update hands free lice to slots at 0. Catching for the last open slot starts the
// timer that ends the hunt. A win is declared only while the tool given to setParentWnd is alive.
constexpr const char* kUpdateKey = "P001_Magnifier_Game.update";
constexpr const char* kWinKey = "P001_Magnifier_Game.win";
constexpr int kCaughtZ = 100;
constexpr float kShakeSeconds = 0.06f;
// Enough draws to find a free louse almost always; then the first free one.
constexpr int kDrawLimit = 1000;

// The guard matters when randomShowLouse divides a small list into more parts than it has lice: 3
// / 5 is 0, and the draw then yields 0.
int r(int n) { return n > 0 ? KzUtils::randomInt(n) : 0; }
}  // namespace

const char* const P001_Magnifier_Game::m_jsonFile[6] = {
    "game/json/P001_Magnifier_Game_0.json", "game/json/P001_Magnifier_Game_1.json",
    "game/json/P001_Magnifier_Game_2.json", "game/json/P001_Magnifier_Game_3.json",
    "game/json/P001_Magnifier_Game_4.json", "game/json/P001_Magnifier_Game_5.json"};

P001_Magnifier_Game* P001_Magnifier_Game::create(short tag) {
    return eng::createAutoreleased<P001_Magnifier_Game>(tag);
}

bool P001_Magnifier_Game::init(short tag) {
    if (!KzLayer::init()) return false;
    petTag = tag;
    KzUtils::randomize();
    // Tag 4 reads entry 3; a tag such as 0 or 7 falls back to entry 0 instead of reading past the
    // array.
    const char* file = m_jsonFile[tag >= 1 && tag <= 6 ? tag - 1 : 0];
    initWithJson(file);
    // Has to come before the steps below, so that a scene refused here gets no lice, no button and
    // no update.
    if (!care::gameCanOpen(json, file, "P001_Magnifier_Game", "lice hunt")) return false;
    initLouse();
    initCloseBtn();
    beginGame();
    schedule([this](float dt) { updateShowLouse(dt); }, kUpdateKey);
    return true;
}

void P001_Magnifier_Game::initWithJson(const char* file) { json = care::addGameScene(this, file); }

void P001_Magnifier_Game::initLouse() {
    if (!json) return;
    for (int i = 0; i < json->getSubNodeCount(); ++i) {
        if (!KzUtils::startWith(json->getSubKeyByIndex(i), "louse")) continue;
        auto* louse = dynamic_cast<KzSprite*>(json->getSubNodeByIndex(i));
        if (!louse) continue;
        louse->clickAble = true;
        louse->setVisible(false);
        // The z-order and position saved here are the louse's hidden resting state: the rise is
        // measured from that position, and afterLouseTouch puts both back after a catch.
        louse->saveCurrentZOrder();
        louse->swallowTouches = false;
        louse->setNewTouchPriority(care::kGameTouchPriority);
        louse->noClickMoveEffect();
        louse->setOnTouchAble(this, &P001_Magnifier_Game::onLouseTouchAble);
        // Marks the louse as free; randomShowLouse picks only lice tagged -1.
        louse->setUserTag(-1);
        louse->saveCurrentPosition();
        lice.push_back(louse);
    }
}

void P001_Magnifier_Game::initCloseBtn() {
    care::initGameCloseButton(json, this, KZ_EVENT(&P001_Magnifier_Game::onBtnCloseClicked));
}

int P001_Magnifier_Game::randomShowLouse() {
    const int n = static_cast<int>(lice.size());
    for (int draw = 0; draw < kDrawLimit; ++draw) {
        const int k = r(8);
        // Summing several small draws favours the middle of the list. With 12 lice, k = 0 gives
        // one draw of r(12), k = 1 two draws of r(6), and k = 4 or more five draws of r(2).
        const int parts = k <= 0 ? 1 : std::min(k + 1, 5);
        int candidate = 0;
        for (int p = 0; p < parts; ++p) candidate += r(n / parts);
        if (candidate < n && lice[static_cast<size_t>(candidate)]->getUserTag() == -1) return candidate;
    }
    // The scan makes -1 a firm answer: it means that no louse is free, not that the draws were
    // unlucky.
    for (int i = 0; i < n; ++i)
        if (lice[static_cast<size_t>(i)]->getUserTag() == -1) return i;
    return -1;
}

int P001_Magnifier_Game::randTime(short min, short range) { return std::max<int>(min, r(range) + r(range)); }

void P001_Magnifier_Game::beginGame() {
    // A scene with fewer lice than slots plays with as many slots as it has lice.
    const int count = std::min<int>(kSlotCount, static_cast<int>(lice.size()));
    for (int i = 0; i < count; ++i) {
        const int pick = randomShowLouse();
        if (pick < 0) break;
        KzSprite* louse = lice[static_cast<size_t>(pick)];
        // Tagged before its delay starts, so the next turn of this loop cannot pick the same
        // louse.
        louse->setUserTag(static_cast<float>(i));
        // The random delay, the sum of two draws of r(3), staggers the first lice so that they
        // don't all rise together.
        louse->runAction(eng::Sequence::create(
            eng::DelayTime::create(static_cast<float>(randTime(0, 3))),
            eng::CallFuncN::create(eng::guarded(this, [this](eng::Node* n) { louseShowAction(n); }))));
        slots.push_back(1);
    }
}

void P001_Magnifier_Game::louseShowAction(eng::Node* node) {
    auto* louse = dynamic_cast<KzSprite*>(node);
    if (!louse) return;
    // Clears whatever sequence led here, so that two moves never compete for the louse's position.
    louse->stopAllActions();
    louse->setVisible(true);
    louse->runAction(eng::Sequence::create(
        eng::MoveTo::create(kRiseSeconds, louse->getSavedPosition() + eng::Vec2(0, kRise)),
        eng::DelayTime::create(kUpSeconds),
        eng::CallFuncN::create(eng::guarded(this, [this](eng::Node* n) { louseHideAction(n); }))));
}

void P001_Magnifier_Game::louseHideAction(eng::Node* node) {
    auto* louse = dynamic_cast<KzSprite*>(node);
    if (!louse) return;
    louse->stopAllActions();
    // The louse keeps its tag through the descent and the random wait, so its slot stays at 1 and
    // gets no second louse until afterLouseHideAction runs.
    louse->runAction(eng::Sequence::create(
        eng::MoveTo::create(kRiseSeconds, louse->getSavedPosition()), eng::Hide::create(),
        eng::DelayTime::create(static_cast<float>(r(3))),
        eng::CallFuncN::create(eng::guarded(this, [this](eng::Node* n) { afterLouseHideAction(n); }))));
}

void P001_Magnifier_Game::afterLouseHideAction(eng::Node* node) {
    auto* louse = dynamic_cast<KzSprite*>(node);
    if (!louse) return;
    const int slot = static_cast<int>(louse->getUserTag());
    // Reopens the slot for the next update but leaves -1 alone, since a caught slot must stay
    // closed for the hunt to be winnable.
    if (slot >= 0 && slot < static_cast<int>(slots.size()) && slots[static_cast<size_t>(slot)] != -1)
        slots[static_cast<size_t>(slot)] = 0;
    louse->setUserTag(-1);
}

void P001_Magnifier_Game::updateShowLouse(float) {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] != 0) continue;
        // The pick comes before the slot is changed, so a failed pick leaves it at 0 to be tried
        // again.
        const int pick = randomShowLouse();
        if (pick < 0) return;  // every louse is busy; the slot waits a frame
        slots[i] = 1;
        KzSprite* louse = lice[static_cast<size_t>(pick)];
        louse->setUserTag(static_cast<float>(i));
        louseShowAction(louse);
    }
}

void P001_Magnifier_Game::onLouseTouchAble(eng::Node* node, void*) {
    auto* louse = dynamic_cast<KzSprite*>(node);
    if (!louse || won) return;
    const int slot = static_cast<int>(louse->getUserTag());
    // Refuses a louse that is free or whose slot is already caught, so one slot cannot count
    // twice.
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || slots[static_cast<size_t>(slot)] == -1) return;
    // With a rise of 100, a louse at 80 is refused and one at 81 is caught; the same test refuses
    // it again once it has ducked back to 80.
    if (louse->getPositionY() - louse->getSavedPosition().y <= kCatchAbove) return;  // still rising
    KzUtils::playEffect("sfx_p001_03");
    louse->clickAble = false;
    // Drops the pending descent as well, which would otherwise go on to louseHideAction and move
    // the louse during the shake.
    louse->stopAllActions();
    louse->setLocalZOrder(kCaughtZ);
    louse->loadSpriteTexture(kCaughtLouse, false);
    // Six steps of 0.06 s shake the louse for 0.36 s. They add up to 5 units right of the start,
    // which afterLouseTouch corrects by restoring the saved position.
    louse->runAction(eng::Sequence::create(
        eng::CallFunc::create(eng::guarded(this, [this] { playOnHitMusic(); })),
        eng::MoveBy::create(kShakeSeconds, eng::Vec2(-5, 0)), eng::MoveBy::create(kShakeSeconds, eng::Vec2(10, 0)),
        eng::MoveBy::create(kShakeSeconds, eng::Vec2(-10, 0)), eng::MoveBy::create(kShakeSeconds, eng::Vec2(10, 0)),
        eng::MoveBy::create(kShakeSeconds, eng::Vec2(-10, 0)), eng::MoveBy::create(kShakeSeconds, eng::Vec2(10, 0)),
        eng::Hide::create(), eng::CallFuncN::create(eng::guarded(this, [this](eng::Node* n) { afterLouseTouch(n); }))));
    // Closed at once rather than after the shake, so the check below already counts this catch.
    slots[static_cast<size_t>(slot)] = -1;
    for (short s : slots)
        if (s != -1) return;
    if (!parentTool.get()) return;
    won = true;
    // The window stays open until the win timer fires, and no new louse should be sent up
    // meanwhile.
    unschedule(kUpdateKey);
    care::addGameBurst(json, louse->worldPosition());
    KzUtils::playEffect("sfx_general_04");
    KzUtils::playEffect("finish");
    scheduleOnce([this](float) { afterGameWin(); }, kWinKey, kWinCloseSeconds);
}

void P001_Magnifier_Game::playOnHitMusic() { KzUtils::playEffect("sfx_p001_04"); }

void P001_Magnifier_Game::afterLouseTouch(eng::Node* node) {
    auto* louse = dynamic_cast<KzSprite*>(node);
    if (!louse) return;
    louse->setPosition(louse->getSavedPosition());
    louse->restoreSavedZOrder();
    louse->loadSpriteTexture(kLouse, false);
    // Frees the louse for other open slots; the slot it was caught for stays at -1.
    louse->setUserTag(-1);
    louse->setVisible(true);
    louse->clickAble = true;
}

void P001_Magnifier_Game::setParentWnd(P001_Magnifier* tool) { parentTool.reset(tool); }

void P001_Magnifier_Game::afterGameWin() { end(true); }

void P001_Magnifier_Game::onBtnCloseClicked(eng::Node*, void*) {
    // A hunt already won stays won, whichever closes the window.
    end(won);
    KzUtils::playEffect("sfx_general_01");
}

void P001_Magnifier_Game::end(bool asWon) {
    // The win timer and the close button both lead here, and the tool must be told of the end
    // once.
    if (ended) return;
    ended = true;
    unschedule(kUpdateKey);
    unschedule(kWinKey);
    // Closing the dialog may drop the last reference to this layer, so it is held until the calls
    // below are done.
    eng::RefPtr<P001_Magnifier_Game> keep(this);
    auto* dialog = dynamic_cast<QmModalDialog*>(getParent());
    if (P001_Magnifier* tool = parentTool.get()) {
        tool->closeGameWindow(dialog);
        tool->gameWndClose(asWon);
    } else if (dialog) {
        dialog->close(true);
    }
}
