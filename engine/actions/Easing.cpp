// Easing curve formulas. The in-out forms are built from the in form mirrored
// about the midpoint so every family shares one shape definition.
// Depends on <cmath> only; must never allocate or log (called every frame).
#include "engine/actions/Easing.h"

#include "engine/core/Bezier.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace ease {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;

// Out form of an in curve: the same shape played backwards and upside down.
template <typename F>
float outOf(F in, float t) {
    return 1.0f - in(1.0f - t);
}

// In-out form: the in curve over the first half, the out curve over the second.
template <typename F>
float inOutOf(F in, float t) {
    if (t < 0.5f) return in(t * 2.0f) * 0.5f;
    return 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float powIn(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

}  // namespace

float linear(float t) { return t; }

float sineIn(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kPi * 0.5f); }
float sineOut(float t) { return std::sin(t * kPi * 0.5f); }
float sineInOut(float t) { return t >= 1.0f ? 1.0f : -0.5f * (std::cos(kPi * t) - 1.0f); }

#define ENG_POWER_FAMILY(name, power)                       \
    float name##In(float t) { return powIn(t, power); }     \
    float name##Out(float t) { return outOf(name##In, t); } \
    float name##InOut(float t) { return inOutOf(name##In, t); }

ENG_POWER_FAMILY(quad, 2)
ENG_POWER_FAMILY(cubic, 3)
ENG_POWER_FAMILY(quart, 4)
ENG_POWER_FAMILY(quint, 5)

#undef ENG_POWER_FAMILY

// Exact 0 at t = 0: the raw formula 2^(-10) would leave a visible jump.
float expoIn(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
float expoOut(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float expoInOut(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return inOutOf(expoIn, t);
}

float circIn(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float circOut(float t) { return outOf(circIn, t); }
float circInOut(float t) { return inOutOf(circIn, t); }

float elasticIn(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    if (period <= 0.0f) period = kDefaultElasticPeriod;
    float s = period / 4.0f;
    float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kPi * 2.0f / period);
}
float elasticOut(float t, float period) {
    return outOf([period](float x) { return elasticIn(x, period); }, t);
}
float elasticInOut(float t, float period) {
    // Each half runs in half the time, so its oscillations come twice as fast.
    float p = period <= 0.0f ? kDefaultElasticPeriod : period;
    return inOutOf([p](float x) { return elasticIn(x, p); }, t);
}

float backIn(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
float backOut(float t) { return outOf(backIn, t); }
float backInOut(float t) {
    // The in-out variant uses a larger overshoot so each half swings as far as a full curve.
    const float s = kBackOvershoot * 1.525f;
    auto in = [s](float x) { return x * x * ((s + 1.0f) * x - s); };
    return inOutOf(in, t);
}

float bounceOut(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    if (t >= 1.0f) return 1.0f;
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float bounceIn(float t) { return outOf(bounceOut, t); }
float bounceInOut(float t) { return inOutOf(bounceIn, t); }

float cubicBezier(float t, float x1, float y1, float x2, float y2) { return unitCubicBezier(t, x1, y1, x2, y2); }

}  // namespace ease
}  // namespace eng
