// P001_Base: the in-hand picture's trips between the shelf and the finger, the
// finishing hand-back of a tool whose job ends during a drag, and the mini-game
// window protocol of the tools that open a game.
#include <functional>

#include "chrome/QmModalDialog.h"
#include "engine/actions/Actions.h"
#include "engine/touch/Touch.h"
#include "pages/care/P001_Base.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzScrollLayer.h"

namespace {
// The pick-up flight is stopped by the first move; other actions on the
// in-hand picture keep running.
constexpr int kPickUpFlightTag = 7320;
}  // namespace

// The sprite's position is in its parent's space, so it goes to world space first and then into
// the page scene. Without a scene or shelf sprite the result is the zero vector, which callers
// cannot tell from a real place.
eng::Vec2 P001_Base::shelfHomeInScene() const {
    KzLayerJson* scene = room() ? room()->getJson() : nullptr;
    if (!scene || !shelfSprite) return eng::Vec2();
    const eng::Node* holder = shelfSprite->getParent();
    return scene->convertToNodeSpace(holder ? holder->convertToWorldSpace(shelfSprite->getPosition())
                                            : shelfSprite->getPosition());
}

void P001_Base::makeInHandSprite(const char* picture) {
    KzLayerJson* scene = room() ? room()->getJson() : nullptr;
    // If the picture cannot be made, inHandSprite is null, and the methods that move it test for
    // that.
    if (!scene || !(inHandSprite = KzSprite::create(picture))) return;
    inHandSprite->setVisible(false);
    // P001_Direct::afterTouchEnd turns the picture back to this saved rotation.
    inHandSprite->saveCurrentRotate();
    scene->addChild(inHandSprite, kInHandZOrder);
}

void P001_Base::takeInHand(const eng::Touch* touch, const eng::Vec2& grip, float seconds) {
    KzLayerJson* scene = room() ? room()->getJson() : nullptr;
    if (!inHandSprite || !scene || !touch) return;
    // Also cancels a flight home that is still under way. Its arrival step would otherwise hide
    // the picture just after the child picked it up again.
    inHandSprite->stopAllActions();
    inHandSprite->setPosition(shelfHomeInScene());
    inHandSprite->setVisible(true);
    eng::Action* fly = eng::MoveTo::create(seconds, scene->convertToNodeSpace(touch->getLocation()) + grip);
    fly->setTag(kPickUpFlightTag);
    inHandSprite->runAction(fly);
}

void P001_Base::holdInHandAt(const eng::Vec2& world, const eng::Vec2& grip) {
    KzLayerJson* scene = room() ? room()->getJson() : nullptr;
    if (!inHandSprite || !scene) return;
    // A flight left running would keep pulling the picture towards the place where the finger
    // first touched.
    inHandSprite->stopActionByTag(kPickUpFlightTag);
    inHandSprite->setPosition(scene->convertToNodeSpace(world) + grip);
}

void P001_Base::flyInHandHome(float seconds, const std::function<void()>& arrived) {
    if (!inHandSprite || !shelfSprite || !room() || !room()->getJson()) {
        arrived();
        return;
    }
    inHandSprite->stopAllActions();
    // The action belongs to the picture, which the page scene holds, so it can outlive the tool.
    // The weak reference is tested on arrival before the callback touches the tool.
    eng::WeakRef<eng::Node> self(this);
    inHandSprite->runAction(eng::Sequence::create(eng::MoveTo::create(seconds, shelfHomeInScene()),
                                                  eng::CallFunc::create([self, arrived] {
                                                      if (self.get()) arrived();
                                                  })));
}

// The refusal lasts until the arrival step of handBackAfterFinish enables both again, so a tool
// that calls this early must still go on to that hand-back.
void P001_Base::holdShelfTouches() {
    KzScrollLayer* shelf = room() ? room()->getScrollWnd() : nullptr;
    // Neither the tool nor the shelf takes a touch while the tool flies home: the
    // touch they hold ends without events, and both refuse new ones.
    for (KzBase* part : {static_cast<KzBase*>(shelfSprite), static_cast<KzBase*>(shelf)}) {
        if (!part) continue;
        part->resetVariable();
        part->setEnabled(false, false);
    }
}

void P001_Base::handBackAfterFinish(bool tellCure, float seconds) {
    KzLayerJson* scene = room() ? room()->getJson() : nullptr;
    if (!shelfSprite || !scene) return;
    holdShelfTouches();
    // The finger may still be down here. With inUse cleared, P001_Direct ignores the rest of the
    // drag, and its onTouchEnd does not start a second flight.
    inUse = false;
    touchInShelf = false;
    const eng::Vec2 home = shelfHomeInScene();
    eng::WeakRef<eng::Node> self(this);
    const std::function<void()> arrived = [self, this, tellCure] {
        // This test must come first, as every step after it uses the tool's members.
        if (!self.get()) return;
        if (tellCure) tellCureOK();
        resumeScrollWnd();
        if (inHandSprite) inHandSprite->setVisible(false);
        if (shelfSprite) {
            shelfSprite->setVisible(true);
            shelfSprite->setEnabled(true, false);
        }
        if (KzScrollLayer* s = room() ? room()->getScrollWnd() : nullptr) s->setEnabled(true, false);
    };
    // Without a picture there is no flight to wait for, so the report and the release of the
    // touches happen now.
    if (!inHandSprite) {
        arrived();
        return;
    }
    inHandSprite->stopAllActions();
    inHandSprite->runAction(
        eng::Sequence::create(eng::MoveTo::create(seconds, home), eng::CallFunc::create(arrived)));
}

QmModalDialog* P001_Base::openGameWindow(KzBase* game) {
    P001* r = room();
    if (!r || !game) return nullptr;
    // The room hears of the window before the dialog exists, so a failed create has to take the
    // message back below.
    gameWndShow(true);
    KzUtils::playEffect("sfx_general_03");
    QmModalDialog* dialog = QmModalDialog::create(game);
    if (!dialog) {
        gameWndShow(false);
        return nullptr;
    }
    r->addChild(dialog, P001::kDialogZOrder);
    dialog->show(1);
    return dialog;
}

// The room is told even when the dialog is null, so each successful openGameWindow can be matched
// by one call here.
void P001_Base::closeGameWindow(QmModalDialog* dialog) {
    gameWndShow(false);
    if (dialog) dialog->close(true);
}
