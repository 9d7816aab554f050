// ViewProjection: world to pixel mapping for the scissor box, upright and flipped.
#include <gtest/gtest.h>

#include "engine/render/ViewProjection.h"

namespace eng {
namespace {

// Checks ViewProjection from both of its outputs: the pixel rectangle it returns for a world
// rectangle, and the matrix it writes for drawing. The parameterised cases build a projection from
// viewport, world and flip, then compare exact integer pixels. The last test applies the matrix by
// hand to known world points.
struct MapCase {
    const char* name;
    Rect viewport, world;
    bool flip;
    Rect in;
    PixelRect expected;
};

class ViewProjectionMap : public ::testing::TestWithParam<MapCase> {};

TEST_P(ViewProjectionMap, WorldRectToPixels) {
    const MapCase& c = GetParam();
    ViewProjection vp{c.viewport, c.world, c.flip};
    PixelRect got = vp.worldToPixels(c.in);
    EXPECT_EQ(got, c.expected) << c.name << ": " << got.x << "," << got.y << " " << got.width << "x" << got.height;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewProjectionMap,
    ::testing::Values(
        MapCase{"identity", {0, 0, 100, 100}, {0, 0, 100, 100}, false, {10, 20, 30, 40}, {10, 20, 30, 40}},
        MapCase{"half_scale", {0, 0, 384, 682}, {0, 0, 768, 1364}, false, {100, 200, 50, 60}, {50, 100, 25, 30}},
        MapCase{"viewport_offset", {10, 5, 100, 100}, {0, 0, 100, 100}, false, {0, 0, 10, 10}, {10, 5, 10, 10}},
        MapCase{"world_offset", {0, 0, 100, 100}, {50, 50, 100, 100}, false, {60, 70, 10, 10}, {10, 20, 10, 10}},
        MapCase{"flipped_target", {0, 0, 32, 16}, {0, 0, 32, 16}, true, {0, 12, 8, 4}, {0, 0, 8, 4}},
        MapCase{
            "outside_is_kept_for_gl", {0, 0, 100, 100}, {0, 0, 100, 100}, false, {-10, 90, 20, 20}, {-10, 90, 20, 20}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ViewProjection, MatrixTakesWorldCornersToClipCorners) {
    for (bool flip : {false, true}) {
        ViewProjection vp{Rect(0, 0, 10, 10), Rect(100, 200, 50, 20), flip};
        float m[16];
        vp.matrix(m);
        // Column-major layout: m[12] and m[13] hold the translation.
        auto clip = [&](float x, float y) { return Vec2(m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13]); };
        float s = flip ? -1.f : 1.f;
        EXPECT_TRUE(clip(100, 200).fuzzyEquals(Vec2(-1, -s), 1e-5f));
        EXPECT_TRUE(clip(150, 220).fuzzyEquals(Vec2(1, s), 1e-5f));
        EXPECT_TRUE(clip(125, 210).fuzzyEquals(Vec2(0, 0), 1e-5f));
    }
}

}  // namespace
}  // namespace eng
