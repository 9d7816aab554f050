// Layer: registration with the touch and keypad dispatchers while on stage.
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"

namespace eng {

// Keeps a layer's entries in the touch and keypad dispatchers in step with two things: whether
// listening is switched on and whether the layer is on stage. The enabled flags hold the wish and
// survive leaving the stage; the registered flags record what the dispatchers hold now. Setters,
// onEnter() and onExit() all go through these flags, so repeated calls neither add twice nor
// remove twice.
Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    coverDesignArea();
    return true;
}

Layer::~Layer() {
    // Normally gone already (onExit); a layer destroyed on stage must not linger.
    unregisterTouch();
    if (keypadRegistered_) Director::instance().getKeypadDispatcher().removeHandler(this);
}

// The dispatcher compares pointers, so add and remove with the same interface.
const void* Layer::touchHandlerKey() const {
    // The cast to the base must come before the conversion to void*: each handler base sits at its
    // own address inside the layer, so a plain this could give a pointer the dispatcher doesn't
    // know.
    if (touchMode_ == TouchMode::OneByOne) return static_cast<const TargetedTouchHandler*>(this);
    return static_cast<const AllTouchesHandler*>(this);
}

void Layer::registerTouch() {
    // Off stage this does nothing, so setters may call it at any time; onEnter() calls it again
    // later.
    if (touchRegistered_ || !touchEnabled_ || !isRunning()) return;
    TouchDispatcher& d = Director::instance().getTouchDispatcher();
    if (touchMode_ == TouchMode::OneByOne) d.addTargetedHandler(this, touchPriority_, swallowsTouches_);
    else
        d.addAllTouchesHandler(this, touchPriority_);
    touchRegistered_ = true;
}

void Layer::unregisterTouch() {
    if (!touchRegistered_) return;
    Director::instance().getTouchDispatcher().removeHandler(touchHandlerKey());
    touchRegistered_ = false;
}

void Layer::setTouchEnabled(bool on) {
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    if (on) registerTouch();
    else
        unregisterTouch();
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == touchMode_) return;
    // Must run before touchMode_ changes, because touchHandlerKey() picks the pointer by mode and
    // would otherwise look for the wrong one.
    unregisterTouch();
    touchMode_ = mode;
    registerTouch();
}

void Layer::setTouchPriority(int priority) {
    if (priority == touchPriority_) return;
    touchPriority_ = priority;
    // An unregistered layer only stores the number; registerTouch() passes it on later.
    if (touchRegistered_) Director::instance().getTouchDispatcher().setPriority(priority, touchHandlerKey());
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows == swallowsTouches_) return;
    swallowsTouches_ = swallows;
    // Swallowing is fixed at registration; register again to change it.
    if (touchRegistered_) {
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setKeypadEnabled(bool on) {
    if (on == keypadEnabled_) return;
    keypadEnabled_ = on;
    KeypadDispatcher& k = Director::instance().getKeypadDispatcher();
    if (on && isRunning() && !keypadRegistered_) {
        k.addHandler(this);
        keypadRegistered_ = true;
    } else if (!on && keypadRegistered_) {
        k.removeHandler(this);
        keypadRegistered_ = false;
    }
}

void Layer::onEnter() {
    Node::onEnter();
    // Comes after the base call because registerTouch() returns early unless isRunning() is true.
    registerTouch();
    if (keypadEnabled_ && !keypadRegistered_) {
        Director::instance().getKeypadDispatcher().addHandler(this);
        keypadRegistered_ = true;
    }
}

void Layer::onExit() {
    // touchEnabled_ stays as it was, so a layer that enters the stage again listens again without
    // being told.
    unregisterTouch();
    if (keypadRegistered_) {
        Director::instance().getKeypadDispatcher().removeHandler(this);
        keypadRegistered_ = false;
    }
    Node::onExit();
}

}  // namespace eng
