// Checks on screenshots in design points: the pixel that shows a design point, and
// whether a pixel or a whole region is near a colour. Results are GoogleTest
// assertion results that say which pixel was off and by how much. Depends on
// Image and the director's screen fit (to map design points to pixels).
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace eng::test {

// The pixel of `image` (a full-screen screenshot) showing `designPoint`; false when
// the point is off screen.
bool pixelAt(const Image& image, const Vec2& designPoint, Color4B& out);

::testing::AssertionResult pixelNear(const Image& image, const Vec2& designPoint, Color4B want, int tolerance);
// At least `fraction` (0..1] of the pixels inside `designRect` are near `want`.
::testing::AssertionResult regionNear(const Image& image, const Rect& designRect, Color4B want, int tolerance,
                                      float fraction = 1.0f);

}  // namespace eng::test
