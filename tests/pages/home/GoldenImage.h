// Screenshots compared with a committed golden picture, with a tolerance that
// lets the renderer's last-bit noise through but not a broken picture or layout:
// the picture must have the golden's size, almost every pixel must be near the
// golden's, and no 16 x 16 block may be off on average (a missing button or a
// shifted panel moves whole blocks). With PETCARE_UPDATE_GOLDENS=1 in the
// environment the golden is (re)written from the screenshot instead.
// Depends on eng::Image (PNG load and save) and GoogleTest. On a mismatch the
// screenshot is saved beside the system's temporary files, never over the golden.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Image.h"

namespace hometest {

struct GoldenTolerance {
    int channel = 24;          // per colour channel, for a pixel to count as near
    float farFraction = 0.01f; // at most this share of pixels may be far
    int blockSize = 16;
    float blockMean = 10.0f;   // the mean channel difference allowed in any block
};

// Compares two pictures; the message says what was off, and where.
::testing::AssertionResult imagesMatch(const eng::Image& actual, const eng::Image& golden,
                                       const GoldenTolerance& tolerance = GoldenTolerance());

// Compares `actual` with the PNG at `goldenPath` (or writes it, see above).
::testing::AssertionResult matchesGolden(const eng::Image& actual, const std::string& goldenPath,
                                         const GoldenTolerance& tolerance = GoldenTolerance());

}  // namespace hometest
