// Key interpolation curves: linear, stepped, and Bezier golden values (computed
// independently by bisection to 1e-12).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/Bezier.h"
#include "engine/skeleton/Curve.h"

using eng::Curve;

namespace {

// Runs Curve::apply over a table of curves and inputs, one parameterised test for each row, and
// compares the result with the expected value. A new case needs only a new row in kCases. A
// separate test covers Bezier controls whose x lies outside 0 to 1.
struct CurveCase {
    const char* label;
    Curve curve;
    float t;
    float expected;
};

// Names the case in failure messages.
std::ostream& operator<<(std::ostream& os, const CurveCase& c) { return os << c.label; }

const CurveCase kCases[] = {
    {"linear start", Curve::linear(), 0.0f, 0.0f},
    {"linear middle", Curve::linear(), 0.3f, 0.3f},
    {"linear clamps above 1", Curve::linear(), 1.5f, 1.0f},
    {"stepped holds", Curve::stepped(), 0.999f, 0.0f},
    {"stepped reaches next key", Curve::stepped(), 1.0f, 1.0f},
    {"ease in-out quarter", Curve::bezier(0.25f, 0, 0.75f, 1), 0.25f, 0.18235613683528523f},
    {"ease in-out symmetric middle", Curve::bezier(0.25f, 0, 0.75f, 1), 0.5f, 0.5f},
    {"ease in middle", Curve::bezier(0.42f, 0, 1, 1), 0.5f, 0.31535681257253945f},
    {"ease out at 0.3", Curve::bezier(0, 0, 0.58f, 1), 0.3f, 0.4451859674713371f},
    {"overshooting y", Curve::bezier(0.5f, 1.5f, 0.5f, -0.5f), 0.5f, 0.5f},
    {"steep start", Curve::bezier(0.1f, 0.9f, 0.2f, 1.0f), 0.1f, 0.5852730721179636f},
    {"bezier ends", Curve::bezier(0.3f, 0.8f, 0.6f, 0.1f), 1.0f, 1.0f},
};

class CurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveTest, MatchesGoldenValue) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.apply(c.t), c.expected, 1e-5f) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Golden, CurveTest, ::testing::ValuesIn(kCases));

TEST(Curve, BezierControlXIsClampedToKeepTimeMonotonic) {
    // The controls (-1, 0) and (2, 1) become (0, 0) and (1, 1). With both x values inside 0 to 1
    // the curve cannot turn back in time, so an input has a single output.
    Curve c = Curve::bezier(-1, 0, 2, 1);
    EXPECT_FLOAT_EQ(c.cx1, 0);
    EXPECT_FLOAT_EQ(c.cx2, 1);
    // Starts below the curve's first value, so the sample at 0 passes too.
    float previous = -1;
    for (int i = 0; i <= 20; ++i) {
        float y = c.apply(i / 20.0f);
        EXPECT_GE(y, previous);
        previous = y;
    }
}

// The single-precision solver against the double-precision one (Newton and
// bisection to 1e-9) over control points that reach the flat and steep extremes:
// x controls 0 and 1 flatten x(s) at an end, far y controls make y steep there.
TEST(Curve, BezierIsWithinItsToleranceOfTheExactCurve) {
    const float xs[] = {0, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1};
    const float ys[] = {-1, -0.5f, 0, 0.3f, 1, 1.5f, 2};
    float worst = 0;
    for (float x1 : xs)
        for (float y1 : ys)
            for (float x2 : xs)
                for (float y2 : ys) {
                    const Curve c = Curve::bezier(x1, y1, x2, y2);
                    for (int i = 0; i <= 200; ++i) {
                        for (float t : {i / 200.0f, i / 200.0f + 0.0013f}) {
                            if (t > 1) continue;
                            const float error = std::fabs(c.apply(t) - eng::unitCubicBezier(t, x1, y1, x2, y2));
                            if (error > worst) worst = error;
                            ASSERT_LE(error, eng::kCurveTolerance)
                                << "curve " << x1 << ", " << y1 << ", " << x2 << ", " << y2 << " at t " << t;
                        }
                    }
                }
    EXPECT_GT(worst, 0.0f);  // single precision really differs: the comparison is not with itself
}

}  // namespace
