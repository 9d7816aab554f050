// P002: the skin cream painted with the hand and the fruit mask spread by hand.
// The cream is painted into a page-sized canvas that serves as a mask: the cream
// picture "mianmo" is drawn into faceRender and the canvas on top with the blend
// (zero, source alpha), so the cream shows only where the hand went. At the end
// of a stroke the picture becomes a sprite that fades into the skin; no cream is
// painted until that fade is over.
#include "services/LimitClick.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"  // blend factors
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/touch/Touch.h"
#include "pages/spa/P002.h"
#include "pages/spa/P002_page2.h"
#include "pages/spa/SpaGeometry.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/canvas/KzCanvas.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzHScrollLayer.h"

namespace {

constexpr const char* kDragActionTimer = "onScrollItemDragActionTimer";
constexpr const char* kFadeTimer = "changeOpacity";
constexpr float kFadeInterval = 0.018f;
// Starting from opacity 255, each step takes off 5 while the value is above 190: 255, 250 and so
// on down to 190 in 13 steps; the 14th call ends the fade, about 0.25 s after it began. A step
// needs at least 191, so the result never drops below 186 and the byte can't wrap.
constexpr uint8_t kFadeStopAbove = 190;
constexpr int kFadeStep = 5;
constexpr long kPaintIntervalMs = 100;
constexpr int kPlateAfterPieces = 9;  // more than this many pieces bring the cucumber plate

}  // namespace

void P002::startCream(eng::Touch* touch) {
    showHandAt(touch, kHandCream);
    // The timer fires 0.2 s later, so the lambda holds its own reference to keep the touch alive
    // until then.
    eng::RefPtr<eng::Touch> held(touch);
    scheduleOnce([this, held](float) { canvasTouchAble(held.get()); }, kDragActionTimer, 0.2f);
}

void P002::canvasTouchAble(eng::Touch* touch) {
    if (!faceCanvas || !faceRender || !touch) return;
    faceCanvas->setTouchDrawOffset(eng::Vec2(0, 20));
    if (KzPen* pen = faceCanvas->getPen()) pen->setPenSize(1.5f);
    if (st.creamFading) return;
    // A hidden faceRender marks the start of a new stroke, because huFuPinTouchEnded hides it
    // without wiping it. Both surfaces are cleared here, or the old mask would show cream where
    // the last stroke went.
    if (!faceRender->isVisible()) {
        faceRender->clear(0, 0, 0, 0);
        faceCanvas->clear(0, 0, 0, 0);
    }
    faceRender->setVisible(true);
    faceCanvas->setTouchDrawEnabled(true);
    faceCanvas->doTouchBegan(touch);
}

void P002::canvasTouchMove(eng::Touch* touch) {
    if (!touch) return;
    // Moving the hand comes before the throttle and the fade check, so it stays under the finger
    // even on moves that paint nothing.
    if (handTool && handTool->getParent())
        handTool->setPosition(handTool->getParent()->convertToNodeSpace(touch->getLocation()));
    // The looped sound starts at the first contact with the cream area; creamSoundOn stops later
    // moves from starting a second loop, and canvasTouchEnd clears it.
    if (handTool && !st.creamSoundOn && spageo::overlaps(handTool, npcSprite("mianmo"))) {
        st.creamSoundOn = true;
        creamSoundId = KzUtils::playEffect("sfx_p002_05", true);
    }
    if (!KzUtils::canClick(kPaintIntervalMs)) return;
    // faceRender becomes visible only in canvasTouchAble, so moves made during startCream's 0.2 s
    // delay shift the hand but don't paint.
    if (!faceRender || !faceCanvas || !faceRender->isVisible() || !faceCanvas->isTouchDrawEnabled() || st.creamFading)
        return;
    faceCanvas->doTouchMoved(touch);
    renderFace();
}

