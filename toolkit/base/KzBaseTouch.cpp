// KzBase, the one-touch stream: the hit test, accepting a touch, the click
// tolerance, dragging (axis locks, relative moves, the move-able rectangle and the
// will-move-to veto), click and double-click on release, and cancellation.
// The host node is retained for the length of each report, so a handler may remove
// the node from the stage without the rest of the report touching freed memory.
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/touch/Touch.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/base/KzBase.h"

namespace {

// Inside this many points of where it began (strictly, per axis) a touch is a click.
constexpr float kClickTolerance = 15.0f;
// A step of more than this many points (world) in one report sets a direction.
constexpr float kTurnStep = 20.0f;

}  // namespace

// A handler may have taken the node off its parent in the middle of a gesture. The last known
// point then stands in, so the later records of that touch still get a usable location.
eng::Vec2 KzBase::parentLocation(const eng::Vec2& world) const {
    const eng::Node* parent = nodeInstance()->getParent();
    return parent ? parent->convertToNodeSpace(world) : lastParent_;
}

bool KzBase::wantsPressedLook() const {
    // A suffix counts as an effect by itself: a click-able node with clickEffect off but a suffix
    // set still changes its look.
    return (clickAble && (clickEffect || hasSelectedSuffix())) || (moveAble && (moveEffect || hasSelectedSuffix()));
}

// A custom rectangle replaces the content rectangle instead of adding to it. In node space it
// follows the node's moves, scale and rotation; in world space it stays put while the node moves.
bool KzBase::containsTouchLocation(eng::Touch* touch) {
    eng::Node* node = nodeInstance();
    eng::Vec2 world = touch->getLocation();
    if (customTouchRectSet_) {
        if (customTouchRectInNodeSpace_) return customTouchRect_.containsPoint(node->convertToNodeSpace(world));
        return customTouchRect_.containsPoint(world);
    }
    return getContentRectNotTransform().containsPoint(node->convertToNodeSpace(world));
}

bool KzBase::touchBegan(eng::Touch* touch) {
    if (!touch) {
        ENG_LOGW("KzBase", "touchBegan: no touch");
        return false;
    }
    eng::Node* node = nodeInstance();
    if (!moveAble && !clickAble) return false;
    if (!enabled_) return false;
    if (!invisibleTouchAble && !KzUtils::isVisibleInParent(node)) return false;
    // While touch 0 drives some node, touch 1 is refused here, but touch 0 itself passes, so a
    // second node can also accept it.
    if (exclusiveTouch && globalMovingTouchId != -1 && globalMovingTouchId != touch->getId()) return false;
    // One touch at a time: a second one must not overwrite the start points recorded for the
    // first.
    if (trackedId_ != -1 || multiTouchHappened_) return false;
    if (!containsTouchLocation(touch)) return false;

    eng::RefPtr<eng::Node> keep(node);
    // trackedId_ goes back to -1 at release, while gestureId_ keeps the id; the two-finger code
    // uses it to tell the second finger from the first.
    trackedId_ = gestureId_ = globalMovingTouchId = touch->getId();
    touching_ = true;
    startNodePos_ = node->getPosition();
    eng::Vec2 world = touch->getLocation();
    // Start and last points begin equal, so the first record measures zero movement. They are set
    // before the look and the handler below, which may already ask for a record.
    lastParent_ = startParent_ = parentLocation(world);
    startWorld_ = lastWorld_ = turnPoint_ = world;
    maxMove_ = eng::Vec2();
    beganMs_ = KzUtils::millisecond();
    // Zero means nothing measured yet: the first two-finger report then only stores a distance and
    // changes no scale or rotation.
    lastDistance_ = lastAngle_ = 0;
    firstMove_ = true;
    if (wantsPressedLook()) setEffect(true);
    maybeClick_ = true;
    doEventTouchAble(node, touch);
    return true;
}

