// The timing curve shared by easing and skeleton timelines: a cubic Bézier from
// (0,0) to (1,1) with control points (x1,y1) and (x2,y2). Given a time t in 0..1
// it finds where the curve's x reaches t and returns the curve's y there.
// Pure maths; no dependencies.
#pragma once

namespace eng {

// x1 and x2 are clamped to 0..1 so that x is monotonic and the answer unique.
float unitCubicBezier(float t, float x1, float y1, float x2, float y2);

}  // namespace eng
