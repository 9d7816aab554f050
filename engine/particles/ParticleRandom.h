// The particle systems' random numbers: a small 64-bit generator (splitmix64) with
// its own state per system, so a seeded run gives the same particles on every
// machine and one system's draws never shift another's. Header only; no I/O.
#pragma once

#include <cstdint>

namespace eng {

class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 0x5eedULL) : state_(seed) {}
    void seed(uint64_t s) { state_ = s; }

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // [0, 1)
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24); }
    // [-1, 1): the spread of a "variance" around its base value.
    float signedUnit() { return unit() * 2.0f - 1.0f; }

private:
    uint64_t state_;
};

}  // namespace eng
