// Timeline curves: linear, stepped, or a unit cubic Bézier. The Bézier is solved
// per frame for every keyed bone, so it is kept cheap: the segment of the x table
// that holds t gives a first guess good to a few thousandths, and bracketed Newton
// steps in float take it the rest of the way (each step at least squares the
// error where the slope is healthy; where x flattens out, y barely moves either).
#include "engine/skeleton/Curve.h"

#include <cmath>

namespace eng {

namespace {

// Builds curves with bounded control x values and turns a key's time fraction into a value
// fraction according to its kind.
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Below this the solved x is exact to float rounding; more steps gain nothing.
constexpr float kSolvedX = 1e-7f;
constexpr int kNewtonSteps = 4;

}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
    Curve c;
    c.kind = Kind::Bezier;
    c.cx1 = clamp01(cx1);
    c.cy1 = cy1;
    c.cx2 = clamp01(cx2);
    c.cy2 = cy2;
    c.gx_ = 3 * c.cx1;
    c.bx_ = 3 * (c.cx2 - c.cx1) - c.gx_;
    c.ax_ = 1 - c.gx_ - c.bx_;
    c.gy_ = 3 * c.cy1;
    c.by_ = 3 * (c.cy2 - c.cy1) - c.gy_;
    c.ay_ = 1 - c.gy_ - c.by_;
    for (int i = 0; i <= kSamples; ++i) {
        const float s = static_cast<float>(i) / kSamples;
        c.xAt_[i] = ((c.ax_ * s + c.bx_) * s + c.gx_) * s;
    }
    c.xAt_[kSamples] = 1;
    return c;
}

float Curve::solveBezier(float t) const {
    int i = 0;
    while (i < kSamples - 1 && xAt_[i + 1] <= t) ++i;
    float lo = static_cast<float>(i) / kSamples, hi = static_cast<float>(i + 1) / kSamples;
    const float span = xAt_[i + 1] - xAt_[i];
    float s = span > 0 ? lo + (t - xAt_[i]) / span * (hi - lo) : lo;
    for (int step = 0; step < kNewtonSteps; ++step) {
        const float err = ((ax_ * s + bx_) * s + gx_) * s - t;
        if (std::fabs(err) < kSolvedX) break;
        // x grows with s, so the root stays bracketed by [lo, hi].
        if (err > 0) hi = s;
        else
            lo = s;
        const float slope = (3 * ax_ * s + 2 * bx_) * s + gx_;
        float next = slope > 0 ? s - err / slope : lo;
        if (!(next > lo && next < hi)) next = 0.5f * (lo + hi);
        s = next;
    }
    return ((ay_ * s + by_) * s + gy_) * s;
}

float Curve::apply(float t) const {
    t = clamp01(t);
    switch (kind) {
        case Kind::Linear: return t;
        case Kind::Stepped: return t >= 1 ? 1.0f : 0.0f;
        case Kind::Bezier: break;
    }
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return solveBezier(t);
}

}  // namespace eng
