// Screenshot pixel checks.
#include "tests/harness/PixelChecks.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/scene/Director.h"

namespace eng::test {
namespace {

// The casts to int make the stream print numbers; a byte-sized channel would otherwise come out as
// a character.
std::string show(Color4B c) {
    std::ostringstream s;
    s << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
    return s.str();
}

// Each channel, alpha included, is judged by itself and the tolerance is inclusive: with tol 2,
// 100 against 102 passes and 100 against 103 fails, however well the other channels match.
bool near(Color4B a, Color4B b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

bool pixelXY(const Image& image, int x, int y, Color4B& out) {
    // The bounds are checked before the pixel is read, and `out` keeps its old value when the
    // answer is false.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
    const uint8_t* p = image.pixel(x, y);
    out = Color4B(p[0], p[1], p[2], p[3]);
    return true;
}

}  // namespace

bool pixelAt(const Image& image, const Vec2& designPoint, Color4B& out) {
    Vec2 px = Director::instance().convertToUI(designPoint);
    // Rounds down instead of cutting off the fraction: a point at -0.4 becomes -1 and is refused
    // as off screen, where a plain cast would make it 0 and read the edge pixel.
    return pixelXY(image, static_cast<int>(std::floor(px.x)), static_cast<int>(std::floor(px.y)), out);
}

::testing::AssertionResult pixelNear(const Image& image, const Vec2& designPoint, Color4B want, int tolerance) {
    Color4B got;
    if (!pixelAt(image, designPoint, got))
        return ::testing::AssertionFailure()
               << "design point (" << designPoint.x << "," << designPoint.y << ") is off the " << image.width() << "x"
               << image.height() << " screenshot";
    if (!near(got, want, tolerance))
        return ::testing::AssertionFailure() << "at (" << designPoint.x << "," << designPoint.y << ") pixel "
                                             << show(got) << ", want " << show(want) << " +-" << tolerance;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult regionNear(const Image& image, const Rect& designRect, Color4B want, int tolerance,
                                      float fraction) {
    Director& d = Director::instance();
    // Pixel box of the rectangle (convertToUI flips y, so take min/max).
    Vec2 a = d.convertToUI(designRect.origin), b = d.convertToUI(Vec2(designRect.maxX(), designRect.maxY()));
    // Rounding the low edge up and the high edge down keeps pixels that lie wholly inside, so
    // blended edge pixels are not judged. Edges at 10.3 and 14.8 give x0 = 11 and x1 = 14, and the
    // loop, which stops before x1, visits 11, 12 and 13.
    int x0 = static_cast<int>(std::ceil(std::min(a.x, b.x))), x1 = static_cast<int>(std::floor(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::ceil(std::min(a.y, b.y))), y1 = static_cast<int>(std::floor(std::max(a.y, b.y)));
    long total = 0, good = 0;
    std::string firstBad;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color4B got;
            // Pixels off the screenshot count neither as good nor as bad, so a region partly off
            // screen is judged by its visible part.
            if (!pixelXY(image, x, y, got)) continue;
            ++total;
            if (near(got, want, tolerance)) ++good;
            else if (firstBad.empty())
                firstBad = "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") " + show(got);
        }
    // Without this an empty region would pass, since 0 good is not less than any fraction of 0. It
    // also catches a rectangle too thin to hold one whole pixel.
    if (total == 0) return ::testing::AssertionFailure() << "the region covers no pixel of the screenshot";
    // With fraction 0.5 and 200 pixels, 100 good ones pass and 99 fail.
    if (static_cast<float>(good) < fraction * static_cast<float>(total))
        return ::testing::AssertionFailure()
               << good << " of " << total << " pixels near " << show(want) << " +-" << tolerance << ", want "
               << fraction * 100 << "%; first off: " << firstBad;
    return ::testing::AssertionSuccess();
}

}  // namespace eng::test
