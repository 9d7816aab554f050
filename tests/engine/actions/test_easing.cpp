// Easing curves: end points, golden mid values, monotonic shapes, the cubic
// Bézier timing curve against points worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Easing.h"

namespace eng {
namespace {

// Calls the ease functions directly, without a node or an action, and compares them with
// precomputed numbers and with properties of their shape. One curve table feeds two suites:
// EasingCurve takes all of its rows, MonotonicCurve only those flagged as monotonic. The cubic
// Bézier function takes control points as well as the time, so it has its own table and suite. The
// elastic period and Bézier overshoot are covered by single tests.
struct CurveCase {
    const char* name;
    // Called with the time alone, which is why the elastic rows name the Default functions instead
    // of the ones that take a period.
    std::function<float(float)> f;
    // Comes before the quarter value in the row; swapping the two still compiles and shows up only
    // as a failing golden test.
    float atHalf;
    // Tells the in-out curves apart, since those rows all expect 0.5 at half time: quadInOut gives
    // 0.125 here, cubicInOut 0.0625.
    float atQuarter;
    bool monotonic;  // rises steadily within 0..1 (no overshoot, no bounce)
};

// Mid values worked out from the formulas: e.g. sine in at 0.5 is 1 - cos(pi/4);
// bounce out at 0.5 falls on its second arc, 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75.
const CurveCase kCurves[] = {
    {"linear", ease::linear, 0.5f, 0.25f, true},
    {"sineIn", ease::sineIn, 0.2928932f, 0.0761205f, true},
    {"sineOut", ease::sineOut, 0.7071068f, 0.3826834f, true},
    {"sineInOut", ease::sineInOut, 0.5f, 0.1464466f, true},
    {"quadIn", ease::quadIn, 0.25f, 0.0625f, true},
    {"quadOut", ease::quadOut, 0.75f, 0.4375f, true},
    {"quadInOut", ease::quadInOut, 0.5f, 0.125f, true},
    {"cubicIn", ease::cubicIn, 0.125f, 0.015625f, true},
    {"cubicOut", ease::cubicOut, 0.875f, 0.578125f, true},
    {"cubicInOut", ease::cubicInOut, 0.5f, 0.0625f, true},
    {"quartIn", ease::quartIn, 0.0625f, 0.00390625f, true},
    {"quartOut", ease::quartOut, 0.9375f, 0.68359375f, true},
    {"quartInOut", ease::quartInOut, 0.5f, 0.03125f, true},
    {"quintIn", ease::quintIn, 0.03125f, 0.0009765625f, true},
    {"quintOut", ease::quintOut, 0.96875f, 0.7626953f, true},
    {"quintInOut", ease::quintInOut, 0.5f, 0.015625f, true},
    {"expoIn", ease::expoIn, 0.03125f, 0.0055243f, true},
    {"expoOut", ease::expoOut, 0.96875f, 0.8232233f, true},
    {"expoInOut", ease::expoInOut, 0.5f, 0.015625f, true},
    {"circIn", ease::circIn, 0.1339746f, 0.0317542f, true},
    {"circOut", ease::circOut, 0.8660254f, 0.6614378f, true},
    {"circInOut", ease::circInOut, 0.5f, 0.0669873f, true},
    {"elasticIn", ease::elasticInDefault, -0.015625f, -0.0055243f, false},
    {"elasticOut", ease::elasticOutDefault, 1.015625f, 0.9116117f, false},
    {"elasticInOut", ease::elasticInOutDefault, 0.5f, -0.0078125f, false},
    {"backIn", ease::backIn, -0.0876975f, -0.0641365f, false},
    {"backOut", ease::backOut, 1.0876975f, 0.8174097f, false},
    {"backInOut", ease::backInOut, 0.5f, -0.0996818f, false},
    {"bounceIn", ease::bounceIn, 0.234375f, 0.0273438f, false},
    {"bounceOut", ease::bounceOut, 0.765625f, 0.4726563f, false},
    {"bounceInOut", ease::bounceInOut, 0.5f, 0.1171875f, false},
};

class EasingCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurve, StartsAtZeroAndEndsAtOne) {
    const CurveCase& c = GetParam();
    // An absolute tolerance, because EXPECT_FLOAT_EQ scales with the operands and near zero would
    // reject even a residue of 1e-8.
    EXPECT_NEAR(c.f(0.0f), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.f(1.0f), 1.0f);
}

TEST_P(EasingCurve, GoldenValues) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.f(0.5f), c.atHalf, 2e-6f);
    // The quarter of an in-out curve is often half the in curve at 0.5: bounceInOut gives 0.234375
    // / 2 = 0.1171875. backInOut does not follow this, expecting -0.0996818 where half of backIn
    // would be about -0.0438.
    EXPECT_NEAR(c.f(0.25f), c.atQuarter, 2e-6f);
}

// A suite of its own because a TEST_P runs for each row its fixture is given; under EasingCurve
// this test would also get the elastic, back and bounce rows and fail.
class MonotonicCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(MonotonicCurve, NeverStepsBackOrLeavesTheRange) {
    const CurveCase& c = GetParam();
    float prev = c.f(0.0f);
    for (int i = 1; i <= 1000; ++i) {
        float v = c.f(i / 1000.0f);
        // The small slack absorbs float rounding between neighbouring samples. ASSERT stops at the
        // first bad sample instead of reporting up to a thousand.
        ASSERT_GE(v, prev - 1e-6f) << c.name << " at " << i / 1000.0f;
        ASSERT_GE(v, -1e-6f);
        ASSERT_LE(v, 1.0f + 1e-6f);
        prev = v;
    }
}

