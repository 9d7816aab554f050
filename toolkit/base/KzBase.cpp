// KzBase: events, handler registration, dispatcher registration, owner settings,
// saved state and the host's convenience actions. The touch stream lives in
// KzBaseTouch.cpp, the two-finger gestures in KzBaseGestures.cpp, the pressed look,
// selection and cloning in KzBaseLook.cpp.
#include "toolkit/base/KzBase.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/touch/TouchDispatcher.h"

// Connects a host node to its event handlers, the touch dispatcher and a set of saved settings.
// The doEvent methods pass events to handlers stored by the setOn methods, all called on one
// shared target. enterStage and exitStage bracket the host's time on stage and, with
// auto-registration on, add and remove its dispatcher entries. Saved values have one slot each,
// filled by a save method and read by its restore method. The two statics here are shared by all
// instances, so an object must let go of them when it dies.
int32_t KzBase::globalMovingTouchId = -1;
KzBase* KzBase::toggleSelectedObj_ = nullptr;

namespace {

eng::TouchDispatcher& dispatcher() { return eng::Director::instance().getTouchDispatcher(); }

}  // namespace

KzBase::KzBase() = default;

KzBase::~KzBase() {
    // A node that dies mid-drag must not lock every other node out for good.
    resetVariable();
    // The static pointer would otherwise outlive the object it points to.
    if (toggleSelectedObj_ == this) toggleSelectedObj_ = nullptr;
    // The host removes its registration before it dies; nothing here may reach it.
}

// ---- events ------------------------------------------------------------------------

void KzBase::setTarget(eng::Ref* target) {
    // Null keeps the earlier target, so later setOn calls may pass null and change just the
    // function. Since every handler is called on this one target, all stored functions must belong
    // to its class.
    if (target) eventTarget_.reset(target);
}

// Without a target or a function the event is dropped silently. The handler gets the host node as
// sender.
void KzBase::callHandler(KzEventHandler fn, void* data) {
    eng::Ref* target = eventTarget_.get();
    if (target && fn) (target->*fn)(nodeInstance(), data);
}

bool KzBase::callBoolHandler(KzEventBoolHandler fn, void* data) {
    eng::Ref* target = eventTarget_.get();
    if (target && fn) return (target->*fn)(nodeInstance(), data);
    // True is the answer when nobody is listening, so a false can only come from a handler that
    // returned it.
    return true;
}

// The node argument of these doEvent methods is ignored; the handler is always given this object's
// own host.
void KzBase::doEventTouchAble(eng::Node*, void* data) { callHandler(onTouchAble_, data); }
void KzBase::doEventClick(eng::Node*, void* data) { callHandler(onClick_, data); }
void KzBase::doEventDblClick(eng::Node*, void* data) { callHandler(onDblClick_, data); }
bool KzBase::doEventBeforeMoving(eng::Node*, void* data) { return callBoolHandler(onBeforeMoving_, data); }
bool KzBase::doEventWillMoveTo(eng::Node*, void* data) { return callBoolHandler(onWillMoveTo_, data); }
void KzBase::doEventMoving(eng::Node*, void* data) { callHandler(onMoving_, data); }
void KzBase::doEventMoveEnded(eng::Node*, void* data) { callHandler(onMoveEnded_, data); }
void KzBase::doEventTouchEnded(eng::Node*, void* data) { callHandler(onTouchEnded_, data); }
void KzBase::doEventTouchCancelled(eng::Node*, void* data) { callHandler(onTouchCancelled_, data); }

// Selected handlers take only the sender and no data, so callHandler cannot serve them.
void KzBase::doEventSelected(eng::Node*) {
    eng::Ref* target = eventTarget_.get();
    if (target && onSelected_) (target->*onSelected_)(nodeInstance());
}

void KzBase::doOnExit() {
    // A host that manages its own registration keeps its touch state when it leaves the stage.
    if (autoRegisterTouchDelegate) resetVariable();
}

// Stores one handler; a non-null target replaces the shared one and may switch a
// setting on (never off).
template <typename Fn>
void KzBase::storeHandler(eng::Ref* target, Fn& slot, Fn fn, bool* switchOn) {
    setTarget(target);
    slot = fn;
    // The switch depends on the target alone: a null target stores the function but leaves the
    // setting as it was.
    if (target && switchOn) *switchOn = true;
}

