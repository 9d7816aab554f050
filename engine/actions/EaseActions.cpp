// The easing wrapper and the factories that need parameters.
// Depends on Action and Easing; must never step the inner action itself (it is
// driven through update(t) only).
#include "engine/actions/EaseActions.h"

#include "engine/core/Log.h"

namespace eng {

EaseAction* EaseAction::create(ActionInterval* action, Fn curve, Fn reverseCurve) {
    return createAutoreleased<EaseAction>(action, std::move(curve), std::move(reverseCurve));
}

bool EaseAction::init(ActionInterval* action, Fn curve, Fn reverseCurve) {
    if (!action || !curve) {
        ENG_LOGW("Action", "EaseAction: %s is missing", action ? "curve" : "action");
        return false;
    }
    inner_ = action;
    curve_ = std::move(curve);
    reverseCurve_ = reverseCurve ? std::move(reverseCurve) : curve_;
    return initWithDuration(action->getDuration());
}

EaseAction* EaseAction::clone() const { return create(inner_->clone(), curve_, reverseCurve_); }

EaseAction* EaseAction::reverse() const {
    ActionInterval* r = inner_->reverse();
    if (!r) return noReverse("an eased action without reverse");
    return create(r, reverseCurve_, curve_);
}

void EaseAction::update(float t) {
    // Curves map 1 to 1 up to rounding; the end is forced so the inner action lands exactly.
    inner_->update(t == 1.0f ? 1.0f : curve_(t));
}

EaseAction* EaseElasticIn::create(ActionInterval* action, float period) {
    return EaseAction::create(
        action, [period](float t) { return ease::elasticIn(t, period); },
        [period](float t) { return ease::elasticOut(t, period); });
}

EaseAction* EaseElasticOut::create(ActionInterval* action, float period) {
    return EaseAction::create(
        action, [period](float t) { return ease::elasticOut(t, period); },
        [period](float t) { return ease::elasticIn(t, period); });
}

EaseAction* EaseElasticInOut::create(ActionInterval* action, float period) {
    auto curve = [period](float t) { return ease::elasticInOut(t, period); };
    return EaseAction::create(action, curve, curve);
}

EaseAction* EaseBezier::create(ActionInterval* action, float x1, float y1, float x2, float y2) {
    // Played backwards the curve is turned half a turn about its centre.
    return EaseAction::create(
        action, [=](float t) { return ease::cubicBezier(t, x1, y1, x2, y2); },
        [=](float t) { return ease::cubicBezier(t, 1.0f - x2, 1.0f - y2, 1.0f - x1, 1.0f - y1); });
}

}  // namespace eng
