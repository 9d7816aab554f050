// Curve geometry: Bézier points, smoothing control points and stroke key points.
#include "toolkit/canvas/KzCurveMath.h"

#include <cmath>

namespace kzcurve {
namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

// Direction of v in degrees, 0..360 counter-clockwise from +x.
float direction(const eng::Vec2& v) {
    float d = std::atan2(v.y, v.x) * kDegreesPerRadian;
    return d < 0 ? d + 360 : d;
}

// The smaller difference of two directions, 0..180.
float directionDifference(float a, float b) {
    float d = std::fabs(a - b);
    return d > 180 ? 360 - d : d;
}

// Angle at `at` between the directions to `prev` and `next`, 0..180; a point that
// sits on a neighbour has no direction there and counts as straight.
float turnAngle(const eng::Vec2& prev, const eng::Vec2& at, const eng::Vec2& next) {
    eng::Vec2 a = prev - at, b = next - at;
    if (a.lengthSquared() == 0 || b.lengthSquared() == 0) return 180;
    return directionDifference(direction(a), direction(b));
}

}  // namespace

eng::Vec2 cubicPoint(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p1, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t);
}

void quadraticToCubic(const eng::Vec2& p0, const eng::Vec2& c, const eng::Vec2& p1, eng::Vec2& c1, eng::Vec2& c2) {
    c1 = p0 + (c - p0) * (2.0f / 3.0f);
    c2 = c1 + (p1 - p0) * (1.0f / 3.0f);
}

float tensionForTurn(float turnDegrees) {
    if (turnDegrees <= 15) return 0;
    if (turnDegrees >= 135) return 1.0f / 3.0f;
    return (turnDegrees - 15) / 90.0f / 3.0f;
}

void controlPoints(const eng::Vec2& prev, const eng::Vec2& at, const eng::Vec2& next, float tension, eng::Vec2& in,
                   eng::Vec2& out) {
    if (tension == 0) tension = tensionForTurn(turnAngle(prev, at, next));
    float l1 = prev.distance(at), l2 = at.distance(next);
    float u = l1 + l2 > 0 ? tension * l1 / (l1 + l2) : 0;
    eng::Vec2 span = prev - next;
    in = at + span * u;
    out = at - span * (tension - u);
}

std::vector<Segment> smoothSegments(const std::vector<eng::Vec2>& points, float tension) {
    std::vector<Segment> out;
    size_t n = points.size();
    if (n < 3) return out;
    std::vector<eng::Vec2> in(n), after(n);
    if (points.front() == points.back()) {
        // A loop: every distinct point has both neighbours, the one before the first
        // being the second-to-last.
        size_t m = n - 1;
        for (size_t k = 0; k < m; ++k)
            controlPoints(points[(k + m - 1) % m], points[k], points[(k + 1) % m], tension, in[k], after[k]);
        in[m] = in[0];
        after[m] = after[0];
        for (size_t k = 0; k + 1 < n; ++k) out.push_back({points[k], after[k], in[k + 1], points[k + 1], false});
        return out;
    }
    for (size_t i = 1; i + 1 < n; ++i) controlPoints(points[i - 1], points[i], points[i + 1], tension, in[i], after[i]);
    out.push_back({points[0], in[1], in[1], points[1], true});
    for (size_t i = 1; i + 2 < n; ++i) out.push_back({points[i], after[i], in[i + 1], points[i + 1], false});
    out.push_back({points[n - 2], after[n - 2], after[n - 2], points[n - 1], true});
    return out;
}

std::vector<eng::Vec2> computeBezierCurveKeyPoint(const std::vector<eng::Vec2>& points) {
    size_t n = points.size();
    if (n < 3) return points;
    std::vector<eng::Vec2> keys{points[0]};
    size_t lastKey = 0;
    size_t firstMeasured = 0;  // 0: no reference direction yet
    float reference = 0, travelled = 0;
    for (size_t i = 1; i < n; ++i) {
        travelled += points[i].distance(points[i - 1]);
        eng::Vec2 v = points[i] - points[lastKey];
        if (v.lengthSquared() == 0) continue;
        float dir = direction(v);
        if (firstMeasured == 0) {
            firstMeasured = i;
            reference = dir;
            continue;
        }
        if (directionDifference(dir, reference) <= 5 || travelled <= 10 || i < firstMeasured + 2) continue;
        // The corner is the point whose neighbours make the smallest angle with it.
        size_t best = 0;
        float bestAngle = 1000;
        for (size_t j = firstMeasured; j + 2 <= i; ++j) {
            if (j == 0 || j + 1 >= n) continue;
            float a = turnAngle(points[j - 1], points[j], points[j + 1]);
            if (a < bestAngle) {
                bestAngle = a;
                best = j;
            }
        }
        if (best == 0) continue;
        keys.push_back(points[best]);
        lastKey = best;
        travelled = 0;
        // Measuring restarts at the current point, seen from the new key point.
        eng::Vec2 w = points[i] - points[lastKey];
        firstMeasured = w.lengthSquared() > 0 ? i : 0;
        reference = w.lengthSquared() > 0 ? direction(w) : 0;
    }
    if (keys.back() != points[n - 1]) keys.push_back(points[n - 1]);
    return keys;
}

}  // namespace kzcurve