// Click and double-click handlers turn clickAble on, and moving and move-ended handlers turn
// moveAble on. The others switch nothing, so a host with just a touch handler needs touchAble set
// separately before registerTouchHandlers will register it.
void KzBase::setOnTouchAble(eng::Ref* t, KzEventHandler fn) { storeHandler(t, onTouchAble_, fn); }
void KzBase::setOnClick(eng::Ref* t, KzEventHandler fn) { storeHandler(t, onClick_, fn, &clickAble); }
void KzBase::setOnDblClick(eng::Ref* t, KzEventHandler fn) { storeHandler(t, onDblClick_, fn, &clickAble); }
void KzBase::setOnBeforeMoving(eng::Ref* t, KzEventBoolHandler fn) { storeHandler(t, onBeforeMoving_, fn); }
void KzBase::setOnWillMoveTo(eng::Ref* t, KzEventBoolHandler fn) { storeHandler(t, onWillMoveTo_, fn); }
void KzBase::setOnMoving(eng::Ref* t, KzEventHandler fn) { storeHandler(t, onMoving_, fn, &moveAble); }
void KzBase::setOnMoveEnded(eng::Ref* t, KzEventHandler fn) { storeHandler(t, onMoveEnded_, fn, &moveAble); }
void KzBase::setOnSelected(eng::Ref* t, KzSelectedHandler fn) { storeHandler(t, onSelected_, fn); }
void KzBase::setOnTouchEnded(eng::Ref* t, KzEventHandler fn) { storeHandler(t, onTouchEnded_, fn); }
void KzBase::setOnTouchCancelled(eng::Ref* t, KzEventHandler fn) { storeHandler(t, onTouchCancelled_, fn); }

// ---- dispatcher registration ---------------------------------------------------------

void KzBase::registerTouchHandlers(eng::TargetedTouchHandler* one, eng::AllTouchesHandler* all) {
    // Repeated calls are harmless, as a remembered handler is not added twice. Priority and
    // swallowing are handed over at this moment; a later change of priority has to go through
    // setNewTouchPriority to reach the dispatcher.
    if ((clickAble || moveAble || touchAble) && one && !registeredOne_) {
        dispatcher().addTargetedHandler(one, touchPriority, swallowTouches);
        registeredOne_ = one;
    }
    // Independent of the single-touch entry: a host with scaling or rotating on can be registered
    // in both ways at once.
    if ((multiTouchScale || multiTouchRotate) && all && !registeredAll_) {
        dispatcher().addAllTouchesHandler(all, touchPriority);
        registeredAll_ = all;
    }
}

void KzBase::enterStage() {
    // Runs before the flag is tested, so doOnEnter can still decide whether the host registers
    // itself.
    doOnEnter();
    // Before the host's children enter, so a parent is registered before them.
    if (autoRegisterTouchDelegate) addTouchDelegate();
}

void KzBase::exitStage() {
    // The touch state is reset while the host is still registered; removal from the dispatcher
    // comes second.
    doOnExit();
    if (autoRegisterTouchDelegate) unregisterTouchHandlers();
}

void KzBase::unregisterTouchHandlers() {
    if (registeredOne_) dispatcher().removeHandler(registeredOne_);
    if (registeredAll_) dispatcher().removeHandler(registeredAll_);
    // Clearing both lets the next registerTouchHandlers add the handlers again, and makes a second
    // call here do nothing.
    registeredOne_ = nullptr;
    registeredAll_ = nullptr;
}

void KzBase::setNewTouchPriority(int priority) {
    // Stored even when nothing is registered, so that the next registration uses it.
    touchPriority = priority;
    if (registeredOne_) dispatcher().setPriority(priority, registeredOne_);
    if (registeredAll_) dispatcher().setPriority(priority, registeredAll_);
}

void KzBase::setAutoRegisterTouchDelegate(bool on, bool recursive) {
    // Only sets the flag; registration itself changes at the next enterStage or exitStage. If it
    // is turned off while the host is on stage, exitStage no longer removes the handlers, and
    // unregisterTouchHandlers must be called for that.
    autoRegisterTouchDelegate = on;
    if (recursive) forEachKzChild(nodeInstance(), [on](KzBase* kz) { kz->setAutoRegisterTouchDelegate(on, true); });
}

void KzBase::setCustomizeTouchRect(const eng::Rect& rect, bool inNodeSpace) {
    customTouchRect_ = rect;
    // A separate flag records that a rectangle was given, so even an empty one counts as set.
    customTouchRectSet_ = true;
    customTouchRectInNodeSpace_ = inNodeSpace;
}

// ---- enabled and saved state -----------------------------------------------------------

void KzBase::setEnabled(bool enabled, bool) { enabled_ = enabled; }

void KzBase::saveCurrentEnabled(bool recursive) {
    // There is one slot, so a second save before a restore overwrites the first.
    savedEnabled_ = enabled_;
    if (recursive) forEachKzChild(nodeInstance(), [](KzBase* kz) { kz->saveCurrentEnabled(true); });
}

void KzBase::restoreSavedEnabled(bool recursive) {
    // Writes the field directly instead of calling setEnabled. Restore with the same `recursive`
    // value as the save: a child that was not saved gets whatever its slot last held.
    enabled_ = savedEnabled_;
    if (recursive) forEachKzChild(nodeInstance(), [](KzBase* kz) { kz->restoreSavedEnabled(true); });
}

void KzBase::saveCurrentPosition() { savedPosition_ = nodeInstance()->getPosition(); }

