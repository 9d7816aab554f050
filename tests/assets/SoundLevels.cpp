// Folding mixer samples to mono and measuring them.
#include "tests/assets/SoundLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

namespace assetcheck {

namespace {

// Turns raw mixer bytes into mono floats, then measures loudness and how well the end of a sound
// joins its start. The samples from monoSamples feed measure, whose result seamClicks judges. An
// unsupported format gives an empty vector, for which measure returns untouched Levels.
constexpr const char* kTag = "AssetCheck";

// One sample at `p`, as a float in -1..1.
float sampleAt(const uint8_t* p, const eng::SdlMixerBackend::Samples& s) {
    switch (s.bitsPerSample) {
        // Unsigned samples are centred on 128, so 0 becomes -1, 128 becomes 0 and 255 about 0.99.
        case 8: return s.signedInteger ? static_cast<int8_t>(*p) / 128.0f : (*p - 128) / 128.0f;
        case 16: {
            uint16_t v;
            // Copied bytewise because p need not be aligned for a wider type.
            std::memcpy(&v, p, 2);
            if (!s.nativeByteOrder) v = static_cast<uint16_t>((v >> 8) | (v << 8));
            return s.signedInteger ? static_cast<int16_t>(v) / 32768.0f : (v - 32768) / 32768.0f;
        }
        case 32: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            if (!s.nativeByteOrder) v = __builtin_bswap32(v);
            // Without the signed flag, 32-bit data is taken as float, so the swapped bits are
            // copied below, not converted.
            if (s.signedInteger) return static_cast<float>(static_cast<int32_t>(v) / 2147483648.0);
            float f;
            std::memcpy(&f, &v, 4);
            return f;
        }
        default: return 0;
    }
}

}  // namespace

std::vector<float> monoSamples(const eng::SdlMixerBackend::Samples& s) {
    std::vector<float> out;
    const int bytesPer = s.bitsPerSample / 8;
    if (!s.data || s.channels <= 0 || (bytesPer != 1 && bytesPer != 2 && bytesPer != 4)) {
        ENG_LOGW(kTag, "unknown sample format: %d bits, %d channels", s.bitsPerSample, s.channels);
        return out;
    }
    const size_t frameBytes = static_cast<size_t>(bytesPer) * s.channels;
    // Integer division drops an incomplete frame at the end, so the loop never reads past the
    // data.
    const size_t frames = s.bytes / frameBytes;
    out.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < s.channels; ++c) sum += sampleAt(s.data + f * frameBytes + c * bytesPer, s);
        // Averaging keeps the range at -1..1, but opposite channels cancel: 0.5 and -0.5 give 0.
        out[f] = sum / s.channels;
    }
    return out;
}

Levels measure(const std::vector<float>& x, int frequency, double edgeSeconds) {
    Levels l;
    if (x.empty() || frequency <= 0) return l;
    double sq = 0;
    for (float v : x) {
        l.peak = std::max(l.peak, static_cast<double>(std::fabs(v)));
        sq += static_cast<double>(v) * v;
    }
    l.rms = std::sqrt(sq / x.size());
    l.seconds = static_cast<double>(x.size()) / frequency;
    l.seamJump = std::fabs(static_cast<double>(x.front()) - x.back());
    // Capping at half the length keeps both index pairs in range for short sounds. At 44100 Hz,
    // 0.01 s gives 442, so 441 steps are compared at each end.
    const size_t edge = std::min(x.size() / 2, static_cast<size_t>(edgeSeconds * frequency) + 1);
    for (size_t i = 1; i < edge; ++i) {
        l.edgeStep = std::max(l.edgeStep, static_cast<double>(std::fabs(x[i] - x[i - 1])));
        size_t j = x.size() - i;
        l.edgeStep = std::max(l.edgeStep, static_cast<double>(std::fabs(x[j] - x[j - 1])));
    }
    return l;
}

bool seamClicks(const Levels& l) {
    // A small absolute allowance keeps a near-silent seam from failing on noise.
    return l.seamJump > 2.0 * l.edgeStep + 0.01;
}

}  // namespace assetcheck
