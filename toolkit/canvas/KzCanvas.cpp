// KzCanvas: construction, the render textures, the pen, clearing, copying, direct
// painting and the event target. Strokes are in KzCanvasStroke.cpp, the undo stack
// in KzCanvasUndo.cpp.
#include "toolkit/canvas/KzCanvas.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/canvas/KzPen.h"

namespace {
// Turns paint calls into pixels in a render texture shown as a child of the canvas. setCanvasSize
// builds that texture and a hidden temporary one, and setPen supplies the brush; beginDraw needs
// both the size and the pen. beginDraw picks the destination of a pass, the draw calls pass their
// points to the pen, and endDraw closes the same destination. drawingInto_ and drawingPenRenders_
// carry that choice between the two calls and also block a pen change halfway. Events go out
// through one weakly held target shared by all handlers.
constexpr const char* kTag = "KzCanvas";
}

KzCanvas* KzCanvas::create() { return eng::createAutoreleased<KzCanvas>(); }

bool KzCanvas::init() {
    if (!eng::Layer::init()) return false;
    KzUtils::randomize();
    // The canvas starts without a size and so without a render; render_ stays null until
    // setCanvasSize, which is why the methods below test it.
    setContentSize(eng::Size());
    // Registered while on stage; began decides per touch whether to take it.
    setSwallowsTouches(true);
    setTouchPriority(touchDrawPriority_);
    setTouchEnabled(true);
    return true;
}

KzCanvas::~KzCanvas() = default;

// ---- size and render textures ------------------------------------------------------------

void KzCanvas::setCanvasSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        ENG_LOGW(kTag, "setCanvasSize: size %d x %d refused", width, height);
        return;
    }
    if (width == canvasWidth_ && height == canvasHeight_) return;
    // A resize removes the temporary and pen renders, which an open stroke may still be painting
    // into.
    if (touchDrawing_) {
        ENG_LOGW(kTag, "setCanvasSize: refused during a stroke");
        return;
    }
    // The size is stored first because makeRender and getCanvasSize read it from these members.
    canvasWidth_ = width;
    canvasHeight_ = height;
    // This overwrites a rectangle given to setCustomizeTouchRect, so a custom one has to be set
    // again after each change of size.
    touchRect_ = eng::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    setContentSize(getCanvasSize());
    recreateRender(true);
}

// The returned pointer is kept alive by being a child of the canvas, so whoever removes the child
// must also reset or replace the member holding it. The texture starts transparent and centred: a
// 300 x 200 canvas puts it at (150, 100). Returns null if creation fails.
eng::RenderTexture* KzCanvas::makeRender(int zOrder, bool visible) {
    eng::RenderTexture* rt = eng::RenderTexture::create(canvasWidth_, canvasHeight_);
    if (!rt) return nullptr;
    rt->getTexture()->setAntiAlias(true);
    rt->clear(0, 0, 0, 0);
    rt->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    rt->setPosition(eng::Vec2(canvasWidth_ / 2.0f, canvasHeight_ / 2.0f));
    rt->setVisible(visible);
    addChild(rt, zOrder);
    return rt;
}

void KzCanvas::copyPicture(eng::RenderTexture* from, eng::RenderTexture* to) {
    // Both textures keep their top row first, so the picture goes across unflipped.
    eng::Vec2 at = from->getPosition();
    bool shown = from->isVisible();
    // Centres the source in the target without scaling. A 100 x 100 picture going into 300 x 200
    // is placed at (150, 100) and covers x 100 to 200 and y 50 to 150; a larger source loses its
    // edges.
    from->setPosition(eng::Vec2(to->getContentSize().width / 2, to->getContentSize().height / 2));
    from->setVisible(true);
    // A pass the caller already opened is joined and left open; one opened here is closed here.
    bool begun = !to->isDrawing();
    if (begun) to->begin();
    to->visitNode(from);
    if (begun) to->end();
    from->setPosition(at);
    from->setVisible(shown);
}

void KzCanvas::recreateRender(bool keepPicture) {
    // The old render stays a child until the new one exists and has received the picture, so a
    // failed creation loses nothing.
    eng::RenderTexture* old = render_;
    render_ = makeRender(kZRender, true);
    if (!render_) {
        ENG_LOGW(kTag, "could not make a %d x %d render texture; keeping the old one", canvasWidth_, canvasHeight_);
        render_ = old;
        return;
    }
    if (old) {
        if (keepPicture) copyPicture(old, render_);
        removeChild(old);
    }
    if (tempRender_) removeChild(tempRender_);
    // This may be null; beginDraw then falls back to render_.
    tempRender_ = makeRender(kZTempRender, false);
    // The pen renders follow the size; a double pen's next stroke makes them again.
    for (eng::RenderTexture** r : {&penRender1_, &penRender2_}) {
        if (*r) removeChild(*r);
        *r = nullptr;
    }
}

