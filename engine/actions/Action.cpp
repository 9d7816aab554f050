// Shared timing of actions: elapsed time, the first tick and the exact final step.
// Depends on engine/core (Log); must never dereference the target.
#include "engine/actions/Action.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Frame times are floats; summing sixty 1/60 s steps can land a hair short of 1 s.
// Within this margin the action counts as finished so it never needs an extra frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

std::nullptr_t Action::noReverse(const char* kind) {
    ENG_LOGW("Action", "reverse: %s has no reverse", kind);
    return nullptr;
}

Action* Action::reverse() const { return noReverse("this action"); }

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

FiniteTimeAction* FiniteTimeAction::reverse() const { return noReverse("this action"); }

bool ActionInterval::initWithDuration(float duration) {
    if (!std::isfinite(duration)) {
        ENG_LOGW("Action", "initWithDuration: duration %f is not finite", duration);
        return false;
    }
    setDuration(duration);
    return true;
}

ActionInterval* ActionInterval::reverse() const { return noReverse("this action"); }

bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ + kTimeEpsilon >= duration_; }

double ActionInterval::overrun() const {
    double over = elapsed_ - duration_;
    return over > 0.0 ? over : 0.0;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    firstTick_ = false;
    if (dt > 0.0f && std::isfinite(dt)) elapsed_ += dt;
    float t = 1.0f;
    if (duration_ > 0.0f && elapsed_ + kTimeEpsilon < duration_) {
        t = static_cast<float>(elapsed_ / duration_);
        if (t >= 1.0f) t = std::nextafter(1.0f, 0.0f);  // 1 is reserved for the last step
    }
    update(t);
}

ActionInstant* ActionInstant::reverse() const { return noReverse("this action"); }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    done_ = true;
    update(1.0f);
}

}  // namespace eng
