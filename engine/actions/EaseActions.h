// Easing wrappers: an interval action whose progress is reshaped by a curve from
// Easing.h before it reaches the wrapped action. One class carries the curve and
// the curve of its reverse (in and out swap, in-out stays); the named factories
// (EaseSineIn::create(action), EaseElasticIn::create(action, period), ...) pick them.
// Depends on Action and Easing; must never change the wrapped action's duration.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/actions/Easing.h"
#include "engine/actions/WrappingAction.h"

namespace eng {

class EaseAction : public WrappingAction<ActionInterval, ActionInterval> {
public:
    using Fn = std::function<float(float)>;
    // `reverseCurve` shapes the reversed action; empty means the curve itself.
    static EaseAction* create(ActionInterval* action, Fn curve, Fn reverseCurve = nullptr);
    bool init(ActionInterval* action, Fn curve, Fn reverseCurve);

    EaseAction* clone() const override;
    EaseAction* reverse() const override;
    void update(float t) override;

private:
    Fn curve_, reverseCurve_;
};

// Named factories. Each has `static EaseAction* create(ActionInterval*)`.
#define ENG_EASE_FACTORY(Name, curve, reversed)                             \
    struct Name {                                                           \
        static EaseAction* create(ActionInterval* action) {                 \
            return EaseAction::create(action, ease::curve, ease::reversed); \
        }                                                                   \
    };
#define ENG_EASE_FAMILY(Family, in, out, inOut)  \
    ENG_EASE_FACTORY(Ease##Family##In, in, out)  \
    ENG_EASE_FACTORY(Ease##Family##Out, out, in) \
    ENG_EASE_FACTORY(Ease##Family##InOut, inOut, inOut)

ENG_EASE_FAMILY(Sine, sineIn, sineOut, sineInOut)
ENG_EASE_FAMILY(Quadratic, quadIn, quadOut, quadInOut)
ENG_EASE_FAMILY(Cubic, cubicIn, cubicOut, cubicInOut)
ENG_EASE_FAMILY(Quartic, quartIn, quartOut, quartInOut)
ENG_EASE_FAMILY(Quintic, quintIn, quintOut, quintInOut)
ENG_EASE_FAMILY(Exponential, expoIn, expoOut, expoInOut)
ENG_EASE_FAMILY(Circle, circIn, circOut, circInOut)
ENG_EASE_FAMILY(Back, backIn, backOut, backInOut)
ENG_EASE_FAMILY(Bounce, bounceIn, bounceOut, bounceInOut)

#undef ENG_EASE_FAMILY
#undef ENG_EASE_FACTORY

// Elastic easings take the oscillation period (normalised time).
struct EaseElasticIn {
    static EaseAction* create(ActionInterval* action, float period = ease::kDefaultElasticPeriod);
};
struct EaseElasticOut {
    static EaseAction* create(ActionInterval* action, float period = ease::kDefaultElasticPeriod);
};
struct EaseElasticInOut {
    static EaseAction* create(ActionInterval* action, float period = ease::kDefaultElasticPeriod);
};

// Timing curve through (0,0), (x1,y1), (x2,y2), (1,1); see ease::cubicBezier.
struct EaseBezier {
    static EaseAction* create(ActionInterval* action, float x1, float y1, float x2, float y2);
};

}  // namespace eng
