// Scale and rotation actions.
// Depends on Action, ActionMath and Node; must never keep the target after stop.
#include "engine/actions/TransformActions.h"

#include <cmath>

#include "engine/actions/ActionMath.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

ScaleBy* ScaleBy::create(float duration, float sx, float sy) { return createAutoreleased<ScaleBy>(duration, sx, sy); }
bool ScaleBy::init(float duration, float sx, float sy) {
    byX_ = sx;
    byY_ = sy;
    return initWithDuration(duration);
}
ScaleBy* ScaleBy::clone() const { return create(duration_, byX_, byY_); }
// The inverse factors undo the change relative to the scale at the reverse's own start: 3 scaled
// by 2 gives 6, and 6 scaled by 0.5 gives 3 again. A zero factor has no inverse.
ScaleBy* ScaleBy::reverse() const {
    if (byX_ == 0.0f || byY_ == 0.0f) return noReverse("ScaleBy with a zero factor");
    return create(duration_, 1.0f / byX_, 1.0f / byY_);
}
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}
void ScaleBy::update(float t) {
    if (!target_) return;
    target_->setScaleX(actmath::lerp(startX_, endX_, t));
    target_->setScaleY(actmath::lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return createAutoreleased<ScaleTo>(duration, sx, sy); }
bool ScaleTo::init(float duration, float sx, float sy) {
    toX_ = sx;
    toY_ = sy;
    // Factors of 1 are placeholders; the goal lives in toX_ and toY_ and takes effect at start.
    return ScaleBy::init(duration, 1.0f, 1.0f);
}
ScaleTo* ScaleTo::clone() const { return create(duration_, toX_, toY_); }
ScaleTo* ScaleTo::reverse() const { return noReverse("ScaleTo"); }
// The base call captures the start scale and also sets the ends from its factors, so the goals
// must be written after it. ScaleBy::update then serves both forms.
void ScaleTo::startWithTarget(Node* target) {
    ScaleBy::startWithTarget(target);
    endX_ = toX_;
    endY_ = toY_;
}

RotateBy* RotateBy::create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }
bool RotateBy::init(float duration, float degrees) {
    // A NaN or infinite angle would spread through the interpolation into the node's rotation.
    if (!std::isfinite(degrees)) {
        ENG_LOGW("Action", "RotateBy: angle is not finite");
        return false;
    }
    by_ = degrees;
    return initWithDuration(duration);
}
RotateBy* RotateBy::clone() const { return create(duration_, by_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -by_); }
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    end_ = start_ + by_;
}
void RotateBy::update(float t) {
    if (target_) target_->setRotation(actmath::lerp(start_, end_, t));
}

RotateTo* RotateTo::create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }
bool RotateTo::init(float duration, float degrees) {
    if (!std::isfinite(degrees)) {
        ENG_LOGW("Action", "RotateTo: angle is not finite");
        return false;
    }
    to_ = degrees;
    // by_ is not set here because the turn depends on the node's rotation at start.
    return initWithDuration(duration);
}
RotateTo* RotateTo::clone() const { return create(duration_, to_); }
RotateTo* RotateTo::reverse() const { return noReverse("RotateTo"); }
void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // Difference folded into [-180, 180): the short way round.
    float diff = std::fmod(to_ - start_, 360.0f);
    // fmod keeps the sign of its first argument and leaves diff between -360 and 360, so one
    // correction is enough. From 350 to 10 it gives -340, which becomes 20; an exact half turn of
    // 180 becomes -180.
    if (diff >= 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    by_ = diff;
    end_ = start_ + diff;
}
void RotateTo::update(float t) {
    if (!target_) return;
    // The last step lands on the angle asked for, not on an equivalent one 360 away.
    target_->setRotation(t == 1.0f ? to_ : start_ + by_ * t);
}

}  // namespace eng
