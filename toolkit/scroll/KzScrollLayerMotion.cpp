// KzScrollLayer, motion: the layer's own drag (the rubber band past either end),
// lift-off (page snap, fling with overshoot, spring back), pausing, and dragging an
// item out of the list.
#include <cmath>
#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/touch/Touch.h"
#include "toolkit/scroll/KzScrollLayer.h"

namespace {

// Finger steps past an end are damped by kBand / (overshoot + kBand).
constexpr float kBand = 50.0f;
// A lift-off this far (points) from where the touch began changes the page.
constexpr float kPageDragThreshold = 100.0f;
// A lift-off faster than this and longer than kFlingMinDistance flings.
constexpr int64_t kFlingMaxMs = 300;
constexpr float kFlingMinDistance = 30.0f;
// Divided in whole numbers by the touch time to get how many extra drag lengths a fling travels:
// 60 ms gives 200 / 60 = 3.
constexpr int64_t kFlingScale = 200;
constexpr float kOvershoot = 50.0f;
// Along the axis, an item held this far before its drag starts scrolls the list.
constexpr float kItemDragSlop = 10.0f;
constexpr float kItemDragDelay = 0.3f;
constexpr float kResumeDelay = 0.1f;
constexpr const char* kResumeKey = "KzScrollLayer.resume";

}  // namespace

void KzScrollLayer::enableAxisMovement() { useAxis(isHScrollbox()); }

void KzScrollLayer::stopScrollMoves() { stopActionByTag(kScrollActionTag); }

// ---- the layer's own drag ------------------------------------------------------------------

void KzScrollLayer::doEventTouchAble(eng::Node* node, void* data) {
    KzLayer::doEventTouchAble(node, data);
    draggingItem_ = false;
    stopAllActions();  // a finger catches a fling
    // The first step in doEventWillMoveTo is measured from this point, so it has to be taken
    // afresh for each touch.
    if (auto* touch = static_cast<eng::Touch*>(data)) lastTouch_ = parentPoint(touch->getLocation());
}

bool KzScrollLayer::doEventWillMoveTo(eng::Node* node, void* data) {
    auto* event = static_cast<KzTouchEvent*>(data);
    if (!limitScroll_ && event && event->touch) {
        eng::Vec2 finger = parentPoint(event->touch->getLocation());
        float step = along(finger) - along(lastTouch_);
        lastTouch_ = finger;
        float p = getScrollPosition(), lo = getMinPosition(), hi = getMaxPosition();
        if (p < lo || p > hi) {
            float bound = p < lo ? lo : hi;
            // The damping depends on how far out the layer already is, so steps back towards the
            // end are damped as well. At 50 points past hi, a finger step of 10 moves the layer 10
            // * 50 / (50 + 50) = 5 points. The location must be rewritten before the base class
            // call below, which is handed the same event.
            event->location = withAlong(event->location, p + step * kBand / (std::fabs(p - bound) + kBand));
        }
    }
    return KzLayer::doEventWillMoveTo(node, data);
}

void KzScrollLayer::doEventMoveEnded(eng::Node* node, void* data) {
    KzLayer::doEventMoveEnded(node, data);
    auto* event = static_cast<KzTouchEvent*>(data);
    if (event && isEnabled() && !draggingItem_ && !scrollPaused_)
        updateScrollPosition(along(event->moveFromStartInWorld), event->duration);
    // doItemDragEnd leaves this flag set, so it is cleared here, after the test above. Clearing it
    // earlier would let the finger travel of an item drag page or fling the list.
    draggingItem_ = false;
}

// ---- lift-off ---------------------------------------------------------------------------------

void KzScrollLayer::runScrollMove(eng::FiniteTimeAction* move, bool afterFling) {
    // Weak, so that a callback owned by the layer's own action does not keep the layer alive.
    eng::WeakRef<KzScrollLayer> self(this);
    auto done = eng::CallFunc::create([self, afterFling] {
        KzScrollLayer* layer = self.get();
        if (!layer) return;
        // Page moves pass false, because showPage has already loaded the items and updated the
        // buttons for its target.
        if (afterFling) layer->finishFling();
        else
            layer->doEventScrollStoped(layer);
    });
    eng::Action* action = runAction(eng::Sequence::create(move, done));
    // The tag covers the move and its callback together, so stopScrollMoves cancels both and an
    // interrupted move reports no stop.
    if (action) action->setTag(kScrollActionTag);
}

// Runs at the end of a fling or spring back, and directly from updateScrollPosition when the list
// is already at rest within its range.
void KzScrollLayer::finishFling() {
    if (lazyLoad_) lazyLoadPage(getPageFromPosition(getScrollPosition()), true);
    updateScrollButtons();
    doEventScrollStoped(this);
}

void KzScrollLayer::flingTo(float target, float lo, float hi) {
    auto moveTo = [this](float duration, float at) {
        return eng::MoveTo::create(duration, withAlong(getPosition(), at));
    };
    if (target < lo || target > hi) {
        float bound = target < lo ? lo : hi;
        // The overshoot is a fixed 50 points, however far out the target lies. With hi = 0 and a
        // target of 120, the list runs to 50 in 0.1 s and settles back on 0 in 0.3 s. Under
        // limitScroll_ an empty delay takes the place of the first leg, and the list goes straight
        // to the bound.
        float beyond = target < lo ? lo - kOvershoot : hi + kOvershoot;
        eng::FiniteTimeAction* first = limitScroll_ ? static_cast<eng::FiniteTimeAction*>(eng::DelayTime::create(0))
                                                    : eng::EaseSineIn::create(moveTo(0.1f, beyond));
        runScrollMove(eng::Sequence::create(first, eng::EaseSineOut::create(moveTo(0.3f, bound))), true);
        return;
    }
    runScrollMove(eng::EaseSineOut::create(moveTo(0.3f, target)), true);
}

