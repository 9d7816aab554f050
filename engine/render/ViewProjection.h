// The mapping from a world (design-point) rectangle to a pixel viewport, as one
// orthographic matrix for the shaders and as rectangle conversion for the scissor
// box. A render target is drawn upside down so that its texture's first row is the
// top of what was drawn, like a decoded picture. Pure arithmetic; no GL calls.
#pragma once

#include <cmath>

#include "engine/core/Geometry.h"

namespace eng {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // GL window coordinates (row 0 at the bottom)
    bool operator==(const PixelRect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

struct ViewProjection {
    Rect viewport;  // pixels, GL window coordinates
    Rect world;     // design points shown in the viewport
    bool flipY = false;

    bool valid() const { return world.size.width != 0 && world.size.height != 0; }

    // Column-major 4x4, as glUniformMatrix4fv expects.
    void matrix(float out[16]) const {
        for (int i = 0; i < 16; ++i) out[i] = 0;
        float sx = 2.0f / world.size.width, sy = 2.0f / world.size.height;
        float ySign = flipY ? -1.0f : 1.0f;
        out[0] = sx;
        out[5] = sy * ySign;
        out[10] = -1;
        out[12] = -world.origin.x * sx - 1.0f;
        out[13] = (-world.origin.y * sy - 1.0f) * ySign;
        out[15] = 1;
    }

    // Pixel position of a world point (fractional).
    Vec2 worldToPixel(const Vec2& p) const {
        float nx = (p.x - world.origin.x) / world.size.width;
        float ny = (p.y - world.origin.y) / world.size.height;
        if (flipY) ny = 1.0f - ny;
        return {viewport.origin.x + nx * viewport.size.width, viewport.origin.y + ny * viewport.size.height};
    }

    // Smallest whole-pixel box whose pixel centres the world rectangle covers.
    PixelRect worldToPixels(const Rect& r) const {
        Vec2 a = worldToPixel(r.origin), b = worldToPixel(Vec2(r.maxX(), r.maxY()));
        int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
        int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
        int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
        int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
};

}  // namespace eng
