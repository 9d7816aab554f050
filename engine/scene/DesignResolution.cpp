// Design-resolution arithmetic for the three fitting policies.
#include "engine/scene/DesignResolution.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

// Picks a scale per axis from the frame and design sizes, centres the scaled design area on the
// frame, and derives the visible part from that. The other methods only read the stored result,
// converting between pixels and points with the same scale and viewport origin.
DesignResolution DesignResolution::compute(const Size& framePixels, const Size& designSize, ResolutionPolicy policy) {
    DesignResolution r;
    r.framePixels = framePixels;
    r.designSize = designSize;
    r.policy = policy;
    if (framePixels.isEmpty()) {
        ENG_LOGW("Director", "design resolution: empty frame %.0f x %.0f", framePixels.width, framePixels.height);
        // The frame is repaired first because an empty design size then copies it; with both
        // empty, each becomes 1 x 1 and the divisions below stay defined.
        r.framePixels = designSize.isEmpty() ? Size(1, 1) : designSize;
    }
    if (designSize.isEmpty()) {
        ENG_LOGW("Director", "design resolution: empty design size %.0f x %.0f, using the frame", designSize.width,
                 designSize.height);
        r.designSize = r.framePixels;
    }
    const Size& f = r.framePixels;
    const Size& d = r.designSize;
    r.scaleX = f.width / d.width;
    r.scaleY = f.height / d.height;
    if (policy == ResolutionPolicy::NoBorder) r.scaleX = r.scaleY = std::max(r.scaleX, r.scaleY);
    if (policy == ResolutionPolicy::ShowAll) r.scaleX = r.scaleY = std::min(r.scaleX, r.scaleY);

    Size vp(d.width * r.scaleX, d.height * r.scaleY);
    // For a 1920 x 1080 frame and a 960 x 640 design, NoBorder scales by 2 and the viewport starts
    // at y = -100; ShowAll scales by 1.6875 and it starts at x = 150.
    r.viewport = Rect((f.width - vp.width) / 2, (f.height - vp.height) / 2, vp.width, vp.height);
    if (policy == ResolutionPolicy::NoBorder) {
        r.visibleSize = Size(f.width / r.scaleX, f.height / r.scaleY);
        // In that NoBorder case 960 x 540 points are visible, starting at (0, 50).
        r.visibleOrigin = Vec2((d.width - r.visibleSize.width) / 2, (d.height - r.visibleSize.height) / 2);
    } else {
        r.visibleSize = d;
        r.visibleOrigin = Vec2();
    }
    return r;
}

Rect DesignResolution::clippedViewport() const {
    return viewport.intersection(Rect(0, 0, framePixels.width, framePixels.height));
}

Rect DesignResolution::clippedWorldRect() const {
    Rect c = clippedViewport();
    return Rect((c.origin.x - viewport.origin.x) / scaleX, (c.origin.y - viewport.origin.y) / scaleY,
                c.size.width / scaleX, c.size.height / scaleY);
}

Vec2 DesignResolution::pixelsToPoints(const Vec2& px) const {
    // Window y runs down and design y runs up, hence the subtraction from the frame height. In the
    // same case, the window's top-left pixel (0, 0) maps to (0, 590).
    return Vec2((px.x - viewport.origin.x) / scaleX, (framePixels.height - px.y - viewport.origin.y) / scaleY);
}

Vec2 DesignResolution::pointsToPixels(const Vec2& p) const {
    return Vec2(p.x * scaleX + viewport.origin.x, framePixels.height - (p.y * scaleY + viewport.origin.y));
}

}  // namespace eng