// Decides what follows a lift-off from the net finger travel along the axis and the touch time.
// With pageScrollAni_ off nothing happens here, neither a snap nor a spring back.
void KzScrollLayer::updateScrollPosition(float delta, int64_t durationMs) {
    if (!pageScrollAni_) return;
    if (pageMode_) {
        // The signs differ because later pages lie at smaller x but larger y, as
        // getPageFromPosition shows. A travel of -120 therefore means the next page in a
        // horizontal list and the previous one in a vertical list; anything within 100 either way
        // returns to the current page.
        bool forward = isHScrollbox() ? delta < -kPageDragThreshold : delta > kPageDragThreshold;
        bool backward = isHScrollbox() ? delta > kPageDragThreshold : delta < -kPageDragThreshold;
        if (forward) showNextPage();
        else if (backward)
            showPrevPage();
        else
            showCurrPage(true);
        return;
    }
    stopScrollMoves();
    eng::Size win = eng::Director::instance().getWinSize();
    float window = isHScrollbox() ? win.width : win.height;
    float p = getScrollPosition(), lo = getMinPosition(), hi = getMaxPosition();
    // The test for a positive duration also protects the division below, and it lets showLast pass
    // (0, 0) to mean "no fling".
    if (durationMs > 0 && durationMs < kFlingMaxMs && std::fabs(delta) > kFlingMinDistance) {
        // Whole multiples only: a flick slower than 200 ms adds nothing.
        int64_t k = kFlingScale / durationMs;
        // With k = 3 a travel of 80 points aims 240 points further on. The clamp allows one window
        // past either end, so the target can still fall outside the range and make flingTo
        // overshoot.
        float target = eng::clampf(p + static_cast<float>(k) * delta, lo - window, hi + window);
        flingTo(target, lo, hi);
    } else if (p < lo || p > hi) {
        // Linear on purpose: the spring back keeps an even pace.
        runScrollMove(eng::MoveTo::create(0.2f, withAlong(getPosition(), p < lo ? lo : hi)), true);
    } else {
        // Nothing has to move, but the buttons, lazy loading and the stop event are still due.
        finishFling();
    }
}

// ---- pausing ----------------------------------------------------------------------------------------

void KzScrollLayer::pauseScroll() {
    // A resume still waiting from an earlier call would otherwise end this new pause a moment
    // later.
    unschedule(kResumeKey);
    // Makes doEventMoveEnded ignore the lift-off. A move that is already running is not stopped
    // here.
    scrollPaused_ = true;
    moveAbleX = moveAbleY = false;
}

void KzScrollLayer::resumeScroll() {
    eng::WeakRef<KzScrollLayer> self(this);
    // The pause lasts another 0.1 s, so a lift-off within that time is still ignored. The key is
    // what lets pauseScroll cancel the wait.
    scheduleOnce(
        [self](float) {
            if (KzScrollLayer* layer = self.get()) {
                layer->scrollPaused_ = false;
                layer->enableAxisMovement();
            }
        },
        kResumeKey, kResumeDelay);
}

// ---- dragging an item out ------------------------------------------------------------------------------

void KzScrollLayer::onItemTouchAble(eng::Node* item, void*) {
    if (!item || !itemDragAble_) return;
    item->stopActionByTag(kItemDragActionTag);
    eng::WeakRef<KzScrollLayer> self(this);
    auto start = eng::CallFuncN::create([self](eng::Node* n) {
        if (KzScrollLayer* layer = self.get()) layer->doItemDragBegan(n);
    });
    // The hold is timed by an action on the item, not on the layer. The layer's stopAllActions
    // therefore leaves it running, and the item handlers below can cancel it by tag.
    eng::Action* action = item->runAction(eng::Sequence::create(eng::DelayTime::create(kItemDragDelay), start));
    if (action) action->setTag(kItemDragActionTag);
}

void KzScrollLayer::onItemMoving(eng::Node* item, void* data) {
    auto* event = static_cast<KzTouchEvent*>(data);
    if (!item || !event) return;
    if (!draggingItem_) {
        // Before the drag starts, only travel along the scroll axis cancels the hold: 12 points
        // along it do, while 40 points across it do not.
        if (std::fabs(along(event->moveFromStart)) > kItemDragSlop) item->stopActionByTag(kItemDragActionTag);
        return;
    }
    eng::Ref* target = target_.get();
    if (target && onDragMoving_) (target->*onDragMoving_)(item, data);
}

void KzScrollLayer::onItemTouchEnded(eng::Node* item, void* data) {
    if (!item) return;
    // A touch released before the 0.3 s hold is over must not start a drag afterwards.
    item->stopActionByTag(kItemDragActionTag);
    doItemDragEnd(item, data);
}

void KzScrollLayer::doItemDragBegan(eng::Node* item) {
    eng::Ref* target = target_.get();
    // The handler can refuse the drag by returning false, and the list then stays scrollable.
    // Without a handler the drag is allowed.
    if (target && onDragBegan_ && !(target->*onDragBegan_)(item, nullptr)) return;
    draggingItem_ = true;
    moveAbleX = moveAbleY = false;
}

void KzScrollLayer::doItemDragEnd(eng::Node* item, void* data) {
    // The end handler is called only for a drag that really began, so a plain tap or a refused
    // drag does not reach it.
    if (!draggingItem_) return;
    enableAxisMovement();
    eng::Ref* target = target_.get();
    if (target && onDragEnded_) (target->*onDragEnded_)(item, data);
}
