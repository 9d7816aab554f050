// A piece of a texture to show as a sprite: the rectangle in the texture (pixels,
// top-left origin), whether it is stored turned 90 degrees clockwise, and, for
// trimmed frames, the offset of the piece from the centre of the original picture
// and the original size. Depends on Texture2D; knows nothing of nodes.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Creatable.h"
#include "engine/render/Texture2D.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    // The rectangle is in the texture's pixels as the picture shows upright (for a
    // rotated frame the texture holds it as rect.height wide and rect.width high).
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false, const Vec2& offset = Vec2(),
                               const Size& originalSize = Size());
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

protected:
    ENG_CREATABLE
    SpriteFrame() = default;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace eng