eng::Sprite* KzCanvas::getCanvasSprite() const { return render_ ? render_->getSprite() : nullptr; }

// ---- pen and picture ---------------------------------------------------------------------

void KzCanvas::setPen(KzPen* pen) {
    if (pen == pen_.get()) return;
    if (touchDrawing_ || drawingInto_ || drawingPenRenders_) {
        ENG_LOGW(kTag, "setPen: refused while drawing");
        return;
    }
    // The parent is checked because the pen may have been moved to another node since it was set
    // here.
    if (pen_ && pen_->getParent() == this) removeChild(pen_.get());
    // Taking the reference before the pen leaves its former parent keeps it alive between the two
    // parents.
    pen_ = pen;
    if (pen_) {
        if (pen_->getParent()) {
            ENG_LOGW(kTag, "setPen: the pen belonged to another node; moved here");
            pen_->removeFromParentAndCleanup(false);
        }
        addChild(pen_.get(), kZPen);
    }
}

void KzCanvas::clear(float r, float g, float b, float a) {
    if (!render_) {
        ENG_LOGW(kTag, "clear: the canvas has no size yet");
        return;
    }
    render_->clear(r, g, b, a);
}

void KzCanvas::setRandomCanvasColorArray(const eng::Color3B* colors, int count) {
    if (!colors || count <= 0) {
        ENG_LOGW(kTag, "setRandomCanvasColorArray: no colours (count %d)", count);
        randomCanvasColors_.clear();
        return;
    }
    randomCanvasColors_.assign(colors, colors + count);
}

void KzCanvas::clearWithRandomColor() {
    eng::Color4F c;
    if (!randomCanvasColors_.empty()) {
        c = eng::Color4F(
            randomCanvasColors_[static_cast<size_t>(KzUtils::randomInt(static_cast<int>(randomCanvasColors_.size())))]);
    } else {
        // Whole numbers are scaled to the 0..1 range that clear expects: 128 becomes 128 / 255,
        // about 0.5.
        c.r = KzUtils::randomInt(256) / 255.0f;
        c.g = KzUtils::randomInt(256) / 255.0f;
        c.b = KzUtils::randomInt(256) / 255.0f;
    }
    clear(c.r, c.g, c.b, 1);
}

void KzCanvas::cloneTo(KzCanvas* other) {
    if (!other || other == this) {
        ENG_LOGW(kTag, "cloneTo: no other canvas");
        return;
    }
    if (!render_ || !other->render_) {
        ENG_LOGW(kTag, "cloneTo: both canvases need a size");
        return;
    }
    // Without this, the other canvas's old picture would show through the transparent parts of the
    // copy. Its size is not changed, so a picture of a different size lands centred.
    other->render_->clear(0, 0, 0, 0);
    copyPicture(render_, other->render_);
    // setPen can refuse while the other canvas is drawing, which leaves its old pen in place. With
    // no pen here, the other canvas also keeps its own.
    if (pen_) other->setPen(pen_->clone());
}

eng::Image KzCanvas::getCanvasImageNew() {
    if (!render_) {
        ENG_LOGW(kTag, "getCanvasImageNew: the canvas has no size yet");
        return eng::Image();
    }
    return render_->newImage();
}

// ---- direct painting -----------------------------------------------------------------------

bool KzCanvas::doublePenStroke() const {
    // Outside a continuous line, or with a render missing, a double pen counts as an ordinary one
    // and beginDraw gives it a single destination.
    return pen_ && pen_->isDoublePen() && pen_->isDrawContinuousLine() && penRender1_ && penRender2_ && tempRender_;
}

void KzCanvas::beginDraw() {
    if (!pen_ || !render_) {
        ENG_LOGW(kTag, "beginDraw: %s", pen_ ? "the canvas has no size yet" : "no pen");
        return;
    }
    if (drawingInto_ || drawingPenRenders_) {
        ENG_LOGW(kTag, "beginDraw: already drawing");
        return;
    }
    if (doublePenStroke()) {
        // The pen renders are shown but not begun here; endDraw visits them to compose the stroke.
        penRender1_->setVisible(true);
        penRender2_->setVisible(true);
        drawingPenRenders_ = true;
    } else {
        // The temporary render is for continuous lines in temporary or smooth mode. A direct
        // drawLine outside a stroke goes straight into the picture even when smooth mode is on.
        bool intoTemp = pen_->isDrawContinuousLine() && (touchDrawTemporary_ || touchDrawSmooth_) && tempRender_;
        drawingInto_ = intoTemp ? tempRender_ : render_;
        drawingInto_->begin();
    }
    pen_->beginDraw();
}