TEST_P(EasingCurve, NoJumpBetweenNeighbouringSamples) {
    // Catches in-out halves that do not meet and ends that snap.
    const CurveCase& c = GetParam();
    for (int i = 1; i <= 1000; ++i) {
        float a = c.f((i - 1) / 1000.0f), b = c.f(i / 1000.0f);
        // The limit is tied to the step of 0.001. circOut is steepest at its start, where the
        // first step already rises by sqrt(1 - 0.999^2), about 0.0447. With 500 steps it would be
        // about 0.063 and a correct curve would fail.
        ASSERT_LT(std::fabs(b - a), 0.05f) << c.name << " at " << i / 1000.0f;
    }
}

std::string caseName(const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; }

std::vector<CurveCase> monotonicCurves() {
    std::vector<CurveCase> out;
    for (const auto& c : kCurves) {
        if (c.monotonic) out.push_back(c);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(All, EasingCurve, ::testing::ValuesIn(kCurves), caseName);
INSTANTIATE_TEST_SUITE_P(Steady, MonotonicCurve, ::testing::ValuesIn(monotonicCurves()), caseName);

TEST(Elastic, PeriodChangesTheWobbleAndBadPeriodsFallBackToTheDefault) {
    // Period 0.6 at t = 0.5: -2^-5 * sin((-0.5 - 0.15) * 2pi / 0.6) = -0.03125 * sin(-6.8068).
    EXPECT_NEAR(ease::elasticIn(0.5f, 0.6f), -0.03125f * std::sin(-0.65f * 2.0f * 3.14159265f / 0.6f), 1e-6f);
    // The period flips the sign here: 0.6 gives +0.015625, while the table expects -0.015625 from
    // the default curve.
    EXPECT_NE(ease::elasticIn(0.5f, 0.6f), ease::elasticIn(0.5f));
    // A period of zero would otherwise end up as a divisor, as in the formula above.
    EXPECT_FLOAT_EQ(ease::elasticIn(0.7f, 0.0f), ease::elasticIn(0.7f));
    EXPECT_FLOAT_EQ(ease::elasticOut(0.7f, -1.0f), ease::elasticOut(0.7f));
}

struct BezierCase {
    const char* name;
    float x1, y1, x2, y2;
    // The time is the curve's x, not its parameter s, so s has to be found from x before y can be
    // given. For ease_s_half, x(0.5) = 0.375 * 0.25 + 0.375 * 0.25 + 0.125 = 0.3125, and y(0.5) =
    // 0.0375 + 0.375 + 0.125 = 0.5375.
    float t, expected;
};

// Points from the curve's own parameter s: x(s) = 3(1-s)^2 s x1 + 3(1-s) s^2 x2 + s^3,
// the same for y; the easing at x(s) must be y(s).
const BezierCase kBezier[] = {
    {"ease_s_half", 0.25f, 0.1f, 0.25f, 1.0f, 0.3125f, 0.5375f},
    {"ease_s_quarter", 0.25f, 0.1f, 0.25f, 1.0f, 0.15625f, 0.1984375f},
    {"straight_line", 1.0f / 3, 1.0f / 3, 2.0f / 3, 2.0f / 3, 0.37f, 0.37f},
    {"flat_start_slope", 0.0f, 1.0f, 1.0f, 0.0f, 0.028f, 0.244f},
    {"flat_start_mid", 0.0f, 1.0f, 1.0f, 0.0f, 0.5f, 0.5f},
    {"overshooting_y", 0.5f, -1.0f, 0.5f, 2.0f, 0.5f, 0.5f},
    {"x_out_of_range_clamped", -1.0f, 0.0f, 2.0f, 1.0f, 0.5f, 0.5f},
    {"before_start", 0.25f, 0.1f, 0.25f, 1.0f, -0.5f, 0.0f},
    {"after_end", 0.25f, 0.1f, 0.25f, 1.0f, 1.5f, 1.0f},
};

class CubicBezierEasing : public ::testing::TestWithParam<BezierCase> {};

TEST_P(CubicBezierEasing, MatchesHandComputedPoints) {
    const BezierCase& c = GetParam();
    EXPECT_NEAR(ease::cubicBezier(c.t, c.x1, c.y1, c.x2, c.y2), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Points, CubicBezierEasing, ::testing::ValuesIn(kBezier),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CubicBezier, OvershootingControlValuesLeaveTheUnitRange) {
    // y controls outside 0..1 give a curve that dips below 0 and rises above 1.
    EXPECT_LT(ease::cubicBezier(0.1f, 0.3f, -0.8f, 0.7f, 1.8f), 0.0f);
    // The control points mirror each other about (0.5, 0.5), so this value is 1 minus the one at
    // 0.1: roughly -0.15 there and 1.15 here.
    EXPECT_GT(ease::cubicBezier(0.9f, 0.3f, -0.8f, 0.7f, 1.8f), 1.0f);
}

}  // namespace
}  // namespace eng
