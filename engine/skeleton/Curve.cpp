// Timeline curves: linear, stepped, or the shared unit cubic Bézier.
#include "engine/skeleton/Curve.h"

#include "engine/core/Bezier.h"

#include <cmath>

namespace eng {

namespace {

// Builds curves with bounded control x values and turns a key's time fraction into a value
// fraction according to its kind.
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve c;
    c.kind = Kind::Bezier;
    c.cx1 = clamp01(cx1);
    c.cy1 = cy1;
    c.cx2 = clamp01(cx2);
    c.cy2 = cy2;
    return c;
}

float Curve::apply(float t) const {
    t = clamp01(t);
    switch (kind) {
    case Kind::Linear: return t;
    // Holds the start value until the end: t 0.99 gives 0, t 1 gives 1.
    case Kind::Stepped: return t >= 1 ? 1.0f : 0.0f;
    case Kind::Bezier: break;
    }
    return unitCubicBezier(t, cx1, cy1, cx2, cy2);
}

}  // namespace eng
