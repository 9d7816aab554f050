// One table row per tween type; the curve and the wrapper come from the same row,
// so the two can never disagree.
#include "toolkit/scene/KzJsonTween.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/Easing.h"

namespace {

// Maps a tween number to easing in two forms: a plain function for callers that compute values
// themselves, and a wrapper around an engine action. Both public functions follow the same path:
// the Bezier type is handled first from its parameters, then the number is range-checked, then the
// table row is used. Whatever has no usable row or parameters falls back to linear, which is an
// empty function in one case and the unwrapped action in the other.
struct TweenRow {
    eng::ease::Curve curve;                                 // null: linear
    eng::EaseAction* (*wrap)(eng::ActionInterval* action);  // null: linear
};

// Gives the table a function with exactly the one-argument signature its pointer type needs.
eng::EaseAction* elasticInWrap(eng::ActionInterval* a) { return eng::EaseElasticIn::create(a); }

// The tween number is the index, so the order of the rows is part of the file format: inserting or
// moving a row changes the easing of existing scenes. Row 0 is linear.
const TweenRow kRows[kJsonTweenLast + 1] = {
    {nullptr, nullptr},
    {eng::ease::sineIn, eng::EaseSineIn::create},
    {eng::ease::sineOut, eng::EaseSineOut::create},
    {eng::ease::sineInOut, eng::EaseSineInOut::create},
    {eng::ease::quadIn, eng::EaseQuadraticIn::create},
    {eng::ease::quadOut, eng::EaseQuadraticOut::create},
    {eng::ease::quadInOut, eng::EaseQuadraticInOut::create},
    {eng::ease::cubicIn, eng::EaseCubicIn::create},
    {eng::ease::cubicOut, eng::EaseCubicOut::create},
    {eng::ease::cubicInOut, eng::EaseCubicInOut::create},
    {eng::ease::quartIn, eng::EaseQuarticIn::create},
    {eng::ease::quartOut, eng::EaseQuarticOut::create},
    {eng::ease::quartInOut, eng::EaseQuarticInOut::create},
    {eng::ease::quintIn, eng::EaseQuinticIn::create},
    {eng::ease::quintOut, eng::EaseQuinticOut::create},
    {eng::ease::quintInOut, eng::EaseQuinticInOut::create},
    {eng::ease::expoIn, eng::EaseExponentialIn::create},
    {eng::ease::expoOut, eng::EaseExponentialOut::create},
    {eng::ease::expoInOut, eng::EaseExponentialInOut::create},
    {eng::ease::circIn, eng::EaseCircleIn::create},
    {eng::ease::circOut, eng::EaseCircleOut::create},
    {eng::ease::circInOut, eng::EaseCircleInOut::create},
    {eng::ease::elasticInDefault, elasticInWrap},
    {eng::ease::backOut, eng::EaseBackOut::create},
    {eng::ease::backInOut, eng::EaseBackInOut::create},
    {eng::ease::bounceIn, eng::EaseBounceIn::create},
    {eng::ease::bounceOut, eng::EaseBounceOut::create},
    {eng::ease::bounceInOut, eng::EaseBounceInOut::create},
};

// The editor writes the whole curve as four points (eight numbers); the two
// control points are the middle four.
bool bezierControls(const std::vector<float>& p, float out[4]) {
    // All eight numbers must be there, for example 0, 0, 0.42, 0, 0.58, 1, 1, 1, from which 0.42,
    // 0, 0.58, 1 are taken.
    if (p.size() != 8) return false;
    for (int i = 0; i < 4; ++i) out[i] = p[2 + i];
    return true;
}

}  // namespace

std::function<float(float)> kzJsonTweenCurve(int tweenType, const std::vector<float>& parameters) {
    if (tweenType == kJsonTweenBezier) {
        float c[4];
        if (!bezierControls(parameters, c)) return {};
        // The values are captured by copy because `c` is gone once this function returns.
        return
            [x1 = c[0], y1 = c[1], x2 = c[2], y2 = c[3]](float t) { return eng::ease::cubicBezier(t, x1, y1, x2, y2); };
    }
    // The range tests must stay in front of the lookup, as they keep a number from the file from
    // indexing outside the table.
    if (tweenType < 0 || tweenType > kJsonTweenLast || !kRows[tweenType].curve) return {};
    return kRows[tweenType].curve;
}

eng::ActionInterval* kzJsonEaseAction(eng::ActionInterval* action, int tweenType,
                                      const std::vector<float>& parameters) {
    if (!action) return nullptr;
    if (tweenType == kJsonTweenBezier) {
        float c[4];
        if (!bezierControls(parameters, c)) return action;
        return eng::EaseBezier::create(action, c[0], c[1], c[2], c[3]);
    }
    if (tweenType < 0 || tweenType > kJsonTweenLast || !kRows[tweenType].wrap) return action;
    return kRows[tweenType].wrap(action);
}
