// Measuring decoded sound: samples as the mixer hands them over (8, 16 or 32-bit
// integers or floats, any channel count) folded to mono floats in -1..1, then
// peak, RMS, length and the loop seam (the step from the last sample back to the
// first, against the largest step near either end).
// Depends on the SDL2_mixer backend's sample view only. Never plays anything.
#pragma once

#include <vector>

#include "engine/audio/SdlMixerBackend.h"

namespace assetcheck {

// Mono in -1..1; empty when the format is one it does not know (logged).
std::vector<float> monoSamples(const eng::SdlMixerBackend::Samples& samples);

struct Levels {
    double seconds = 0;
    double peak = 0;
    double rms = 0;
    double seamJump = 0;  // |first - last|
    double edgeStep = 0;  // largest step within the first and last `edgeSeconds`
};

Levels measure(const std::vector<float>& mono, int frequency, double edgeSeconds = 0.01);

// A loop clicks when the wrap-around step stands out from the waveform's own
// movement at its ends.
bool seamClicks(const Levels& levels);

}  // namespace assetcheck
