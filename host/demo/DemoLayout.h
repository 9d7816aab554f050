// Where the demo puts things on screens of different shapes: positions are given
// for the full 768 x 1363 design area and squeezed into the visible part, which is
// shorter on wide screens (a 3:4 tablet shows only 1024 points of height) and
// narrower on tall ones. Header only; pure arithmetic on the visible rectangle.
#pragma once

#include "engine/core/Geometry.h"

namespace eng::host {

struct DemoLayout {
    Rect visible;
    float s;  // visible height over the full design height (0.75 on a tablet)

    explicit DemoLayout(const Rect& v) : visible(v), s(v.size.height / 1363.0f) {}
    // `y` points above the bottom of a full-height screen.
    float up(float y) const { return visible.minY() + y * s; }
    // `y` points below the top of a full-height screen.
    float down(float y) const { return visible.maxY() - y * s; }
    // A fraction of the visible width from its left edge.
    float across(float fraction) const { return visible.minX() + visible.size.width * fraction; }
};

}  // namespace eng::host
