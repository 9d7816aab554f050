// KzCanvas: a finger-painting surface. A layer that owns a render texture of a
// fixed size and paints into it with a KzPen along the finger's path: plain strokes,
// temporary strokes (shown while drawn, dropped at the end), smooth strokes (redrawn
// as a smooth curve through their key points at the end), single-point strokes, and
// double pens whose two brushes are composed during the stroke. It keeps an undo
// stack of snapshots (shareable between canvases) and replaces its picture in place
// on undo, and reports each stage of a stroke to one event target.
// Depends on the engine (Layer, RenderTexture, Texture2D, touch dispatch), KzPen and
// KzUtils (random numbers). Main thread only. Bad input is a log line and a no-op;
// without a pen no stroke paints anything.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "toolkit/canvas/KzPen.h"
#include "toolkit/canvas/KzUndoImageArray.h"

namespace eng {
class RenderTexture;
class Sprite;
class Touch;
}  // namespace eng
class KzCanvas;

// Handlers: member functions of an engine object, held with a weak target.
using KzCanvasTouchHandler = void (eng::Ref::*)(KzCanvas* canvas, eng::Touch* touch);
using KzCanvasUndoHandler = void (eng::Ref::*)(KzCanvas* canvas, int code);

template <typename T>
struct KzCanvasSameType {
    using type = T;
};

class KzCanvas : public eng::Layer {
public:
    // Codes handed to the undo-changed handler.
    enum UndoCode { kUndoCleared = 0, kUndoPushed = 1, kUndoUndone = 2, kUndoPushedDroppedOldest = 3 };
    static constexpr int kZRender = 0, kZTempRender = 10, kZPenRender1 = 98, kZPenRender2 = 99, kZPen = 100;

    static KzCanvas* create();
    bool init() override;

    // ---- size, pen and picture ------------------------------------------------------------
    // Recreates the render textures keeping the picture (centred); an unchanged size does nothing.
    void setCanvasSize(int width, int height);
    eng::Size getCanvasSize() const {
        return eng::Size(static_cast<float>(canvasWidth_), static_cast<float>(canvasHeight_));
    }
    eng::RenderTexture* getRender() const { return render_; }
    eng::Sprite* getCanvasSprite() const;
    eng::RenderTexture* getTempRender() const { return tempRender_; }
    void setPen(KzPen* pen);
    KzPen* getPen() const { return pen_.get(); }
    // Components 0..1.
    void clear(float r, float g, float b, float a);
    void clearWithRandomColor();
    void setRandomCanvasColorArray(const eng::Color3B* colors, int count);  // copied
    void releaseRandomCanvasColorArray() { randomCanvasColors_.clear(); }
    // Copies the picture into `other` (cleared first) and gives it a clone of the pen.
    void cloneTo(KzCanvas* other);
    // A new picture of the painting, rows top to bottom; empty without a render.
    eng::Image getCanvasImageNew();

    // ---- touch drawing --------------------------------------------------------------------
    void setTouchDrawEnabled(bool enabled, bool temporary = false, bool smooth = false, bool pointOnly = false);
    bool isTouchDrawEnabled() const { return touchDrawEnabled_; }
    bool isTouchDrawTemporary() const { return touchDrawTemporary_; }
    bool isTouchDrawSmooth() const { return touchDrawSmooth_; }
    void setTouchDrawOffset(const eng::Vec2& offset) { touchDrawOffset_ = offset; }
    void setTouchDrawFlipY(bool on) { touchDrawFlipY_ = on; }
    void setTouchDrawOutside(bool on) { touchDrawOutside_ = on; }
    void setCustomizeTouchRect(const eng::Rect& rect) { touchRect_ = rect; }
    const eng::Rect& getTouchRect() const { return touchRect_; }
    void setTouchDrawPriority(int priority);
    // The stroke steps; the canvas calls them for the touches it takes, and a page may
    // call them with a touch it tracks itself.
    void doTouchBegan(eng::Touch* touch);
    void doTouchMoved(eng::Touch* touch);
    void doTouchEnded(eng::Touch* touch);
    const std::vector<eng::Vec2>& getTouchDrawPoints() const { return touchDrawPoints_; }
    const std::vector<eng::Vec2>& getTouchDrawSmoothPoints() const { return touchDrawSmoothPoints_; }
    bool isTouchDrawing() const { return touchDrawing_; }

    bool onTouchBegan(eng::Touch* t) override;
    void onTouchMoved(eng::Touch* t) override;
    void onTouchEnded(eng::Touch* t) override;
    void onTouchCancelled(eng::Touch* t) override;

    // ---- direct painting (inside beginDraw / endDraw) ----------------------------------------
    void beginDraw();
    void endDraw();
    void drawPoint(const eng::Vec2& p);
    void drawLine(const eng::Vec2& a, const eng::Vec2& b);
    void drawBezier(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p1);
    void drawSmoothLine(const std::vector<eng::Vec2>& points, float tension);
    // Places the sprite and draws it into the painting at once.
    void drawSprite(eng::Sprite* sprite, const eng::Vec2& position);
    void beginBatch();
    void endBatch();
    void beginRenderVisit();
    void endRenderVisit();

