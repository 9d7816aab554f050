// KzCanvas: finger strokes. A stroke runs from touch began to touch ended; plain
// strokes paint straight into the picture, temporary, smooth and double-pen strokes
// paint into the temporary render first and are settled when the finger lifts.
#include "engine/core/Log.h"
#include "engine/scene/RenderTexture.h"
#include "engine/touch/Touch.h"
#include "toolkit/canvas/KzCanvas.h"
#include "toolkit/canvas/KzCurveMath.h"
#include "toolkit/canvas/KzPen.h"
#include "toolkit/canvas/KzPenDouble.h"

namespace {
constexpr const char* kTag = "KzCanvas";
// Smooth strokes record a point only this far from the previous one.
constexpr float kSmoothMinDistance = 5;
}  // namespace

void KzCanvas::setTouchDrawEnabled(bool enabled, bool temporary, bool smooth, bool pointOnly) {
    touchDrawEnabled_ = enabled;
    touchDrawTemporary_ = temporary;
    touchDrawSmooth_ = smooth;
    touchDrawPointOnly_ = pointOnly;
}

void KzCanvas::setTouchDrawPriority(int priority) {
    touchDrawPriority_ = priority;
    setTouchPriority(priority);
}

eng::Vec2 KzCanvas::touchPoint(eng::Touch* touch) const {
    eng::Vec2 p = convertToNodeSpace(touch->getLocation()) + touchDrawOffset_;
    if (touchDrawFlipY_) p.y = canvasHeight_ - p.y;
    return p;
}

// ---- the dispatcher's reports ---------------------------------------------------------------

bool KzCanvas::onTouchBegan(eng::Touch* t) {
    // One stroke at a time: a second finger is left to the nodes below.
    if (!touchDrawEnabled_ || touchDrawing_) return false;
    if (!touchDrawOutside_ && !touchRect_.containsPoint(touchPoint(t))) return false;
    doTouchBegan(t);
    return true;
}

void KzCanvas::onTouchMoved(eng::Touch* t) {
    if (touchDrawEnabled_) doTouchMoved(t);
}

void KzCanvas::onTouchEnded(eng::Touch* t) {
    if (touchDrawEnabled_) doTouchEnded(t);
}

void KzCanvas::onTouchCancelled(eng::Touch* t) {
    // A cancelled stroke is settled like an ended one, so no stroke stays open.
    if (touchDrawEnabled_) doTouchEnded(t);
}

// ---- the stroke steps ---------------------------------------------------------------------------

void KzCanvas::doTouchBegan(eng::Touch* touch) {
    if (!touch) return;
    if (!pen_ || !render_) {
        ENG_LOGW(kTag, "doTouchBegan: %s; nothing painted", pen_ ? "the canvas has no size yet" : "no pen");
        return;
    }
    if (touchDrawing_) {
        ENG_LOGW(kTag, "doTouchBegan: a stroke is already open");
        return;
    }
    eng::RefPtr<KzCanvas> keep(this);  // a handler may take the canvas off the stage
    touchDrawing_ = true;
    eng::Vec2 p = touchPoint(touch);
    callTouchHandler(onBegan_, touch);
    if (isEnableUndo()) pushUndo();
    lastTouchPoint_ = p;
    if (touchDrawSmooth_) {
        touchDrawPoints_.clear();
        touchDrawSmoothPoints_.clear();
        touchDrawPoints_.push_back(p);
        pen_->backupPenColor();
    }
    beginContinuousLine();
    beginDraw();
    drawPoint(p);
    endDraw();
    callTouchHandler(onBeganAfter_, touch);
}

void KzCanvas::doTouchMoved(eng::Touch* touch) {
    if (!touch || !pen_ || touchDrawPointOnly_ || !touchDrawing_) return;
    eng::RefPtr<KzCanvas> keep(this);
    eng::Vec2 p = touchPoint(touch);
    if (touchDrawSmooth_) {
        if (p.distance(lastTouchPoint_) < kSmoothMinDistance) return;
        touchDrawPoints_.push_back(p);
    }
    beginDraw();
    drawLine(lastTouchPoint_, p);
    endDraw();
    lastTouchPoint_ = p;
    callTouchHandler(onDrawing_, touch);
}

void KzCanvas::doTouchEnded(eng::Touch* touch) {
    if (!touchDrawing_) return;
    eng::RefPtr<KzCanvas> keep(this);
    if (pen_) endContinuousLine();
    callTouchHandler(onEnd_, touch);
    touchDrawing_ = false;
}

void KzCanvas::beginContinuousLine() {
    if (pen_->isDoublePen()) {
        if (!penRender1_) penRender1_ = makeRender(kZPenRender1, false);
        if (!penRender2_) penRender2_ = makeRender(kZPenRender2, false);
        if (penRender1_ && penRender2_) {
            penRender1_->clear(0, 0, 0, 0);
            penRender2_->clear(0, 0, 0, 0);
            if (auto* dbl = dynamic_cast<KzPenDouble*>(pen_.get())) dbl->setPenRender(penRender1_, penRender2_);
        }
    }
    if (pen_->isDoublePen() || touchDrawTemporary_ || touchDrawSmooth_) {
        if (!tempRender_) tempRender_ = makeRender(kZTempRender, false);
        if (tempRender_) {
            tempRender_->clear(0, 0, 0, 0);
            tempRender_->setVisible(true);
        }
    }
    pen_->beginDrawContinuousLine();
}

void KzCanvas::endContinuousLine() {
    bool settle = tempRender_ && tempRender_->isVisible();
    if (settle && touchDrawSmooth_ && !touchDrawTemporary_) {
        // Redraw the whole stroke as one smooth curve, with the colours it began with.
        pen_->restorePenColor();
        touchDrawSmoothPoints_ = kzcurve::computeBezierCurveKeyPoint(touchDrawPoints_);
        pen_->endDrawContinuousLine();
        pen_->beginDrawContinuousLine();
        if (penRender1_ && pen_->isDoublePen()) {
            penRender1_->clear(0, 0, 0, 0);
            penRender2_->clear(0, 0, 0, 0);
        }
        tempRender_->clear(0, 0, 0, 0);
        beginDraw();
        drawSmoothLine(touchDrawSmoothPoints_, 0);
        endDraw();
    }
    // The stroke closes before it is settled, so a stamp it still owes (an
    // auto-rotating tap) lands with the rest of it.
    if (pen_->isPenAutoRotate()) {
        beginDraw();
        pen_->endDrawContinuousLine();
        endDraw();
    } else {
        pen_->endDrawContinuousLine();
    }
    if (settle) {
        if (!touchDrawTemporary_) {
            render_->begin();
            render_->visitNode(tempRender_);
            render_->end();
        }
        tempRender_->setVisible(false);
    }
    if (auto* dbl = dynamic_cast<KzPenDouble*>(pen_.get())) dbl->setPenRender(nullptr, nullptr);
}
