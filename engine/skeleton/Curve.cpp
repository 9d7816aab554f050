// Bezier easing: solve x(s) = t for the curve parameter s (Newton steps guarded by
// bisection, since x is monotonic on 0..1), then return y(s).
#include "engine/skeleton/Curve.h"

#include <cmath>

namespace eng {

namespace {

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// One coordinate of the cubic with end points 0 and 1.
float cubic(float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

float cubicSlope(float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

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
    case Kind::Stepped: return t >= 1 ? 1.0f : 0.0f;
    case Kind::Bezier: break;
    }
    float lo = 0, hi = 1, s = t;
    for (int i = 0; i < 32; ++i) {
        float x = cubic(cx1, cx2, s) - t;
        if (std::fabs(x) < 1e-6f) break;
        if (x > 0) hi = s; else lo = s;
        float slope = cubicSlope(cx1, cx2, s);
        float next = slope > 1e-6f ? s - x / slope : -1.0f;
        s = (next > lo && next < hi) ? next : (lo + hi) * 0.5f;
    }
    return cubic(cy1, cy2, s);
}

}  // namespace eng
