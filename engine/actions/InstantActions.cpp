// One-shot actions. Callbacks get a copy of the function so that a callback which
// replaces or drops its own action cannot pull the code out from under itself.
// Depends on Action and Node; must never touch the target after a callback without
// checking that the action still runs.
#include "engine/actions/InstantActions.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// Each action does its whole job in a single update() call and ignores the progress value. clone()
// goes back through create() with the stored argument, if there is one, so a copy carries the
// configuration but no running state. Updates test target_ first and do nothing without one. Show
// and Hide reverse into each other, while toggles and callbacks reverse into an equal action.
Show* Show::create() { return createAutoreleased<Show>(); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }
void ToggleVisibility::update(float) {
    // Reads the visibility when reached, not at creation, so two toggles in a row cancel out.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }
Place* Place::clone() const { return create(position_); }
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }
RemoveSelf* RemoveSelf::clone() const { return create(); }
void RemoveSelf::update(float) {
    if (!target_) return;
    if (!target_->getParent()) {
        ENG_LOGW("Action", "RemoveSelf: the node has no parent");
        return;
    }
    // Must stay last: removal stops the node's actions, this one included, so target_ cannot be
    // relied on afterwards.
    target_->removeFromParent();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return createAutoreleased<CallFuncN>(std::move(fn)); }
bool CallFuncN::init(std::function<void(Node*)> fn) { return initCallback(std::move(fn), "CallFuncN"); }
bool CallFuncN::initCallback(std::function<void(Node*)> fn, const char* kind) {
    if (!fn) {
        ENG_LOGW("Action", "%s: empty function", kind);
        return false;
    }
    fn_ = std::move(fn);
    return true;
}
CallFuncN* CallFuncN::clone() const { return create(fn_); }
CallFuncN* CallFuncN::reverse() const { return clone(); }
void CallFuncN::update(float) {
    if (!target_) return;
    auto fn = fn_;
    fn(target_);
}

CallFunc* CallFunc::create(std::function<void()> fn) { return createAutoreleased<CallFunc>(std::move(fn)); }
bool CallFunc::init(std::function<void()> fn) {
    // Checked before wrapping, because a lambda around an empty function is itself non-empty and
    // would pass initCallback(), only to throw when called.
    if (!fn) return initCallback(nullptr, "CallFunc");
    plain_ = std::move(fn);
    // The lambda captures its own copy instead of `this`, so the copy update() runs stays valid
    // even if the callback destroys the action.
    auto call = plain_;
    return initCallback([call](Node*) { call(); }, "CallFunc");
}
// Clones from the unwrapped function, so wrappers do not nest with each copy.
CallFunc* CallFunc::clone() const { return create(plain_); }
CallFunc* CallFunc::reverse() const { return clone(); }

}  // namespace eng
