// Transforms compose in the right order and invert; rectangles intersect and bound.
#include <gtest/gtest.h>

#include "engine/core/Geometry.h"

namespace {
using eng::AffineTransform;
using eng::Rect;
using eng::Vec2;

// Checks transforms by mapping points and rectangles through them, with a tolerance for float
// rounding, and checks rectangle operations on small whole numbers that compare exactly.
TEST(Geometry, ConcatAppliesTheInnerTransformFirst) {
    AffineTransform move = AffineTransform::translation(10, 0);
    AffineTransform turn = AffineTransform::rotation(eng::kPi / 2);
    // Rotate, then move: (1,0) -> (0,1) -> (10,1).
    Vec2 p = move.concat(turn).apply(Vec2(1, 0));
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
}

TEST(Geometry, InverseUndoesAComposedTransform) {
    // Read from the inside out: the point is scaled first, to (26, 3.5), then rotated, then moved.
    AffineTransform t = AffineTransform::translation(5, -3)
                            .concat(AffineTransform::rotation(0.7f))
                            .concat(AffineTransform::scale(2, 0.5f));
    Vec2 p(13, 7);
    Vec2 back = t.inverted().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
}

TEST(Geometry, TransformedRectBoundsARotatedSquare) {
    Rect r = AffineTransform::rotation(eng::kPi / 4).apply(Rect(0, 0, 2, 2));
    // The width is the square's diagonal, about 2.83; corner (0,2) turns to about (-1.41, 1.41)
    // and sets the left edge.
    EXPECT_NEAR(r.size.width, 2 * std::sqrt(2.0f), 1e-4);
    EXPECT_NEAR(r.minX(), -std::sqrt(2.0f), 1e-4);
}

TEST(Geometry, RectContainsEdgesAndIntersects) {
    Rect a(0, 0, 10, 10), b(5, 5, 10, 10), c(20, 20, 1, 1);
    EXPECT_TRUE(a.containsPoint(Vec2(10, 10)));
    EXPECT_FALSE(a.containsPoint(Vec2(10.01f, 5)));
    EXPECT_EQ(a.intersection(b), Rect(5, 5, 5, 5));
    EXPECT_FALSE(a.intersects(c));
    // Disjoint rectangles give the default Rect, not one with a negative size.
    EXPECT_EQ(a.intersection(c), Rect());
    EXPECT_EQ(a.unionWith(c), Rect(0, 0, 21, 21));
}

}  // namespace
