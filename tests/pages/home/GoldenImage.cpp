// Golden picture comparison.
#include "tests/pages/home/GoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace hometest {
namespace {

// Alpha is left out, and the worst channel decides: (120, 200, 255) against (60, 190, 70) differs
// by 60, 10 and 185, so the result is 185.
int channelDiff(const uint8_t* a, const uint8_t* b) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
    return worst;
}

// Only the exact value "1" switches to writing; unset or "true" still compares.
bool updating() {
    const char* v = std::getenv("PETCARE_UPDATE_GOLDENS");
    return v && std::string(v) == "1";
}

}  // namespace

::testing::AssertionResult imagesMatch(const eng::Image& actual, const eng::Image& golden,
                                       const GoldenTolerance& t) {
    if (actual.empty() || golden.empty()) return ::testing::AssertionFailure() << "an empty picture";
    // Must come before the loops below, which take their bounds from actual and read golden at the
    // same coordinates.
    if (actual.width() != golden.width() || actual.height() != golden.height())
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height()
                                             << ", golden " << golden.width() << "x" << golden.height();
    long far = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (channelDiff(actual.pixel(x, y), golden.pixel(x, y)) > t.channel) ++far;
    const double total = double(actual.width()) * actual.height();
    // The limit itself still passes: with the default 1 percent, a 96 x 96 picture has 9216
    // pixels, so 92 far ones pass and 93 fail.
    if (far > t.farFraction * total)
        return ::testing::AssertionFailure() << far << " of " << long(total) << " pixels are off by more than "
                                             << t.channel;
    // Catches what the pixel count lets through: a picture 15 darker everywhere has no pixel
    // beyond the default 24, yet each block's mean of 15 exceeds 10. The block size must be
    // positive or the loops never advance.
    for (int by = 0; by < actual.height(); by += t.blockSize) {
        for (int bx = 0; bx < actual.width(); bx += t.blockSize) {
            long sum = 0, n = 0;
            // Blocks at the right and bottom edges are cut short, so n counts the pixels really
            // visited and keeps their mean comparable.
            for (int y = by; y < std::min(by + t.blockSize, actual.height()); ++y)
                for (int x = bx; x < std::min(bx + t.blockSize, actual.width()); ++x, ++n)
                    for (int c = 0; c < 3; ++c) sum += std::abs(int(actual.pixel(x, y)[c]) - int(golden.pixel(x, y)[c]));
            const double mean = double(sum) / (3.0 * n);
            if (mean > t.blockMean)
                return ::testing::AssertionFailure() << "the block at pixel (" << bx << ", " << by
                                                     << ") is off by " << mean << " on average";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult matchesGolden(const eng::Image& actual, const std::string& goldenPath,
                                         const GoldenTolerance& t) {
    // Returns before any loading, so the golden need not exist yet.
    if (updating()) {
        if (!actual.saveToFile(goldenPath)) return ::testing::AssertionFailure() << "cannot write " << goldenPath;
        return ::testing::AssertionSuccess() << "golden written";
    }
    eng::Image golden;
    if (!golden.initWithFile(goldenPath))
        return ::testing::AssertionFailure() << "no golden picture at " << goldenPath
                                             << " (PETCARE_UPDATE_GOLDENS=1 writes it)";
    ::testing::AssertionResult r = imagesMatch(actual, golden, t);
    if (!r) {
        // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
        // name.
        std::string name = goldenPath.substr(goldenPath.find_last_of('/') + 1);
        std::string saved = "/tmp/actual_" + name;
        actual.saveToFile(saved);
        r << "; the screenshot is in " << saved;
    }
    return r;
}

}  // namespace hometest