void KzBase::trackDirection(const eng::Vec2& world) {
    eng::Vec2 step = world - lastWorld_;
    bool plusX = step.x > kTurnStep ? true : (step.x < -kTurnStep ? false : towardsPlusX_);
    bool plusY = step.y > kTurnStep ? true : (step.y < -kTurnStep ? false : towardsPlusY_);
    // Moving from x 100 to 130 sets the direction to plus; going on to 105 is a step of -25, so
    // the turn point becomes 130. Steps of 20 or less keep the old direction. The first report
    // cannot count as a turn, because the direction flags are left over from the previous gesture.
    if (!firstMove_ && (plusX != towardsPlusX_ || plusY != towardsPlusY_)) turnPoint_ = lastWorld_;
    towardsPlusX_ = plusX;
    towardsPlusY_ = plusY;
    firstMove_ = false;
}

eng::Vec2 KzBase::draggedPosition(const eng::Vec2& parentLoc) const {
    eng::Vec2 current = nodeInstance()->getPosition();
    // Absolute dragging adds the whole finger path to the start position; relative dragging adds
    // the last step to the present one. With a node starting at 90, a limit of 100 and a finger
    // going +30 then -10, absolute stays at 100 (110 clamped) and relative goes to 90.
    eng::Vec2 wanted = relativeMove ? current + (parentLoc - lastParent_) : startNodePos_ + (parentLoc - startParent_);
    eng::Vec2 out(moveAbleX ? wanted.x : current.x, moveAbleY ? wanted.y : current.y);
    const eng::Rect& r = moveAbleRect_;
    // Bounds apply unless both sizes are zero. A rectangle with height but no width pins x to its
    // left edge, even when moveAbleX is off.
    if (r.size.width != 0 || r.size.height != 0) {
        out.x = eng::clampf(out.x, r.minX(), r.maxX());
        out.y = eng::clampf(out.y, r.minY(), r.maxY());
    }
    return out;
}

void KzBase::dragTo(const eng::Vec2& parentLoc, eng::Touch* touch) {
    eng::Node* node = nodeInstance();
    // Made before trackDirection, so a turn found in this report shows in moveFromTurn from the
    // next record on. The record dies with this call; handlers must not keep the pointer.
    std::unique_ptr<KzTouchEvent> event(newTouchEndedEvent(touch));
    trackDirection(touch->getLocation());
    if (moveAbleX || moveAbleY) {
        // Replaces the finger's place with the node's proposed one. The position is read back from
        // the record below, so a will-move-to handler can alter the target as well as refuse it.
        event->location = draggedPosition(parentLoc);
        // moveAble is tested again because the handler may have switched dragging off.
        if (!doEventWillMoveTo(node, event.get()) || !moveAble) return;
        node->setPosition(event->location);
        doEventMoving(node, event.get());
    } else {
        // With both axes locked the node stays put and nobody is asked for a veto; the moving
        // event carries the finger's place instead.
        event->location = parentLoc;
        doEventMoving(node, event.get());
    }
}

void KzBase::touchMoved(eng::Touch* touch) {
    if (!touch || touch->getId() != trackedId_) return;
    eng::RefPtr<eng::Node> keep(nodeInstance());
    eng::Node* node = keep.get();
    eng::Vec2 world = touch->getLocation();
    eng::Vec2 parentLoc = parentLocation(world);
    if (!multiTouching_) {
        // Worked out afresh in each report: a finger that goes from 100 to 130 and back to 110 is
        // a click again, unless a second finger took part.
        maybeClick_ = !multiTouchHappened_ && std::fabs(world.x - startWorld_.x) < kClickTolerance &&
                      std::fabs(world.y - startWorld_.y) < kClickTolerance;
        if (doEventBeforeMoving(node, touch)) {
            if (moveAble) dragTo(parentLoc, touch);
            if (clickAble && !maybeClick_ && !moveAble && (clickEffect || hasSelectedSuffix())) setEffect(isSelected_);
        }
    }
    // Updated last, since the step and the direction above are measured from the previous report.
    // It also runs when a move is vetoed or two fingers are down, so a relative drag resumes
    // without a jump.
    lastParent_ = parentLoc;
    lastWorld_ = world;
}

