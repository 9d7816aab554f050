// Curve geometry without GL: Bézier points and degree elevation, the turn-angle
// tension, control points, the pieces of open and closed smooth curves, and the key
// points kept from a finger stroke.
#include <gtest/gtest.h>

#include "tests/toolkit/canvas/CaseName.h"

#include "toolkit/canvas/KzCurveMath.h"

namespace canvastest {
namespace {

using canvastest::operator<<;
using eng::Vec2;

::testing::AssertionResult near(const Vec2& got, const Vec2& want, float eps = 1e-3f) {
    if (got.fuzzyEquals(want, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") instead of (" << want.x << ", "
                                         << want.y << ")";
}

TEST(KzCurveMath, CubicPointsAndTheElevatedQuadratic) {
    Vec2 p0(0, 0), c1(0, 100), c2(100, 100), p1(100, 0);
    EXPECT_TRUE(near(kzcurve::cubicPoint(p0, c1, c2, p1, 0), p0));
    EXPECT_TRUE(near(kzcurve::cubicPoint(p0, c1, c2, p1, 1), p1));
    EXPECT_TRUE(near(kzcurve::cubicPoint(p0, c1, c2, p1, 0.5f), Vec2(50, 75)));
    // The elevated cubic follows the quadratic (1-t)^2 p0 + 2t(1-t) c + t^2 p1.
    Vec2 c(50, 100), e1, e2;
    kzcurve::quadraticToCubic(p0, c, p1, e1, e2);
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
        Vec2 q = p0 * ((1 - t) * (1 - t)) + c * (2 * t * (1 - t)) + p1 * (t * t);
        EXPECT_TRUE(near(kzcurve::cubicPoint(p0, e1, e2, p1, t), q)) << "t=" << t;
    }
}

TEST(KzCurveMath, TensionFollowsTheTurnAngle) {
    struct Case {
        float degrees, tension;
    };
    for (Case c :
         {Case{0, 0}, Case{15, 0}, Case{60, 0.5f / 3}, Case{105, 1.0f / 3}, Case{135, 1.0f / 3}, Case{180, 1.0f / 3}})
        EXPECT_NEAR(kzcurve::tensionForTurn(c.degrees), c.tension, 1e-5) << c.degrees << " degrees";
}

TEST(KzCurveMath, ControlPointsLieOnTheTangentSplitByTheNeighbourDistances) {
    Vec2 in, out;
    // A right-angled corner: derived tension (90 - 15) / 90 / 3, split half and half.
    kzcurve::controlPoints(Vec2(100, 100), Vec2(300, 100), Vec2(300, 300), 0, in, out);
    float t = 75.0f / 270.0f;
    EXPECT_TRUE(near(in, Vec2(300 - 100 * t, 100 - 100 * t)));
    EXPECT_TRUE(near(out, Vec2(300 + 100 * t, 100 + 100 * t)));
    // A given tension, with the near neighbour getting the shorter arm.
    kzcurve::controlPoints(Vec2(0, 0), Vec2(10, 0), Vec2(40, 0), 0.5f, in, out);
    EXPECT_TRUE(near(in, Vec2(10 - 0.125f * 40, 0)));
    EXPECT_TRUE(near(out, Vec2(10 + 0.375f * 40, 0)));
    // A sharp reversal keeps the corner: no arms at all.
    kzcurve::controlPoints(Vec2(0, 0), Vec2(100, 0), Vec2(0, 1), 0, in, out);
    EXPECT_TRUE(near(in, Vec2(100, 0)));
    EXPECT_TRUE(near(out, Vec2(100, 0)));
}

TEST(KzCurveMath, OpenCurveIsQuadraticAtBothEndsAndCubicBetween) {
    std::vector<Vec2> pts{{0, 0}, {100, 50}, {200, 0}, {300, 50}};
    auto segs = kzcurve::smoothSegments(pts, 0.3f);
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_TRUE(segs.front().quadratic);
    EXPECT_FALSE(segs[1].quadratic);
    EXPECT_TRUE(segs.back().quadratic);
    for (size_t i = 0; i < segs.size(); ++i) {
        EXPECT_EQ(segs[i].p0, pts[i]);
        EXPECT_EQ(segs[i].p1, pts[i + 1]);
    }
    // Smooth joins: the arms on either side of an inner point are collinear with it.
    Vec2 a = segs[0].c1 - pts[1], b = segs[1].c1 - pts[1];
    EXPECT_NEAR(a.cross(b), 0, 1e-2);
    EXPECT_LT(a.dot(b), 0);
    EXPECT_TRUE(kzcurve::smoothSegments({{0, 0}, {1, 1}}, 0).empty());
}

TEST(KzCurveMath, ClosedCurveJoinsEveryPointWithCubicsAndSmoothAtTheSeam) {
    std::vector<Vec2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    auto segs = kzcurve::smoothSegments(square, 0.3f);
    ASSERT_EQ(segs.size(), 4u);
    for (const auto& s : segs) EXPECT_FALSE(s.quadratic);
    // At the seam the last piece's arm and the first piece's arm are collinear.
    Vec2 a = segs.back().c2 - square[0], b = segs.front().c1 - square[0];
    EXPECT_NEAR(a.cross(b), 0, 1e-2);
    EXPECT_LT(a.dot(b), 0);
}

struct KeyCase {
    const char* name;
    std::vector<Vec2> points;
    std::vector<Vec2> keys;
};

std::vector<Vec2> polyline(std::initializer_list<Vec2> corners, float step) {
    std::vector<Vec2> out;
    const Vec2* prev = nullptr;
    for (const Vec2& c : corners) {
        if (prev) {
            float d = prev->distance(c);
            for (float s = step; s < d; s += step) out.push_back(prev->lerp(c, s / d));
        }
        out.push_back(c);
        prev = &c;
    }
    return out;
}

class KzKeyPointTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KzKeyPointTest, KeepsTheEndsAndTheCorners) {
    const KeyCase& c = GetParam();
    auto keys = kzcurve::computeBezierCurveKeyPoint(c.points);
    ASSERT_EQ(keys.size(), c.keys.size()) << c.name;
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_TRUE(near(keys[i], c.keys[i])) << c.name << " key " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, KzKeyPointTest,
    ::testing::Values(
        KeyCase{"two points", {{0, 0}, {5, 5}}, {{0, 0}, {5, 5}}},
        KeyCase{"straight", polyline({{0, 0}, {200, 0}}, 10), {{0, 0}, {200, 0}}},
        KeyCase{"gentle wobble under 5 degrees",
                {{0, 0}, {20, 1}, {40, 0}, {60, 1}, {80, 0}, {100, 1}},
                {{0, 0}, {100, 1}}},
        KeyCase{"one corner", polyline({{100, 100}, {300, 100}, {300, 300}}, 10), {{100, 100}, {300, 100}, {300, 300}}},
        KeyCase{"zigzag",
                polyline({{0, 0}, {200, 0}, {200, 200}, {400, 200}}, 10),
                {{0, 0}, {200, 0}, {200, 200}, {400, 200}}},
        KeyCase{"a turn inside 10 points is not a corner", {{0, 0}, {3, 0}, {6, 0}, {6, 3}}, {{0, 0}, {6, 3}}}),
    caseName<KeyCase>);

}  // namespace
}  // namespace canvastest
