// Delay, repetition and speed. Repeat is driven by progress like any interval;
// RepeatForever and Speed sit on the frame clock and step their inner action.
// Depends on Action; must never run more than kMaxPassesPerStep passes in one frame.
#include "engine/actions/TimingActions.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

// A forever-repeated very short action under a huge frame time would otherwise
// spin for a long while in one frame; beyond this many passes the rest is dropped.
constexpr int kMaxPassesPerStep = 10000;
// Progress this close to the end of a pass counts as the end of the pass.
constexpr double kPassEpsilon = 1e-6;

}  // namespace

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(duration_); }
DelayTime* DelayTime::reverse() const { return clone(); }

// ---- Repeat -----------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createAutoreleased<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action || times == 0) {
        ENG_LOGW("Action", "Repeat: %s", action ? "needs at least one pass" : "action is null");
        return false;
    }
    inner_ = action;
    times_ = times;
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    if (!r) return noReverse("Repeat of an action without reverse");
    return create(r, times_);
}

void Repeat::startWithTarget(Node* target) {
    WrappingAction::startWithTarget(target);
    done_ = 0;
}

void Repeat::update(float t) {
    const double now = static_cast<double>(t) * times_;  // in passes
    const bool instant = inner_->getDuration() <= 0.0f;
    while (target_ && done_ < times_) {
        if (instant || t == 1.0f || now + kPassEpsilon >= done_ + 1.0) {
            inner_->update(1.0f);
            if (!target_) return;  // the pass's work stopped us
            inner_->stop();
            ++done_;
            if (done_ < times_) inner_->startWithTarget(target_);
            continue;
        }
        inner_->update(static_cast<float>(now - done_));
        return;
    }
}

// ---- RepeatForever ----------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        ENG_LOGW("Action", "RepeatForever: action is null");
        return false;
    }
    inner_ = action;
    return true;
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = inner_->reverse();
    if (!r) return noReverse("RepeatForever of an action without reverse");
    return create(r);
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    for (int passes = 0; target_ && inner_->isDone(); ++passes) {
        const double carry = inner_->overrun();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A pass of zero length runs once per frame; otherwise the carried time
        // starts the next pass now.
        if (carry <= 0.0 || inner_->getDuration() <= 0.0f) return;
        if (passes == kMaxPassesPerStep) {
            ENG_LOGW("Action", "RepeatForever: %d passes in one frame, dropping %.3f s", passes, carry);
            return;
        }
        inner_->step(static_cast<float>(carry));
    }
}

// ---- Speed ------------------------------------------------------------------

Speed* Speed::create(Action* action, float speed) { return createAutoreleased<Speed>(action, speed); }

bool Speed::init(Action* action, float speed) {
    if (!action) {
        ENG_LOGW("Action", "Speed: action is null");
        return false;
    }
    inner_ = action;
    setSpeed(speed);
    return true;
}

void Speed::setSpeed(float speed) {
    if (!(speed >= 0.0f) || !std::isfinite(speed)) {
        ENG_LOGW("Action", "Speed: rate %f is not a finite non-negative number, using 0", speed);
        speed = 0.0f;
    }
    speed_ = speed;
}

Speed* Speed::clone() const { return create(inner_->clone(), speed_); }

Speed* Speed::reverse() const {
    Action* r = inner_->reverse();
    if (!r) return noReverse("Speed of an action without reverse");
    return create(r, speed_);
}

bool Speed::isDone() const { return inner_->isDone(); }

void Speed::step(float dt) {
    if (target_) inner_->step(dt * speed_);
}

}  // namespace eng
