// KzBase, two-finger gestures from the all-touches stream: a second finger on a
// node that is being touched pinches its scale (within the absolute limits, keeping
// a mirrored node's sign) and twists its rotation. A second finger also turns the
// gesture's click off for good. Only reaches nodes registered for all touches.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/touch/Touch.h"
#include "toolkit/base/KzBase.h"

namespace {

const eng::Touch* secondFinger(const std::vector<eng::Touch*>& touches, int gestureId) {
    for (const eng::Touch* t : touches)
        if (t && t->getId() != gestureId) return t;
    return nullptr;
}

// A pinched scale: the factor applied, then the absolute value held in the limits.
float pinchedScale(float scale, double factor, float minScale, float maxScale) {
    double s = scale * factor;
    double mag = std::fabs(s);
    if (mag < minScale) mag = minScale;
    if (mag > maxScale) mag = maxScale;
    return static_cast<float>(s < 0 ? -mag : mag);
}

}  // namespace

void KzBase::touchesBegan(const std::vector<eng::Touch*>& touches) {
    if (trackedId_ == -1 || !(multiTouchScale || multiTouchRotate)) return;
    if (!secondFinger(touches, gestureId_)) return;
    multiTouching_ = true;
    multiTouchHappened_ = true;
    maybeClick_ = false;
}

void KzBase::touchesMoved(const std::vector<eng::Touch*>& touches) {
    if (trackedId_ == -1 || !multiTouching_) return;
    const eng::Touch* other = secondFinger(touches, gestureId_);
    if (!other) return;
    eng::RefPtr<eng::Node> keep(nodeInstance());
    eng::Vec2 v = other->getLocation() - lastWorld_;
    double d = std::sqrt(double(v.x) * v.x + double(v.y) * v.y);
    if (lastDistance_ != 0) {
        if (multiTouchScale) pinch(d);
        if (multiTouchRotate) twist(v);
    }
    lastDistance_ = d;
}

void KzBase::pinch(double distance) {
    eng::Node* node = nodeInstance();
    float width = eng::Director::instance().getWinSize().width;
    if (width <= 0) {
        ENG_LOGW("KzBase", "pinch: the window has no width; scale left as it is");
        return;
    }
    double factor = 1.0 + 2.0 * (distance - lastDistance_) / width;
    float sx = node->getScaleX(), sy = node->getScaleY();
    float nx = pinchedScale(sx, factor, minScale, maxScale);
    if (sx == sy) {
        node->setScale(nx);
    } else {
        node->setScaleX(nx);
        node->setScaleY(pinchedScale(sy, factor, minScale, maxScale));
    }
}

void KzBase::twist(const eng::Vec2& v) {
    // Two fingers on the same spot have no direction; wait for the next report.
    if (v.x == 0 && v.y == 0) return;
    // Angle of the line between the fingers, counter-clockwise in [0, 360).
    double a = std::atan2(double(v.y), double(v.x)) * 57.29578;
    if (a < 0) a += 360.0;
    if (lastAngle_ != 0) {
        eng::Node* node = nodeInstance();
        double r = node->getRotation() - (a - lastAngle_);
        if (r > 360) r -= 360;
        else if (r < 0)
            r += 360;
        node->setRotation(static_cast<float>(r));
    }
    lastAngle_ = a;
}

void KzBase::touchesEnded(const std::vector<eng::Touch*>&) {
    multiTouching_ = false;
    lastDistance_ = lastAngle_ = 0;
}

void KzBase::touchesCancelled(const std::vector<eng::Touch*>&) {
    ENG_LOGD("KzUtils", "%s: %s", "touchesCancelled", "touches cancelled");
    resetVariable();
}
