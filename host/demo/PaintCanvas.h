// A sheet the finger paints on: a render texture filled with paper colour and a
// round brush (pen/solid_brush.png) stamped along each stroke, closely enough that
// a fast finger still leaves a line. Each stroke takes the next crayon colour.
// Depends on RenderTexture and Sprite; draws into its texture only from touch
// reports, never during the frame's own drawing.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/RenderTexture.h"

namespace eng::host {

class PaintCanvas : public Node {
public:
    static PaintCanvas* create(const Size& size);
    bool initWithSize(const Size& size);

    // Points in the canvas's own space.
    void beginStroke(const Vec2& at);
    void continueStroke(const Vec2& to);
    void clearSheet();
    bool contains(const Vec2& worldPoint) const;
    RenderTexture* sheet() const { return sheet_; }
    Color3B currentColor() const;

protected:
    ENG_CREATABLE
    PaintCanvas() = default;

private:
    void stamp(const Vec2& from, const Vec2& to);

    RenderTexture* sheet_ = nullptr;  // a child
    RefPtr<Sprite> brush_;
    Vec2 last_;
    int stroke_ = -1;
};

}  // namespace eng::host
