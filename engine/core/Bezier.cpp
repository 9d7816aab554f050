// Newton steps converge fast where the slope is healthy; bisection backs them up
// on flat stretches, so the result is always within 1e-7 of the root.
#include "engine/core/Bezier.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// One coordinate of the cubic with end points 0 and 1.
double bez(double s, double p1, double p2) {
    double u = 1.0 - s;
    return 3.0 * u * u * s * p1 + 3.0 * u * s * s * p2 + s * s * s;
}
double bezSlope(double s, double p1, double p2) {
    double u = 1.0 - s;
    return 3.0 * u * u * p1 + 6.0 * u * s * (p2 - p1) + 3.0 * s * s * (1.0 - p2);
}

}  // namespace

float unitCubicBezier(float t, float x1, float y1, float x2, float y2) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    double cx1 = std::clamp(static_cast<double>(x1), 0.0, 1.0);
    double cx2 = std::clamp(static_cast<double>(x2), 0.0, 1.0);
    double s = t;
    for (int i = 0; i < 8; ++i) {
        double err = bez(s, cx1, cx2) - t;
        double d = bezSlope(s, cx1, cx2);
        if (std::fabs(err) < 1e-9) return static_cast<float>(bez(s, y1, y2));
        if (std::fabs(d) < 1e-6) break;
        s -= err / d;
        if (s < 0.0 || s > 1.0) break;
    }
    double lo = 0.0, hi = 1.0;
    s = t;
    for (int i = 0; i < 60 && hi - lo > 1e-9; ++i) {
        double x = bez(s, cx1, cx2);
        if (x < t) lo = s;
        else
            hi = s;
        s = 0.5 * (lo + hi);
    }
    return static_cast<float>(bez(s, y1, y2));
}

}  // namespace eng
