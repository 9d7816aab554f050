// Actions that shape time around other actions: DelayTime waits, Repeat runs an
// action n times, RepeatForever without end, Speed changes the rate of another.
// A repeated action is restarted on each pass (start values captured anew), and
// the pass that ends passes exactly 1, so n passes of a relative action land on
// exactly n times its change.
// Depends on Action; must never step the inner action after it was stopped.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/WrappingAction.h"

namespace eng {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override;  // the same wait
    void update(float) override {}
};

class Repeat : public WrappingAction<ActionInterval, FiniteTimeAction> {
public:
    // `times` >= 1.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    unsigned passesDone() const { return done_; }

private:
    unsigned times_ = 1;
    unsigned done_ = 0;
};

class RepeatForever : public WrappingAction<Action, ActionInterval> {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    // Time left over when a pass ends starts the next one, so passes do not drift.
    void step(float dt) override;
};

// Runs another action at `speed` times its rate (0 holds it; negative counts as 0).
class Speed : public WrappingAction<Action, Action> {
public:
    static Speed* create(Action* action, float speed);
    bool init(Action* action, float speed);
    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void step(float dt) override;

    float getSpeed() const { return speed_; }
    void setSpeed(float speed);

private:
    float speed_ = 1.0f;
};

}  // namespace eng