// Rebuilds the whole picture from the mask each time. The cream must be drawn first, as the mask
// pass only scales what is already there: a cream value of 200 under mask alpha 0.5 becomes 100,
// and under alpha 0 it becomes 0.
void P002::renderFace() {
    KzSprite* cream = npcSprite("mianmo");
    if (!faceRender || !faceCanvas || !cream) return;
    eng::Sprite* mask = faceCanvas->getCanvasSprite();
    if (!mask) return;
    faceRender->beginWithClear(0, 0, 0, 0);
    const bool wasVisible = cream->isVisible();
    cream->setVisible(true);
    // "mianmo" lies in the pet scene, which covers the page one to one.
    faceRender->visitNode(cream);
    cream->setVisible(wasVisible);
    // The blend belongs to the canvas's own sprite, so it is set for this one draw and put back to
    // premultiplied straight after.
    mask->setBlendFunc(eng::BlendFunc{GL_ZERO, GL_SRC_ALPHA});
    faceRender->visitNode(faceCanvas->getRender());
    mask->setBlendFunc(eng::BlendFunc::premultiplied());
    faceRender->end();
}

void P002::canvasTouchEnd(eng::Touch*) {
    // With faceRender hidden there is no stroke to turn into a sprite, so that part is skipped;
    // the sound and the hand are still put away below.
    if (!st.creamFading && faceRender && faceRender->isVisible() && faceCanvas) {
        if (faceCanvas->isTouchDrawing()) faceCanvas->doTouchEnded(nullptr);
        faceCanvas->setTouchDrawEnabled(false);
        huFuPinTouchEnded();
    }
    st.creamSoundOn = false;
    KzUtils::stopEffect(creamSoundId);
    if (handTool) {
        handTool->stopAllActions();
        handTool->runAction(
            eng::Sequence::create(eng::MoveTo::create(0.3f, handTool->getSavedPosition()), eng::Hide::create()));
    }
}

void P002::huFuPinTouchEnded() {
    if (!faceRender) return;
    faceRender->setVisible(false);
    if (st.creamFading || !npcLayer) return;
    eng::Texture2D* texture = eng::Texture2D::createWithImage(faceRender->newImage());
    if (!texture) return;
    // changeOpacity leaves the faded sprite hidden in npcLayer. It is removed here when the next
    // stroke ends, so one cream sprite at most stays on the pet.
    if (creamSprite) creamSprite->removeFromParentAndCleanup(true);
    creamSprite = eng::Sprite::createWithTexture(texture);
    // The picture is the whole page: it lies over the pet scene exactly where it was painted.
    creamSprite->setPosition(eng::Vec2(pageSize.width / 2, pageSize.height / 2));
    npcLayer->addChild(creamSprite, 9);
    st.creamFading = true;  // from the first moment the layer shows, not from the first fade step
    schedule([this](float dt) { changeOpacity(dt); }, kFadeTimer, kFadeInterval);
}

void P002::changeOpacity(float) {
    if (!creamSprite) {
        unschedule(kFadeTimer);
        return;
    }
    if (creamSprite->getOpacity() > kFadeStopAbove) {
        st.creamFading = true;
        creamSprite->setOpacity(static_cast<uint8_t>(creamSprite->getOpacity() - kFadeStep));
        return;
    }
    // The fade doesn't run down to zero: once at 190 or below, the sprite is hidden in one go, and
    // clearing creamFading lets canvasTouchAble paint again.
    creamSprite->setOpacity(0);
    creamSprite->setVisible(false);
    unschedule(kFadeTimer);
    st.creamFading = false;
    finishAni();
}

// ---- the fruit mask ---------------------------------------------------------------------------------------------

