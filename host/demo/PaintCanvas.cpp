// Painting strokes into a render texture.
#include "host/demo/PaintCanvas.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng::host {
namespace {

// Keeps a sheet that strokes are stamped onto and that holds its picture between frames. A stroke
// begins by advancing the crayon and dabbing once, and each later point is joined to the previous
// one through last_, so beginStroke must come before continueStroke. Both draw through stamp,
// which renders the brush into the sheet's texture.
const Color3B kCrayons[] = {{235, 64, 84}, {255, 160, 40}, {250, 210, 40},
                            {80, 190, 90}, {60, 140, 230}, {160, 90, 210}};
constexpr int kCrayonCount = sizeof(kCrayons) / sizeof(kCrayons[0]);
constexpr float kStampSpacing = 4;
constexpr float kBrushScale = 1.1f;

}  // namespace

PaintCanvas* PaintCanvas::create(const Size& size) {
    return createWith<PaintCanvas>([&](PaintCanvas* c) { return c->initWithSize(size); });
}

bool PaintCanvas::initWithSize(const Size& size) {
    sheet_ = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!sheet_) return false;
    // A render texture is placed by its centre.
    sheet_->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(sheet_);
    setContentSize(size);
    // The brush is held by reference and not added as a child, so it shows only where stamp draws
    // it into the sheet.
    brush_ = Sprite::create("pen/solid_brush.png");
    if (!brush_) ENG_LOGW("Demo", "no brush picture; the canvas stays blank");
    else
        brush_->setScale(kBrushScale);
    clearSheet();
    return true;
}

void PaintCanvas::clearSheet() { sheet_->clear(1.0f, 250 / 255.f, 235 / 255.f, 1.0f); }

// Before the first stroke stroke_ is -1, which a bare remainder would turn into a negative index,
// so it counts as 0. After six strokes the colours wrap: stroke_ 7 gives crayon 1.
Color3B PaintCanvas::currentColor() const { return kCrayons[(stroke_ < 0 ? 0 : stroke_) % kCrayonCount]; }

bool PaintCanvas::contains(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(p);
}

void PaintCanvas::beginStroke(const Vec2& at) {
    ++stroke_;
    last_ = at;
    stamp(at, at);
}

void PaintCanvas::continueStroke(const Vec2& to) {
    stamp(last_, to);
    last_ = to;
}

void PaintCanvas::stamp(const Vec2& from, const Vec2& to) {
    if (!brush_) return;
    brush_->setColor(currentColor());
    // At least one step keeps the division below from being by zero when both points coincide. A
    // 10-unit move gives ceil(2.5) = 3 steps, so four dabs including both ends.
    int steps = std::max(1, static_cast<int>(std::ceil(from.distance(to) / kStampSpacing)));
    sheet_->begin();
    for (int i = 0; i <= steps; ++i) {
        brush_->setPosition(from.lerp(to, static_cast<float>(i) / steps));
        sheet_->visitNode(brush_.get());
    }
    sheet_->end();
}

}  // namespace eng::host