void KzBase::touchEnded(eng::Touch* touch) {
    if (!touch || touch->getId() != trackedId_) return;
    eng::RefPtr<eng::Node> keep(nodeInstance());
    eng::Node* node = keep.get();
    // Drops the pressed look before a click toggles selection; setIsSelected then puts on the new
    // look, and the click handler already reads the new state.
    if (wantsPressedLook()) setEffect(isSelected_);
    if (clickAble && maybeClick_ && !multiTouchHappened_ && enabled_) {
        if (selectAble) setIsSelected(!isSelected_);
        int64_t now = KzUtils::millisecond();
        // With an interval of 250, clicks at 1000 and 1200 ms give a click and then a
        // double-click, so a double-click follows a plain click. A third at 1400 is a double-click
        // too, as each one restarts the interval.
        if (now - lastClickMs_ > dblClickInterval || !onDblClick_) doEventClick(node, touch);
        else
            doEventDblClick(node, touch);
        lastClickMs_ = now;
    }
    std::unique_ptr<KzTouchEvent> event(newTouchEndedEvent(touch));
    // A click-able node released within the tolerance was clicked, not moved. A node that is only
    // move-able gets move-ended even for a tap.
    if (moveAble && !(maybeClick_ && clickAble)) {
        if (selectAble) setIsSelected(true);
        doEventMoveEnded(node, event.get());
    }
    if (trackedId_ == globalMovingTouchId) globalMovingTouchId = -1;
    // The tracking is cleared before the touch-ended event, so its handler finds the node free for
    // a new touch.
    trackedId_ = -1;
    touching_ = false;
    multiTouchHappened_ = false;
    doEventTouchEnded(node, event.get());
}

void KzBase::touchCancelled(eng::Touch* touch) {
    if (!touch || touch->getId() != trackedId_) return;
    eng::RefPtr<eng::Node> keep(nodeInstance());
    ENG_LOGD("KzUtils", "%s: %s", "touchCancelled", "touch cancelled");
    {
        std::unique_ptr<KzTouchEvent> event(newTouchEndedEvent(touch));
        // The touch is still tracked during this event. If the handler calls resetVariable, the
        // touchEnded call below finds no matching id and sends nothing.
        doEventTouchCancelled(keep.get(), event.get());
    }
    touchEnded(touch);
}

KzTouchEvent* KzBase::newTouchEndedEvent(eng::Touch* touch) {
    auto* e = new KzTouchEvent();
    eng::Vec2 world = touch ? touch->getLocation() : lastWorld_;
    e->location = parentLocation(world);
    e->moveFromStart = e->location - startParent_;
    e->moveFromStartInWorld = world - startWorld_;
    // The farthest distance from the start on each axis: going to +40 and back to -10 leaves 40.
    // It grows only when a record is made, so a node that is not move-able first measures it at
    // release or cancellation.
    maxMove_.x = std::max(maxMove_.x, std::fabs(e->moveFromStartInWorld.x));
    maxMove_.y = std::max(maxMove_.y, std::fabs(e->moveFromStartInWorld.y));
    e->maxMoveInWorld = maxMove_;
    e->moveFromLast = world - lastWorld_;
    e->moveFromTurn = world - turnPoint_;
    e->duration = KzUtils::millisecond() - beganMs_;
    e->touch = touch;
    return e;
}

void KzBase::resetVariable() {
    // The shared id is freed only if this node holds it, so another node's drag goes on. Later
    // reports of the dropped finger fail the id test and are ignored.
    if (trackedId_ != -1 && trackedId_ == globalMovingTouchId) globalMovingTouchId = -1;
    trackedId_ = -1;
    touching_ = false;
    multiTouchHappened_ = false;
    multiTouching_ = false;
    lastDistance_ = lastAngle_ = 0;
}
