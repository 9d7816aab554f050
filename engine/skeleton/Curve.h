// How a key moves towards the next one: linear, stepped (hold) or a cubic Bezier
// from (0,0) to (1,1) whose x is the time fraction and y the value fraction.
// Pure maths, no dependencies; must never allocate.
#pragma once

namespace eng {

struct Curve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve linear() { return {}; }
    static Curve stepped() { Curve c; c.kind = Kind::Stepped; return c; }
    // Control x values are clamped into 0..1 so that x(s) stays monotonic.
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    // Value fraction for a time fraction t in 0..1.
    float apply(float t) const;
};

}  // namespace eng
