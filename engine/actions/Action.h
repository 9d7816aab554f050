// Base classes of everything a node can run over time.
//   Action            tag, target, step(dt) per frame, update(t) to apply progress.
//   FiniteTimeAction  an action with a duration in seconds.
//   ActionInterval    progress t = elapsed / duration, 0..1, exactly 1 on the last step.
//   ActionInstant     does its work once, in update(), when reached.
// Subclasses (frame animation, the toolkit's instant actions) override update(t),
// clone() and, where it means something, reverse(); startWithTarget() to capture
// start values, calling the base first. Actions reach nodes through Node's public
// API only. The target is a plain pointer: the ActionManager keeps it alive while
// the action is registered, and stop() clears it.
// Depends on engine/core; must never own the target or call the ActionManager.
#pragma once

#include <cstddef>

#include "engine/core/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh, autoreleased copy with the same settings, not running.
    virtual Action* clone() const = 0;
    // The action that undoes this one, autoreleased; null (with a log line) when
    // there is none, as for the absolute "To" actions.
    virtual Action* reverse() const;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Ends the run; the target stays as the last update left it.
    virtual void stop();
    // Advances by dt seconds of (already scaled) frame time.
    virtual void step(float dt) = 0;
    // Applies progress t (0 = start, 1 = end; easing may step outside).
    virtual void update(float t) {}

    Node* getTarget() const { return target_; }
    // The node the action was started on; kept after stop() for bookkeeping.
    Node* getOriginalTarget() const { return originalTarget_; }
    bool isRunning() const { return target_ != nullptr; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    // Logs that `kind` cannot be reversed; returns null for the caller to pass on.
    static std::nullptr_t noReverse(const char* kind);

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Negative durations are treated as 0.
    void setDuration(float d) { duration_ = d > 0.0f ? d : 0.0f; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;
    float duration_ = 0.0f;
};

class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    // Adds dt to the elapsed time and calls update() with the progress; the step that
    // reaches the duration passes exactly 1. A zero duration finishes on the first step.
    void step(float dt) override;

    // Seconds since start.
    double getElapsed() const { return elapsed_; }
    // Seconds of the last step beyond the duration (what a repeat carries over).
    double overrun() const;
    // True until the first step after startWithTarget.
    bool isFirstTick() const { return firstTick_; }

protected:
    ActionInterval() = default;
    // Subclasses call this from their init; returns false for a non-finite duration.
    bool initWithDuration(float duration);

private:
    double elapsed_ = 0.0;
    bool firstTick_ = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    // Calls update(1) once.
    void step(float dt) override;

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

}  // namespace eng
