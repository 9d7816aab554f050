// Easing curves as pure functions of normalised time: each maps t in 0..1 to
// progress, 0 at t = 0 and 1 at t = 1 (elastic and back overshoot in between).
// Timeline tweens call these directly; the Ease* action wrappers use them too.
// Depends only on <cmath>; must never hold state or touch nodes.
#pragma once

namespace eng {
namespace ease {

using Curve = float (*)(float);

float linear(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);

float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);

float quartIn(float t);
float quartOut(float t);
float quartInOut(float t);

float quintIn(float t);
float quintOut(float t);
float quintInOut(float t);

float expoIn(float t);
float expoOut(float t);
float expoInOut(float t);

float circIn(float t);
float circOut(float t);
float circInOut(float t);

constexpr float kDefaultElasticPeriod = 0.3f;
// `period` is the length of one oscillation in normalised time; values <= 0 use the default.
float elasticIn(float t, float period = kDefaultElasticPeriod);
float elasticOut(float t, float period = kDefaultElasticPeriod);
float elasticInOut(float t, float period = kDefaultElasticPeriod);
// Single-argument forms with the default period, usable as a Curve.
inline float elasticInDefault(float t) { return elasticIn(t); }
inline float elasticOutDefault(float t) { return elasticOut(t); }
inline float elasticInOutDefault(float t) { return elasticInOut(t); }

float backIn(float t);
float backOut(float t);
float backInOut(float t);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// Timing curve through (0,0), (x1,y1), (x2,y2), (1,1): solves x(s) = t for the
// curve parameter s and returns y(s). x1 and x2 are clamped to 0..1 so x(s) stays
// monotonic and the answer is unique.
float cubicBezier(float t, float x1, float y1, float x2, float y2);

}  // namespace ease
}  // namespace eng
