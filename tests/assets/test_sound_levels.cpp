// The measurements the sound checks rest on: folding mixer formats to mono, level
// figures, and the loop-seam test on waves that close cleanly and ones that do not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/assets/SoundLevels.h"
#include "tests/harness/LogCapture.h"

namespace assetcheck {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;

// A sine at `hz` (amplitude `a`) lasting `seconds`.
std::vector<float> sine(double hz, double seconds, double a = 0.5) {
    std::vector<float> x(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<float>(a * std::sin(2 * kPi * hz * i / kRate));
    return x;
}

struct SeamCase {
    const char* name;
    std::vector<float> wave;
    bool clicks;
};

TEST(SoundLevels, SeamClickIsTheWrapStepStandingOut) {
    // Starts on a crest and fades out to nothing: every step near the ends is small,
    // but the wrap from the faded end back to the crest is not.
    std::vector<float> fadeOut(kRate / 2);
    for (size_t i = 0; i < fadeOut.size(); ++i)
        fadeOut[i] = static_cast<float>(0.5 * std::cos(2 * kPi * 441 * i / kRate) * (1.0 - double(i) / fadeOut.size()));
    const SeamCase cases[] = {
        {"whole cycles of 441 Hz", sine(441, 1.0), false},
        {"half a cycle short", sine(441, 1.0 + 0.5 / 441), false},  // ends near zero going down: smooth
        {"a quarter cycle short (ends at the crest)", sine(441, 1.0 + 0.25 / 441), true},
        {"silence", std::vector<float>(kRate / 10, 0.0f), false},
        {"a fade-out that wraps back onto a crest", fadeOut, true},
    };
    for (const auto& c : cases) {
        Levels l = measure(c.wave, kRate);
        EXPECT_EQ(seamClicks(l), c.clicks) << c.name << ": jump " << l.seamJump << ", edge step " << l.edgeStep;
    }
}

TEST(SoundLevels, PeakRmsAndLength) {
    Levels l = measure(sine(441, 2.0, 0.5), kRate);
    EXPECT_NEAR(l.peak, 0.5, 1e-3);
    EXPECT_NEAR(l.rms, 0.5 / std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(l.seconds, 2.0, 1e-4);
    Levels none = measure({}, kRate);
    EXPECT_EQ(none.seconds, 0);
    EXPECT_EQ(none.peak, 0);
}

struct FormatCase {
    const char* name;
    int bits;
    bool signedInt;
    std::vector<uint8_t> bytes;  // two stereo frames
    float first, second;         // mono values expected
};

std::vector<uint8_t> bytesOf(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    return std::vector<uint8_t>(b, b + n);
}

TEST(SoundLevels, MixerFormatsFoldToMono) {
    const int16_t s16[] = {16384, 0, -32768, -32768};
    const float f32[] = {1.0f, 0.0f, -0.25f, -0.75f};
    const uint8_t u8[] = {255, 128, 0, 0};
    const FormatCase cases[] = {
        {"signed 16-bit", 16, true, bytesOf(s16, sizeof s16), 0.25f, -1.0f},
        {"float 32-bit", 32, false, bytesOf(f32, sizeof f32), 0.5f, -0.5f},
        {"unsigned 8-bit", 8, false, bytesOf(u8, sizeof u8), 127.0f / 256, -1.0f},
    };
    for (const auto& c : cases) {
        eng::SdlMixerBackend::Samples s;
        s.data = c.bytes.data();
        s.bytes = c.bytes.size();
        s.frequency = kRate;
        s.channels = 2;
        s.bitsPerSample = c.bits;
        s.signedInteger = c.signedInt;
        s.nativeByteOrder = true;
        std::vector<float> mono = monoSamples(s);
        ASSERT_EQ(mono.size(), 2u) << c.name;
        EXPECT_NEAR(mono[0], c.first, 1e-4) << c.name;
        EXPECT_NEAR(mono[1], c.second, 1e-4) << c.name;
    }
}

TEST(SoundLevels, UnknownFormatIsLoggedAndEmpty) {
    eng::test::LogCapture log;
    uint8_t raw[6] = {};
    eng::SdlMixerBackend::Samples s;
    s.data = raw;
    s.bytes = sizeof raw;
    s.channels = 1;
    s.bitsPerSample = 24;
    EXPECT_TRUE(monoSamples(s).empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.texts()[0], "AssetCheck: unknown sample format: 24 bits, 1 channels");
}

}  // namespace
}  // namespace assetcheck
