// KzPen: construction, the brush's look, drawing steps, strokes, batch mode and
// cloning. Stamping and curves are in KzPenStroke.cpp, colours in KzPenColors.cpp.
#include "toolkit/canvas/KzPen.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace {
constexpr const char* kTag = "KzPen";
}

KzPen::~KzPen() = default;

KzPen* KzPen::create(const std::string& brushFile) {
    return eng::createWith<KzPen>([&](KzPen* p) { return p->initWithFile(brushFile); });
}

// The batch node loads the picture, and the single brush sprite is built on that same texture, so
// plain and batched stamps paint the same image. Any failure returns false before a child is
// added.
bool KzPen::initWithFile(const std::string& brushFile) {
    brushBatch_ = eng::SpriteBatchNode::create(brushFile);
    if (!brushBatch_) {
        ENG_LOGW(kTag, "create: brush picture '%s' could not be loaded", brushFile.c_str());
        return false;
    }
    brush_ = eng::Sprite::createWithTexture(brushBatch_->getTexture());
    if (!brush_) return false;
    penImageFileName_ = brushFile;
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    brushBatch_->setVisible(false);
    brush_->setVisible(false);
    addChild(brushBatch_);
    addChild(brush_);
    // The pen node stays hidden for good; beginDraw and endDraw switch the two children instead,
    // and flushBatch visits the batch node directly.
    setVisible(false);
    batchSprites_.reserve(kBatchCapacity);
    return true;
}

// Lookup for the getters: it makes no sprites, so asking for a batch sprite that does not exist
// yet logs a line and yields null, which the getters turn into 0 or a default colour.
eng::Sprite* KzPen::spriteAt(int index) const {
    if (index == 0) return brush_;
    if (index > 0 && index <= static_cast<int>(batchSprites_.size())) return batchSprites_[index - 1];
    ENG_LOGW(kTag, "no brush sprite %d (the batch holds %d)", index, static_cast<int>(batchSprites_.size()));
    return nullptr;
}

// Setters reach sprites through here. Index i maps to slot i - 1, so setPenColor(c, 5) on a fresh
// pen makes slots 0 to 4 and marks slot 4 as keeping its colour.
eng::Sprite* KzPen::lookTarget(int index, LookBit bit) {
    if (index == 0) return brush_;
    if (index < 0 || index >= kBatchCapacity) {
        ENG_LOGW(kTag, "no brush sprite %d (batch sprites are 1..%d)", index, kBatchCapacity - 1);
        return nullptr;
    }
    eng::Sprite* s = batchSpriteAt(index - 1);
    if (s) batchKeeps_[static_cast<size_t>(index - 1)] |= bit;
    return s;
}

// Slots are filled without gaps and batchKeeps_ grows together with batchSprites_, so one slot
// number is valid in both. If a sprite cannot be made, those already added stay usable.
eng::Sprite* KzPen::batchSpriteAt(int slot) {
    while (static_cast<int>(batchSprites_.size()) <= slot) {
        eng::Sprite* s = eng::Sprite::createWithTexture(brushBatch_->getTexture());
        if (!s) return nullptr;
        s->setVisible(false);
        brushBatch_->addChild(s);
        batchSprites_.push_back(s);
        batchKeeps_.push_back(0);
        // Must come after both push_backs, since followBrush reads the new slot from each vector.
        followBrush(static_cast<int>(batchSprites_.size()) - 1);
    }
    return batchSprites_[static_cast<size_t>(slot)];
}

// Each property is copied unless its bit is set: with keeps = 3 (size and colour), just opacity
// and rotation follow the brush.
void KzPen::followBrush(int slot) {
    eng::Sprite* s = batchSprites_[static_cast<size_t>(slot)];
    const uint8_t keeps = batchKeeps_[static_cast<size_t>(slot)];
    if (!(keeps & kLookSize)) {
        s->setScaleX(brush_->getScaleX());
        s->setScaleY(brush_->getScaleY());
    }
    if (!(keeps & kLookOpacity)) s->setOpacity(brush_->getOpacity());
    if (!(keeps & kLookColor)) s->setColor(brush_->getColor());
    if (!(keeps & kLookRotation)) s->setRotation(brush_->getRotation());
}

// ---- the brush's look ------------------------------------------------------------------

void KzPen::setPenSize(float size, int index) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(size > 0)) {
        ENG_LOGW(kTag, "setPenSize: size %g refused", size);
        return;
    }
    if (eng::Sprite* s = lookTarget(index, kLookSize)) s->setScale(size);
}

float KzPen::getPenSize(int index) const {
    eng::Sprite* s = spriteAt(index);
    return s ? s->getScaleX() : 0;
}

void KzPen::setPenColor(const eng::Color3B& color, int index) {
    if (eng::Sprite* s = lookTarget(index, kLookColor)) s->setColor(color);
}

eng::Color3B KzPen::getPenColor(int index) const {
    eng::Sprite* s = spriteAt(index);
    return s ? s->getColor() : eng::Color3B();
}

void KzPen::setPenOpacity(uint8_t opacity, int index) {
    if (eng::Sprite* s = lookTarget(index, kLookOpacity)) s->setOpacity(opacity);
}

uint8_t KzPen::getPenOpacity(int index) const {
    eng::Sprite* s = spriteAt(index);
    return s ? s->getOpacity() : 0;
}

void KzPen::setPenRotate(float degrees, int index) {
    if (eng::Sprite* s = lookTarget(index, kLookRotation)) s->setRotation(degrees);
}

