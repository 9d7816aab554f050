// SpriteFrame: a checked texture rectangle.
#include "engine/scene/SpriteFrame.h"

#include "engine/core/Log.h"

namespace eng {

// Describes a texture rectangle that init checks before it stores anything, so a refused call
// leaves the fields as they were.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) {
        ENG_LOGW("SpriteFrame", "no texture");
        return false;
    }
    // Zero width or height is accepted; only negative sizes are refused.
    if (rect.size.width < 0 || rect.size.height < 0) {
        ENG_LOGW("SpriteFrame", "negative rectangle %.0f x %.0f", rect.size.width, rect.size.height);
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // An empty original size means untrimmed: a 30 x 20 rectangle with Size() gets 30 x 20.
    originalSize_ = originalSize.isEmpty() ? rect.size : originalSize;
    return true;
}

}  // namespace eng
