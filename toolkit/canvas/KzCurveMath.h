// Curve geometry for the pens and the canvas: points on cubic Bézier curves, the
// control points that bend a polyline into a smooth curve through its points, the
// segments of that curve, and the key points that thin a finger's stroke down to
// its corners. Pure arithmetic on eng::Vec2; depends on engine/core/Geometry.h and
// KzUtils' angle helpers only. Never draws, never allocates GL objects.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace kzcurve {

// The point at t (0..1) of the cubic Bézier p0, c1, c2, p1.
eng::Vec2 cubicPoint(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p1, float t);

// The two control points of a cubic through p0 and p1 that follow the quadratic
// with control point c exactly (degree elevation).
void quadraticToCubic(const eng::Vec2& p0, const eng::Vec2& c, const eng::Vec2& p1, eng::Vec2& c1, eng::Vec2& c2);

// The smoothing factor at a point derived from its turn angle (0..180 degrees
// between the directions to its two neighbours): 0 up to 15, 1/3 from 135, linear
// in between. Sharp turns stay sharp; nearly straight runs get the full bend.
float tensionForTurn(float turnDegrees);

// The control point before (`in`) and after (`out`) point `at`, whose neighbours are
// `prev` and `next`. A tension of 0 asks for the angle-derived tension.
void controlPoints(const eng::Vec2& prev, const eng::Vec2& at, const eng::Vec2& next, float tension, eng::Vec2& in,
                   eng::Vec2& out);

// One piece of a smooth curve: a cubic (c1, c2) or, when `quadratic`, a quadratic
// whose control point is c1.
struct Segment {
    eng::Vec2 p0, c1, c2, p1;
    bool quadratic = false;
};

// The pieces of the smooth curve through `points` (at least three). A list whose
// first point equals its last is treated as a closed loop.
std::vector<Segment> smoothSegments(const std::vector<eng::Vec2>& points, float tension);

// The points of a finger stroke worth keeping for a smooth redraw: the first, the
// sharpest corner of every run after which the direction has turned by more than
// 5 degrees over more than 10 points, and the last.
std::vector<eng::Vec2> computeBezierCurveKeyPoint(const std::vector<eng::Vec2>& points);

}  // namespace kzcurve