// With a source alpha of 0.25, a destination value of 0.8 becomes 0.6. Switching the mode off sets
// premultiplied blending, not a custom blend that was set earlier.
void KzPen::setPenEraserMode(bool on) {
    // Erasing keeps the destination scaled by what the brush does not cover.
    setPenBlendMode(on ? eng::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA} : eng::BlendFunc::premultiplied());
}

// Stamps can go out through the batch node or the single brush, so both get the same blend; the
// getter can then read either one.
void KzPen::setPenBlendMode(const eng::BlendFunc& blend) {
    brushBatch_->setBlendFunc(blend);
    brush_->setBlendFunc(blend);
}

eng::BlendFunc KzPen::getPenBlendMode() const { return brush_->getBlendFunc(); }

// A 32 x 20 picture at pen size 0.5 gives 16.
float KzPen::getPenTextureSize() const {
    const eng::Size& s = brush_->getContentSize();
    return std::max(s.width, s.height) * brush_->getScaleX();
}

void KzPen::setAntiAliasTexParameters() { brushBatch_->getTexture()->setAntiAlias(true); }

void KzPen::setDrawContinuousLineRender(eng::RenderTexture* render) { lineRender_ = render; }

void KzPen::setDrawStep(int step) {
    if (step < 1) {
        ENG_LOGW(kTag, "setDrawStep: step %d refused (at least 1)", step);
        return;
    }
    drawStep_ = step;
}

void KzPen::setRandomPenRotate(bool on, int range) {
    if (on && range <= 0) {
        ENG_LOGW(kTag, "setRandomPenRotate: range %d refused (must be positive)", range);
        return;
    }
    randomRotate_ = on;
    randomRotateRange_ = on ? range : 0;
}

// ---- drawing steps and strokes -------------------------------------------------------------

void KzPen::beginDraw() {
    if (drawStepDepth_++ == 0) {
        firstStep_ = true;
        // This far-off point means that nothing has been stamped yet; endDrawContinuousLine tests
        // x against it before it puts down an owed stamp.
        lastStampPoint_ = eng::Vec2(-99999, -99999);
        autoRotatePending_ = penAutoRotate_;
    }
    brush_->setVisible(true);
    brushBatch_->setVisible(true);
}

void KzPen::endDraw() {
    if (drawStepDepth_ == 0) {
        ENG_LOGW(kTag, "endDraw without beginDraw");
        return;
    }
    // Pending stamps are drawn at every nesting level, and before the batch node is hidden below.
    flushBatch();
    if (--drawStepDepth_ == 0) {
        brush_->setVisible(false);
        brushBatch_->setVisible(false);
    }
}

void KzPen::beginDrawContinuousLine() {
    if (continuousLine_) {
        ENG_LOGW(kTag, "beginDrawContinuousLine: a stroke is already open");
        return;
    }
    continuousLine_ = true;
    beginDraw();
}

void KzPen::endDrawContinuousLine() {
    if (!continuousLine_) return;
    // The stroke flag stays set until the pen's own target has been closed again, because that
    // target applies while a stroke is open. The owed stamp therefore lands in the line render.
    bool begun = beginOwnTarget();
    // A stroke that never moved still owes its one stamp.
    if (autoRotatePending_ && lastStampPoint_.x > -99999)
        stamp(lastStampPoint_, lastStampPoint_, lastStampPoint_, false);
    autoRotatePending_ = false;
    endOwnTarget(begun);
    continuousLine_ = false;
    endDraw();
}

// ---- batch mode --------------------------------------------------------------------------------

void KzPen::beginBatchMode() {
    batchMode_ = true;
    batchIndex_ = 0;
}

void KzPen::endBatchMode() {
    if (!batchMode_) return;
    // Draws the partly filled batch before the mode ends; an empty one costs nothing.
    flushBatch();
    batchMode_ = false;
}

// Hands out the next free slot, refreshed from the brush at that moment, so a later change of
// colour or size does not alter stamps already collected.
eng::Sprite* KzPen::nextBatchSprite() {
    // Slots 0 to 98 are used. When 99 stamps are waiting, the next request draws them and starts
    // over at slot 0.
    if (batchIndex_ >= kBatchCapacity - 1) flushBatch();
    eng::Sprite* s = batchSpriteAt(batchIndex_);
    // Falls back to the single brush without using up a slot, so the caller still gets a sprite.
    if (!s) return brush_;
    followBrush(batchIndex_++);
    s->setVisible(true);
    return s;
}

void KzPen::flushBatch() {
    if (batchIndex_ == 0) return;
    if (eng::Renderer* r = eng::Director::instance().getRenderer()) {
        // The batch node may be hidden when batch mode ends outside a drawing step, so it is shown
        // for this visit and then put back as it was.
        bool shown = brushBatch_->isVisible();
        brushBatch_->setVisible(true);
        // Visiting with the identity transform and full opacity leaves out the pen node's own
        // transform and hidden state.
        brushBatch_->visit(*r, eng::AffineTransform::identity(), 255);
        brushBatch_->setVisible(shown);
    }
    // Sprites are hidden for reuse, not removed. Without this, a batch of 10 after one of 99 would
    // draw 89 old stamps again.
    for (int i = 0; i < batchIndex_; ++i) batchSprites_[i]->setVisible(false);
    batchIndex_ = 0;
}

// ---- cloning -------------------------------------------------------------------------------------

KzPen* KzPen::clone() const {
    // The copy is built from the same picture file and then given size, colour and opacity. Draw
    // step, blend mode, palette, rotation settings and per-sprite looks start at their defaults.
    KzPen* p = KzPen::create(penImageFileName_);
    if (!p) return nullptr;
    p->setPenSize(getPenSize());
    p->setPenColor(getPenColor());
    p->setPenOpacity(getPenOpacity());
    return p;
}
