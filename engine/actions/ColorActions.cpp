// Fade, tint and blink actions.
// Depends on Action, ActionMath and Node; must never keep the target after stop.
#include "engine/actions/ColorActions.h"

#include <cmath>

#include "engine/actions/ActionMath.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace eng {

using actmath::lerpChannel;

// ---- fades ------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }
bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}
FadeTo* FadeTo::clone() const { return create(duration_, to_); }
FadeTo* FadeTo::reverse() const { return noReverse("FadeTo"); }
// The base call sets the target and resets the timing. The opacity is read here and not in init,
// so the fade begins from whatever the node shows when the action starts, also on a later run.
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t) {
    // The target is null after stop(), so a late update does nothing.
    if (target_) target_->setOpacity(lerpChannel(start_, to_, t));
}

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(duration_); }
// Only the duration is handed on, so the reverse knows nothing of the opacity the node had before
// this fade.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

FadeBy* FadeBy::create(float duration, int delta) { return createAutoreleased<FadeBy>(duration, delta); }
bool FadeBy::init(float duration, int delta) {
    if (delta < -255 || delta > 255) {
        ENG_LOGW("Action", "FadeBy: delta %d is outside -255..255", delta);
        return false;
    }
    delta_ = delta;
    return initWithDuration(duration);
}
FadeBy* FadeBy::clone() const { return create(duration_, delta_); }
// The accepted range is symmetric, so the negated delta passes init too. Clamping isn't undone:
// +100 from 200 ends at 255, and the reverse then ends at 155.
FadeBy* FadeBy::reverse() const { return create(duration_, -delta_); }
void FadeBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeBy::update(float t) {
    // The end value may lie outside 0..255 and is clamped only after interpolation. From 200 with
    // delta 100, the opacity reaches 255 at t = 0.55 and stays there.
    if (target_) target_->setOpacity(lerpChannel(start_, static_cast<float>(start_ + delta_), t));
}

// ---- tints ------------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) { return createAutoreleased<TintTo>(duration, color); }
bool TintTo::init(float duration, const Color3B& color) {
    to_ = color;
    return initWithDuration(duration);
}
TintTo* TintTo::clone() const { return create(duration_, to_); }
TintTo* TintTo::reverse() const { return noReverse("TintTo"); }
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}
void TintTo::update(float t) {
    if (target_) target_->setColor(actmath::lerp(start_, to_, t));
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return createAutoreleased<TintBy>(duration, dr, dg, db);
}
// Deltas have no range check here; update clamps each channel's result.
bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return initWithDuration(duration);
}
TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }
TintBy* TintBy::reverse() const {
    return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_), static_cast<int16_t>(-db_));
}
void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}
void TintBy::update(float t) {
    if (!target_) return;
    // The sum is made in int, so 250 + 20 gives 270 and is clamped to 255 instead of wrapping
    // around as a byte would.
    auto ch = [t](uint8_t from, int16_t by) { return lerpChannel(from, static_cast<float>(from + by), t); };
    target_->setColor(Color3B(ch(start_.r, dr_), ch(start_.g, dg_), ch(start_.b, db_)));
}

// ---- blink ------------------------------------------------------------------

Blink* Blink::create(float duration, int times) { return createAutoreleased<Blink>(duration, times); }
bool Blink::init(float duration, int times) {
    // update divides by times_ to get the length of one blink, so it must be at least 1.
    if (times < 1) {
        ENG_LOGW("Action", "Blink: %d blinks, need at least 1", times);
        return false;
    }
    times_ = times;
    return initWithDuration(duration);
}
Blink* Blink::clone() const { return create(duration_, times_); }
// A finished blink leaves the visibility it found, so the same blink serves as its reverse.
Blink* Blink::reverse() const { return clone(); }
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}
// Stopping during a hidden half would otherwise leave the node invisible. The restore comes before
// the base call, which clears target_.
void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}
void Blink::update(float t) {
    if (!target_) return;
    // Each blink: hidden for the first half of its slice, shown for the second.
    float slice = 1.0f / times_;
    // With 2 blinks a slice is 0.5: t = 0.1 is hidden, 0.3 shown, and 0.6 hidden again because its
    // remainder is 0.1. From t = 1 the original visibility applies, so a node that began hidden
    // ends hidden.
    float m = std::fmod(t, slice);
    target_->setVisible(t >= 1.0f ? originalVisible_ : m >= slice * 0.5f);
}

}  // namespace eng
