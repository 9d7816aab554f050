// Interpolation helpers shared by the property actions. Progress 1 returns the end
// value exactly, so a finished action leaves no float residue on the node.
// Header-only value maths; must never touch nodes.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace eng {
namespace actmath {

inline float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
inline Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Rounds to the nearest channel value and clamps to 0..255 (eased progress may overshoot).
inline uint8_t toChannel(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<uint8_t>(std::lround(v));
}
inline uint8_t lerpChannel(float a, float b, float t) { return toChannel(lerp(a, b, t)); }

inline Color3B lerp(const Color3B& a, const Color3B& b, float t) {
    return {lerpChannel(a.r, b.r, t), lerpChannel(a.g, b.g, t), lerpChannel(a.b, b.b, t)};
}

}  // namespace actmath
}  // namespace eng
