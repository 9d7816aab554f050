// How a key moves towards the next one: linear, stepped (hold) or a cubic Bezier
// from (0,0) to (1,1) whose x is the time fraction and y the value fraction.
// A Bezier is solved in single precision from a table of its x made with the key,
// to within kCurveTolerance of the exact value fraction: a thousandth of a point
// on a 100-point move, far below a pixel. Pure maths, no dependencies; must never
// allocate.
#pragma once

namespace eng {

// Largest difference between Curve::apply and the exact value fraction for
// control points with x in 0..1 and y in -1..2.
constexpr float kCurveTolerance = 1e-5f;

struct Curve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve linear() { return {}; }
    static Curve stepped() {
        Curve c;
        c.kind = Kind::Stepped;
        return c;
    }
    // Control x values are clamped into 0..1 so that x(s) stays monotonic.
    static Curve bezier(float cx1, float cy1, float cx2, float cy2);

    // Value fraction for a time fraction t in 0..1.
    float apply(float t) const;

    // x(s) at s = i / kSamples, for the first guess of the solver.
    static constexpr int kSamples = 16;

private:
    float solveBezier(float t) const;

    // x(s) = ((ax s + bx) s + gx) s, and y(s) likewise.
    float ax_ = 0, bx_ = 0, gx_ = 0, ay_ = 0, by_ = 0, gy_ = 0;
    float xAt_[kSamples + 1] = {};
};

}  // namespace eng