void KzCanvas::endDraw() {
    if (!drawingInto_ && !drawingPenRenders_) {
        ENG_LOGW(kTag, "endDraw without beginDraw");
        return;
    }
    // The pen finishes while the destination is still open, mirroring the order in beginDraw.
    if (pen_) pen_->endDraw();
    if (drawingPenRenders_) {
        // The second brush always lies over the first, whatever order they painted in.
        tempRender_->begin();
        // The pen renders hold the whole stroke so far, so each pass composes it afresh. Without
        // the clear, translucent paint would grow denser with every finger move.
        tempRender_->clear(0, 0, 0, 0);
        tempRender_->visitNode(penRender1_);
        tempRender_->visitNode(penRender2_);
        tempRender_->end();
        // Hidden again once visited, or they would appear on stage over the temporary render that
        // already contains them.
        penRender1_->setVisible(false);
        penRender2_->setVisible(false);
        drawingPenRenders_ = false;
    } else {
        // Closes the remembered render instead of choosing again, since setTouchDrawEnabled may
        // have changed the mode since beginDraw.
        drawingInto_->end();
        drawingInto_ = nullptr;
    }
}

// A point is a line whose two ends coincide; the pen decides what that paints.
void KzCanvas::drawPoint(const eng::Vec2& p) { drawLine(p, p); }

void KzCanvas::drawLine(const eng::Vec2& a, const eng::Vec2& b) {
    // Nothing here checks that a pass is open; the caller must have called beginDraw.
    if (pen_) pen_->drawLine(a, b);
    else
        ENG_LOGW(kTag, "drawLine: no pen");
}

void KzCanvas::drawBezier(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p1) {
    if (pen_) pen_->drawBezier(p0, c1, c2, p1);
    else
        ENG_LOGW(kTag, "drawBezier: no pen");
}

void KzCanvas::drawSmoothLine(const std::vector<eng::Vec2>& points, float tension) {
    if (pen_) pen_->drawSmoothLine(points, tension);
    else
        ENG_LOGW(kTag, "drawSmoothLine: no pen");
}

void KzCanvas::drawSprite(eng::Sprite* sprite, const eng::Vec2& position) {
    if (!sprite || !render_) {
        ENG_LOGW(kTag, "drawSprite: %s", sprite ? "the canvas has no size yet" : "no sprite");
        return;
    }
    // The sprite keeps this position afterwards. It is painted into the picture itself, without
    // the pen or the temporary render.
    sprite->setPosition(position);
    bool begun = !render_->isDrawing();
    if (begun) render_->begin();
    render_->visitNode(sprite);
    if (begun) render_->end();
}

void KzCanvas::beginBatch() {
    if (pen_) pen_->beginBatchMode();
}

void KzCanvas::endBatch() {
    if (pen_) pen_->endBatchMode();
}

void KzCanvas::beginRenderVisit() {
    // Opens the picture directly, without setting drawingInto_, so it must be closed by
    // endRenderVisit and not by endDraw.
    if (render_) render_->begin();
    else
        ENG_LOGW(kTag, "beginRenderVisit: the canvas has no size yet");
}

void KzCanvas::endRenderVisit() {
    if (render_) render_->end();
}

// ---- events -----------------------------------------------------------------------------------

void KzCanvas::setTarget(eng::Ref* target) {
    // A null target keeps the current one, so a single handler can be replaced or dropped without
    // disconnecting the others.
    if (target) eventTarget_.reset(target);
}

void KzCanvas::setOnTouchDrawBegan(eng::Ref* target, KzCanvasTouchHandler fn) {
    setTarget(target);
    onBegan_ = fn;
}

void KzCanvas::setOnTouchDrawBeganAfter(eng::Ref* target, KzCanvasTouchHandler fn) {
    setTarget(target);
    onBeganAfter_ = fn;
}

void KzCanvas::setOnTouchDrawing(eng::Ref* target, KzCanvasTouchHandler fn) {
    setTarget(target);
    onDrawing_ = fn;
}

void KzCanvas::setOnTouchDrawEnd(eng::Ref* target, KzCanvasTouchHandler fn) {
    setTarget(target);
    onEnd_ = fn;
}

void KzCanvas::setOnUndoChanged(eng::Ref* target, KzCanvasUndoHandler fn) {
    setTarget(target);
    onUndoChanged_ = fn;
}

void KzCanvas::callTouchHandler(KzCanvasTouchHandler fn, eng::Touch* touch) {
    eng::Ref* target = eventTarget_.get();
    // Every stored handler is called on this one target, so each must be a member of that object's
    // class. If the target has been destroyed, the event is skipped.
    if (target && fn) (target->*fn)(this, touch);
}

void KzCanvas::doEventUndoChanged(int code) {
    eng::Ref* target = eventTarget_.get();
    if (target && onUndoChanged_) (target->*onUndoChanged_)(this, code);
}