void P002::onItemClick(eng::Node* node, void*) {
    auto* tool = dynamic_cast<KzSprite*>(node);
    // Only the mask bowl reacts to a tap, and only while no mask is ready and no dialog is open,
    // so quick taps can't open two dialogs.
    if (!tool || static_cast<int>(tool->getUserTag()) != kMaskBowl || st.maskReady || st.maskDialogOpen) return;
    st.maskDialogOpen = true;
    KzUtils::stopAllEffect();
    KzUtils::playEffect("sfx_general_03");
    P002_page2* kitchen = P002_page2::sharedP002_page2();
    // The kitchen is a shared object that may hold the callback longer than the page lives, so the
    // page is captured weakly and looked up when the result arrives.
    eng::WeakRef<P002> self(this);
    kitchen->registeMianMoCallBack(
        [self](eng::Node* t, int progress) {
            if (P002* page = self.get()) page->finishMianMo(t, progress);
        },
        tool);
    kitchen->creatMianMoDialog(this);
}

void P002::finishMianMo(eng::Node*, int progress) {
    removeChildByTag(kDialogZOrder);
    st.maskDialogOpen = false;
    if (toolShelf) toolShelf->showCurrPage(false);
    // Leaving early, say with progress 60, closes the dialog but leaves maskReady false, so the
    // bowl can be tapped again. From 100 on the mask counts as made.
    if (progress < 100) return;
    st.maskReady = true;
    if (toolShelf) toolShelf->moveAble = false;
    if (maskTool) {
        maskTool->loadSpriteTexture(toolPicture(kMaskBowl, true), false);
        // The size is read after the new picture is loaded, because the overlay is cut to it: a
        // 100 by 80 picture gives a 100 by 120 area.
        const eng::Size s = maskTool->getContentSize();
        if (LimitClick* overlay = LimitClick::creatLimit(eng::Rect(200, 250, s.width, 1.5f * s.height), -256))
            jsonScene->addChild(overlay, 110, kMaskOverlayTag);
    }
    if (KzSprite* hint = jsonSprite("hint")) {
        hint->stopAllActions();
        hint->setRotation(-90);
        hint->setPosition(360, 420);
        hint->setVisible(true);
        jsonScene->reorderChild(hint, 50);
        hint->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveBy::create(0.8f, eng::Vec2(0, 140)), eng::MoveBy::create(0.8f, eng::Vec2(0, -140)))));
    }
}

void P002::maskMove(KzTouchEvent* event) {
    if (!event || !event->touch) return;
    if (handTool && handTool->getParent())
        handTool->setPosition(handTool->getParent()->convertToNodeSpace(event->touch->getLocation()));
    addMiaomoPaomo(event->touch->getLocation());
}

void P002::addMiaomoPaomo(const eng::Vec2& world) {
    const eng::Rect face = spageo::worldBox(npcSprite("faceRect"));
    // The point is in world space, like both boxes. Foam goes inside the face box but outside the
    // two eye boxes, and only a point that passes starts the foam sound.
    if (!face.containsPoint(world)) return;
    for (const char* eye : {"eyeRectFoam_1", "eyeRectFoam_2"})
        if (spageo::worldBox(npcSprite(eye)).containsPoint(world)) return;
    P002_page2::sharedP002_page2()->addMianMoFoam(jsonScene, jsonScene->convertToNodeSpace(world), getShuiGuoTag());
    if (!st.foamSoundOn) {
        st.foamSoundOn = true;
        foamSoundId = KzUtils::playEffect("sfx_p002_10", true);
    }
}

void P002::maskRelease() {
    // Nine pieces bring nothing, the tenth does. popTuoPan clears the eye marks, so it must not
    // run while the plate is out or both slices lie on the eyes.
    if (P002_page2::sharedP002_page2()->getMianMoNum() > kPlateAfterPieces && !st.plateOut && st.slicesOnEyes < 2)
        popTuoPan();
    st.foamSoundOn = false;
    KzUtils::stopEffect(foamSoundId);
    if (handTool) {
        handTool->stopAllActions();
        handTool->runAction(
            eng::Sequence::create(eng::MoveTo::create(0.3f, handTool->getSavedPosition()), eng::Hide::create()));
    }
}