void KzBase::restoreSavedPosition(float duration) {
    eng::Node* n = nodeInstance();
    // A positive duration starts an action and returns at once, with the node still on its way;
    // zero or less places it immediately. The scale and rotation restores work the same way.
    if (duration > 0) n->runAction(eng::MoveTo::create(duration, savedPosition_));
    else
        n->setPosition(savedPosition_);
}

void KzBase::saveCurrentScale() {
    // Both axes are kept apart so that a stretched node gets its proportions back.
    savedScaleX_ = nodeInstance()->getScaleX();
    savedScaleY_ = nodeInstance()->getScaleY();
}

void KzBase::restoreSavedScale(float duration) {
    eng::Node* n = nodeInstance();
    if (duration > 0) {
        n->runAction(eng::ScaleTo::create(duration, savedScaleX_, savedScaleY_));
    } else {
        n->setScaleX(savedScaleX_);
        n->setScaleY(savedScaleY_);
    }
}

void KzBase::saveCurrentRotate() { savedRotate_ = nodeInstance()->getRotation(); }

void KzBase::restoreSavedRotate(float duration) {
    eng::Node* n = nodeInstance();
    if (duration > 0) n->runAction(eng::RotateTo::create(duration, savedRotate_));
    else
        n->setRotation(savedRotate_);
}

void KzBase::saveCurrentZOrder() { savedZOrder_ = nodeInstance()->getLocalZOrder(); }
void KzBase::restoreSavedZOrder() { nodeInstance()->setLocalZOrder(savedZOrder_); }

// ---- actions ---------------------------------------------------------------------------

void KzBase::stopHostActivity() {
    eng::Node* n = nodeInstance();
    // Stops everything on the host, including actions and timers that were not started through
    // this class.
    n->stopAllActions();
    n->unscheduleAllSelectors();
}

void KzBase::runActionMoveTo(float duration, const eng::Vec2& to, float delay) {
    eng::FiniteTimeAction* move = eng::MoveTo::create(duration, to);
    // The delay step is added only when it is positive; zero or a negative delay starts the move
    // directly.
    if (delay > 0) nodeInstance()->runAction(eng::Sequence::create(eng::DelayTime::create(delay), move));
    else
        nodeInstance()->runAction(move);
}

void KzBase::runActionMoveTo(float duration, float x, float y, float delay) {
    runActionMoveTo(duration, eng::Vec2(x, y), delay);
}

void KzBase::runActionScaleTo(float duration, float scale) { runActionScaleTo(duration, scale, scale); }

void KzBase::runActionScaleTo(float duration, float sx, float sy) {
    nodeInstance()->runAction(eng::ScaleTo::create(duration, sx, sy));
}

void KzBase::runActionRotateForever(float duration) {
    // One full turn of 360 degrees takes `duration` seconds and repeats until the action is
    // stopped.
    nodeInstance()->runAction(eng::RepeatForever::create(eng::RotateBy::create(duration, 360)));
}

void KzBase::runActionMoveIn(float duration, const eng::Vec2& offset, float delay) {
    eng::Node* n = nodeInstance();
    // Home is wherever the node stands now, so calling this during another move takes a point on
    // the way as the destination. With home (100, 50) and offset (0, 200) the node jumps to (100,
    // 250), waits hidden, then appears and slides back to (100, 50).
    eng::Vec2 home = n->getPosition();
    n->setPosition(home + offset);
    // Hidden at once, so the node is not seen waiting at the offset position during the delay; the
    // Show step reveals it just before the move.
    n->setVisible(false);
    n->runAction(eng::Sequence::create(eng::DelayTime::create(delay > 0 ? delay : 0), eng::Show::create(),
                                       eng::MoveTo::create(duration, home)));
}

void KzBase::runActionMoveOut(float duration, const eng::Vec2& offset, float delay) {
    eng::Node* n = nodeInstance();
    // Read before the move starts, because the last step has to return the node here. The order of
    // the steps matters: hiding comes before the jump home, so the jump is not seen.
    eng::Vec2 home = n->getPosition();
    // Back home at once after hiding, so a later move-in starts from the right place.
    n->runAction(eng::Sequence::create(eng::DelayTime::create(delay > 0 ? delay : 0),
                                       eng::MoveTo::create(duration, home + offset), eng::Hide::create(),
                                       eng::Place::create(home)));
}

void KzBase::runActionDelayRemove(float delay) {
    // The removal is a step of an action even with no delay, and a negative delay counts as zero.
    // Stopping the host's actions before then cancels it.
    nodeInstance()->runAction(
        eng::Sequence::create(eng::DelayTime::create(delay > 0 ? delay : 0), eng::RemoveSelf::create()));
}

// ---- instance types ----------------------------------------------------------------------

KzBase* KzBase::convertToKzBase(eng::Node* node) { return node ? dynamic_cast<KzBase*>(node) : nullptr; }

int KzBase::nodeKzInstanceType(eng::Node* node) {
    KzBase* kz = convertToKzBase(node);
    // -1 stands both for a null node and for a node that is not a KzBase, so callers cannot tell
    // these two apart.
    return kz ? kz->getKzInstanceType() : -1;
}
