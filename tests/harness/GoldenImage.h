// Screenshots compared with a committed golden picture, for every test binary.
//
// The comparison is tolerant of the renderer's last-bit noise but not of a broken
// picture or layout. With the default tolerance a screenshot matches when
//   - it has the golden's size (after the optional box-filter downscale below),
//   - at most 1 % of its pixels differ from the golden's by more than 24 in any
//     colour channel, and
//   - no 16 x 16 block differs by more than 10 on average over its channels: a
//     button moved by a few points shifts only its edges, too few pixels for the
//     share above, but the blocks along those edges change a lot.
// `downscale` N > 1 box-filters the screenshot by N (each stored pixel is the mean
// of an N x N square) before comparing, so a large screen's golden is stored at
// 1/N x 1/N of its pixels; `quantize` Q > 1 stores every channel rounded to a
// multiple of Q (at most Q / 2 off, well inside the tolerance), which packs the
// PNG much smaller.
//
// With PETCARE_UPDATE_GOLDENS=1 in the environment the golden is (re)written from
// the screenshot instead (scripts/update-goldens.sh does that for every test).
// On a mismatch the expected, actual and difference pictures go to the test's
// output folder: $PETCARE_GOLDEN_OUTPUT if set, else "golden-output" beside the
// test binary, in a sub-folder named after the test; the message names them.
// Never writes over a golden unless asked to.
// Depends on eng::Image (PNG load and save) and GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Image.h"

namespace eng::test {

struct GoldenTolerance {
    int channel = 24;           // per colour channel, for a pixel to count as near
    float farFraction = 0.01f;  // at most this share of pixels may be far
    int blockSize = 16;
    float blockMean = 10.0f;  // the mean channel difference allowed in any block
    int downscale = 1;        // the screenshot is box-filtered by this before comparing
    int quantize = 1;         // a golden written stores channels rounded to multiples of this
};

// `image` box-filtered by `factor` (a trailing partial square is dropped, so a
// picture smaller than one square gives an empty one); the image itself for a
// factor of 1 or less.
Image boxDownscale(const Image& image, int factor);

// `image` with every colour channel rounded to the nearest multiple of `step`
// (255 stays 255); the image itself for a step of 1 or less.
Image quantizeChannels(const Image& image, int step);

// A picture of where two same-sized pictures differ: the golden dimmed to grey,
// and every pixel off by more than `channel` in red, brighter the further off.
Image differencePicture(const Image& actual, const Image& golden, int channel);

// Compares two pictures; the message says what was off, and where.
::testing::AssertionResult imagesMatch(const Image& actual, const Image& golden,
                                       const GoldenTolerance& tolerance = GoldenTolerance());

// Compares `actual` (downscaled by tolerance.downscale) with the PNG at
// `goldenPath`, or writes it (see above).
::testing::AssertionResult matchesGolden(const Image& actual, const std::string& goldenPath,
                                         const GoldenTolerance& tolerance = GoldenTolerance());

// Where the pictures of a mismatch in the running test go (see above), without a
// trailing '/'; not created until something is written.
std::string goldenOutputFolder();

}  // namespace eng::test
