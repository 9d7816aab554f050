// Fitting the design area (in points) onto a screen (in pixels): the scale on each
// axis, the viewport and the part of the design area that is visible, for the
// no-border, show-all and exact-fit policies. Pure arithmetic; knows nothing of GL
// or of the director, so it can be checked on its own.
#pragma once

#include "engine/core/Geometry.h"

namespace eng {

enum class ResolutionPolicy {
    NoBorder,  // uniform scale that covers the screen; the overflow is cut off
    ShowAll,   // uniform scale that fits inside the screen; bars on one axis
    ExactFit,  // each axis scaled on its own; the picture is stretched
};

struct DesignResolution {
    Size framePixels;
    Size designSize;
    ResolutionPolicy policy = ResolutionPolicy::NoBorder;
    float scaleX = 1, scaleY = 1;
    Rect viewport;       // pixels, bottom-left origin; may reach outside the frame
    Size visibleSize;    // design points shown on screen
    Vec2 visibleOrigin;  // design point at the bottom-left of the screen

    // Falls back to design = frame (with a log line) when either size is empty.
    static DesignResolution compute(const Size& framePixels, const Size& designSize, ResolutionPolicy policy);

    // The part of the viewport inside the frame, and the design rectangle it shows.
    Rect clippedViewport() const;
    Rect clippedWorldRect() const;

    // Window pixels (top-left origin) to design points, and back.
    Vec2 pixelsToPoints(const Vec2& windowPixelsTopLeft) const;
    Vec2 pointsToPixels(const Vec2& worldPoint) const;
};

}  // namespace eng
