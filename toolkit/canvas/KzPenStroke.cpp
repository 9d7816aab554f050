// KzPen: stamping along lines and curves. Stamps are spaced by arc length from the
// previous stamp, never from the previous input point, so the spacing holds however
// finely or coarsely the path is sampled.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/canvas/KzCurveMath.h"
#include "toolkit/canvas/KzPen.h"

namespace {
// Places brush stamps along straight lines, Bezier curves and smoothed point lists. The public
// draw calls bring their shapes down to walkLine, which steps from lastStampPoint_ towards the
// target and calls stamp for each position. lastStampPoint_ and firstStep_ outlive a call, so
// leftover distance carries over into the next line or curve segment. Lines and curves are refused
// while drawStepDepth_ is zero, and each may open the pen's own render target around its stamps.
constexpr const char* kTag = "KzPen";
}

bool KzPen::beginOwnTarget() {
    // A target that is already drawing belongs to an outer caller, so false is returned and
    // endOwnTarget leaves it open.
    if (!continuousLine_ || !lineRender_ || lineRender_->isDrawing()) return false;
    lineRender_->begin();
    return lineRender_->isDrawing();
}

void KzPen::endOwnTarget(bool begun) {
    if (!begun) return;
    flushBatch();  // batch stamps belong to this target
    lineRender_->end();
}

void KzPen::stamp(const eng::Vec2& at, const eng::Vec2& from, const eng::Vec2& to, bool turn) {
    eng::Sprite* s = batchMode_ ? nextBatchSprite() : brush_;
    s->setPosition(at);
    if (randomColorEveryPoint_) {
        s->setColor(randomColor());
    } else if (smoothColorEveryPoint_ && !penColors_.empty()) {
        advanceSmoothColor();
        s->setColor(smoothColor());
    }
    if (randomRotate_) {
        s->setRotation(static_cast<float>(KzUtils::randomInt(2 * randomRotateRange_) - randomRotateRange_ + 1));
    } else if (penAutoRotate_ && turn) {
        s->setRotation(-KzUtils::radianToDegree(KzUtils::twoPointRadianNormal(to, from)));
    }
    ++stampCount_;
    // Batch sprites are only positioned here and drawn by flushBatch; the single brush_ is reused,
    // so it must be drawn before the next stamp moves it.
    if (batchMode_) return;
    if (eng::Renderer* r = eng::Director::instance().getRenderer()) s->visit(*r, eng::AffineTransform::identity(), 255);
}

bool KzPen::walkLine(const eng::Vec2& a, const eng::Vec2& b) {
    // Only the first step uses a; later calls measure from the last stamp.
    eng::Vec2 start = firstStep_ ? a : lastStampPoint_;
    if (firstStep_) lastStampPoint_ = a;
    float step = static_cast<float>(drawStep_);
    float d = start.distance(b);
    if (d < step) {
        // lastStampPoint_ stays put, so short moves add up: with a step of 5, straight moves of 2
        // stamp nothing at 2 and 4, then one stamp at 5 when the third reaches 6.
        if (!firstStep_) return false;
        // An auto-rotating brush has no direction yet, so only the position is recorded.
        if (!penAutoRotate_) stamp(b, b, b, false);
        lastStampPoint_ = b;
        firstStep_ = false;
        return true;
    }
    // Multiples of the step from the start, so rounding never drifts along a long line.
    for (int k = (firstStep_ && !penAutoRotate_) ? 0 : 1; k * step <= d; ++k) {
        // With a step of 5 and d of 12, k = 1 and 2 stamp at 5 and 10; the last 2 units are left
        // for the next call.
        eng::Vec2 at = start + (b - start) * (k * step / d);
        if (autoRotatePending_) {
            // The held-back starting stamp is made now that the first step gives it a direction.
            stamp(start, start, at, true);
            autoRotatePending_ = false;
        }
        stamp(at, lastStampPoint_, at, true);
        lastStampPoint_ = at;
    }
    firstStep_ = false;
    return true;
}

bool KzPen::drawLine(const eng::Vec2& a, const eng::Vec2& b) {
    if (drawStepDepth_ == 0) {
        ENG_LOGW(kTag, "drawLine outside beginDraw/endDraw ignored");
        return false;
    }
    bool begun = beginOwnTarget();
    bool moved = walkLine(a, b);
    endOwnTarget(begun);
    return moved;
}

void KzPen::bezierLine(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p1) {
    // One sample per 4 units of control polygon length, which is never shorter than the curve: 100
    // units give 25 samples. Below 4 units n is 0 and only the closing walk to p1 runs.
    int n = static_cast<int>((p0.distance(c1) + c1.distance(c2) + c2.distance(p1)) / 4);
    eng::Vec2 current = p0;
    for (int i = 0; i < n; ++i) {
        eng::Vec2 on = kzcurve::cubicPoint(p0, c1, c2, p1, static_cast<float>(i) / n);
        if (walkLine(current, on)) current = on;
    }
    walkLine(current, p1);
}

void KzPen::drawBezier(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p1) {
    if (drawStepDepth_ == 0) {
        ENG_LOGW(kTag, "drawBezier outside beginDraw/endDraw ignored");
        return;
    }
    bool begun = beginOwnTarget();
    bezierLine(p0, c1, c2, p1);
    endOwnTarget(begun);
}

void KzPen::drawQuadraticBezier(const eng::Vec2& p0, const eng::Vec2& c, const eng::Vec2& p1) {
    eng::Vec2 c1, c2;
    kzcurve::quadraticToCubic(p0, c, p1, c1, c2);
    KzPen::drawBezier(p0, c1, c2, p1);  // this brush only; a double pen forwards itself
}

void KzPen::drawSmoothLine(const std::vector<eng::Vec2>& points, float tension) {
    if (points.empty()) {
        ENG_LOGW(kTag, "drawSmoothLine: no points");
        return;
    }
    if (points.size() < 3) {
        // A single point becomes a zero-length line, which leaves a dot only as a stroke's first
        // step without auto-rotation.
        drawLine(points.front(), points.back());
        return;
    }
    for (const kzcurve::Segment& s : kzcurve::smoothSegments(points, tension)) {
        if (s.quadratic) drawQuadraticBezier(s.p0, s.c1, s.p1);
        else
            drawBezier(s.p0, s.c1, s.c2, s.p1);
    }
}
