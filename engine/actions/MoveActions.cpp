// Position actions. The "To" forms turn their absolute goal into the relative
// form at start, so one update() serves both.
// Depends on Action, ActionMath and Node; must never keep the target after stop.
#include "engine/actions/MoveActions.h"

#include <cmath>

#include "engine/actions/ActionMath.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// ---- MoveBy / MoveTo --------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }
bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }
// The start is captured here rather than in init, so an action started again runs from wherever
// the node stands by then.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + delta_;
}
// Each update interpolates from start_ instead of adding to the current position, so rounding does
// not build up, but a position set by other code during the run is overwritten.
void MoveBy::update(float t) {
    if (target_) target_->setPosition(actmath::lerp(start_, end_, t));
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createAutoreleased<MoveTo>(duration, position); }
bool MoveTo::init(float duration, const Vec2& position) {
    to_ = position;
    return initWithDuration(duration);
}
MoveTo* MoveTo::clone() const { return create(duration_, to_); }
MoveTo* MoveTo::reverse() const { return noReverse("MoveTo"); }
// The base call must come first because it captures start_. The end_ it derives uses the old
// delta_, so to_ replaces it directly, which also avoids the rounding of start_ + (to_ - start_).
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = to_ - start_;
    end_ = to_;
}

// ---- JumpBy / JumpTo --------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}
bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    // With 0 jumps, hop in update would stay 0 and the node would slide along without any lift.
    if (jumps < 1) {
        ENG_LOGW("Action", "JumpBy: %d jumps, need at least 1", jumps);
        return false;
    }
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}
JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void JumpBy::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setPosition(start_ + delta_);
        return;
    }
    // Each hop is a parabola over its share of the time, peaking at `height`.
    float hop = t * jumps_;
    // frac is the progress within the current hop. With jumps_ 2, t = 0.25 gives hop 0.5 and frac
    // 0.5, so lift is height_ * 4 * 0.25, the full height; t = 0.5 gives hop 1 and frac 0, back on
    // the straight line.
    float frac = hop - std::floor(hop);
    float lift = height_ * 4.0f * frac * (1.0f - frac);
    target_->setPosition(start_ + Vec2(delta_.x * t, delta_.y * t + lift));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}
bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    to_ = position;
    // The zero travel is a placeholder until the start position is known; going through
    // JumpBy::init keeps its check on jumps.
    return JumpBy::init(duration, Vec2(), height, jumps);
}
JumpTo* JumpTo::clone() const { return create(duration_, to_, height_, jumps_); }
JumpTo* JumpTo::reverse() const { return noReverse("JumpTo"); }
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Worked out anew on each start, so a repeated JumpTo that begins on its goal gets a zero
    // delta and hops in place.
    delta_ = to_ - start_;
}

// ---- BezierBy / BezierTo ----------------------------------------------------

namespace {

float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1.0f - t;
    return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}
bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}
BezierBy* BezierBy::clone() const { return create(duration_, config_); }
BezierBy* BezierBy::reverse() const {
    // The same curve walked from its end: relative to the end point, in reverse order.
    BezierConfig r;
    // On one axis, controls 2 and 6 with end 10 become -4 and -8 with end -10: starting from 10,
    // that passes the same points 6 and 2 and ends at 0.
    r.control1 = config_.control2 - config_.end;
    r.control2 = config_.control1 - config_.end;
    r.end = -config_.end;
    return create(duration_, r);
}
void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void BezierBy::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setPosition(start_ + config_.end);
        return;
    }
    // The curve's first point is 0 because config_ holds offsets from the start; start_ is added
    // afterwards.
    Vec2 p(bezierAt(0, config_.control1.x, config_.control2.x, config_.end.x, t),
           bezierAt(0, config_.control1.y, config_.control2.y, config_.end.y, t));
    target_->setPosition(start_ + p);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}
bool BezierTo::init(float duration, const BezierConfig& config) {
    absolute_ = config;
    return BezierBy::init(duration, config);
}
// Copies absolute_, since config_ holds offsets from this action's own start_ once it has run.
BezierTo* BezierTo::clone() const { return create(duration_, absolute_); }
BezierTo* BezierTo::reverse() const { return noReverse("BezierTo"); }
void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Needs the start_ captured by the base call. absolute_ stays untouched, so a later start from
    // another place gets fresh offsets.
    config_.control1 = absolute_.control1 - start_;
    config_.control2 = absolute_.control2 - start_;
    config_.end = absolute_.end - start_;
}

}  // namespace eng