    // ---- undo ---------------------------------------------------------------------------------
    // `shared` (may be null) is used as the history, so canvases can share one.
    void enableUndo(bool on, unsigned capacity = 10, KzUndoImageArray* shared = nullptr);
    bool isEnableUndo() const { return undoImages_ != nullptr; }
    bool isUndoAble() const;
    size_t getUndoCount() const;
    unsigned getUndoCapacity() const { return undoCapacity_; }
    KzUndoImageArray* getUndoImageArray() const { return undoImages_.get(); }
    void pushUndo();
    bool undo();
    void clearUndo(bool notify);
    virtual void doEventUndoChanged(int code);

    // ---- events -------------------------------------------------------------------------------
    // A non-null target replaces the one target of every event.
    void setOnTouchDrawBegan(eng::Ref* target, KzCanvasTouchHandler fn);
    void setOnTouchDrawBeganAfter(eng::Ref* target, KzCanvasTouchHandler fn);
    void setOnTouchDrawing(eng::Ref* target, KzCanvasTouchHandler fn);
    void setOnTouchDrawEnd(eng::Ref* target, KzCanvasTouchHandler fn);
    void setOnUndoChanged(eng::Ref* target, KzCanvasUndoHandler fn);
    template <typename T>
    void setOnTouchDrawBegan(typename KzCanvasSameType<T>::type* t, void (T::*fn)(KzCanvas*, eng::Touch*)) {
        setOnTouchDrawBegan(t, static_cast<KzCanvasTouchHandler>(fn));
    }
    template <typename T>
    void setOnTouchDrawBeganAfter(typename KzCanvasSameType<T>::type* t, void (T::*fn)(KzCanvas*, eng::Touch*)) {
        setOnTouchDrawBeganAfter(t, static_cast<KzCanvasTouchHandler>(fn));
    }
    template <typename T>
    void setOnTouchDrawing(typename KzCanvasSameType<T>::type* t, void (T::*fn)(KzCanvas*, eng::Touch*)) {
        setOnTouchDrawing(t, static_cast<KzCanvasTouchHandler>(fn));
    }
    template <typename T>
    void setOnTouchDrawEnd(typename KzCanvasSameType<T>::type* t, void (T::*fn)(KzCanvas*, eng::Touch*)) {
        setOnTouchDrawEnd(t, static_cast<KzCanvasTouchHandler>(fn));
    }
    template <typename T>
    void setOnUndoChanged(typename KzCanvasSameType<T>::type* t, void (T::*fn)(KzCanvas*, int)) {
        setOnUndoChanged(t, static_cast<KzCanvasUndoHandler>(fn));
    }

protected:
    ENG_CREATABLE
    KzCanvas() = default;
    ~KzCanvas() override;

private:
    // A new render of the canvas size replaces `render`, with the old picture drawn
    // into it when asked; then the temporary render is made again.
    void recreateRender(bool keepPicture);
    eng::RenderTexture* makeRender(int zOrder, bool visible);
    // Draws `from` centred into `to` (which must be begun or will be begun here).
    void copyPicture(eng::RenderTexture* from, eng::RenderTexture* to);
    eng::Vec2 touchPoint(eng::Touch* touch) const;
    void beginContinuousLine();
    void endContinuousLine();
    void replaceRenderPicture(const eng::Image& image);
    void callTouchHandler(KzCanvasTouchHandler fn, eng::Touch* touch);
    void setTarget(eng::Ref* target);
    bool doublePenStroke() const;

    int canvasWidth_ = 0, canvasHeight_ = 0;
    eng::RenderTexture* render_ = nullptr;      // child
    eng::RenderTexture* tempRender_ = nullptr;  // child, hidden
    eng::RenderTexture* penRender1_ = nullptr;  // child, hidden, made for double pens
    eng::RenderTexture* penRender2_ = nullptr;
    eng::RenderTexture* drawingInto_ = nullptr;  // what beginDraw began
    bool drawingPenRenders_ = false;             // beginDraw showed the pen renders
    eng::RefPtr<KzPen> pen_;                     // child, and kept while set

    bool touchDrawEnabled_ = false, touchDrawTemporary_ = false, touchDrawSmooth_ = false;
    bool touchDrawPointOnly_ = false, touchDrawFlipY_ = false, touchDrawOutside_ = false;
    eng::Rect touchRect_;
    eng::Vec2 touchDrawOffset_;
    int touchDrawPriority_ = 0;
    eng::Vec2 lastTouchPoint_;
    std::vector<eng::Vec2> touchDrawPoints_, touchDrawSmoothPoints_;
    bool touchDrawing_ = false;

    eng::RefPtr<KzUndoImageArray> undoImages_;
    unsigned undoCapacity_ = 0;
    std::vector<eng::Color3B> randomCanvasColors_;

    eng::WeakRef<eng::Ref> eventTarget_;
    KzCanvasTouchHandler onBegan_ = nullptr, onBeganAfter_ = nullptr, onDrawing_ = nullptr, onEnd_ = nullptr;
    KzCanvasUndoHandler onUndoChanged_ = nullptr;
};
