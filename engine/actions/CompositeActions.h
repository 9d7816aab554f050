// Actions built from other actions: Sequence runs them one after another, Spawn
// all at once. Both take any number of finite actions, instant ones included
// anywhere; every child runs exactly once per pass, in order, however large a
// single frame's dt is. A child's callback may stop the composite: nothing after
// it runs then. A child whose duration changes when it starts (a delay of random
// length) moves the rest of the sequence with it.
// Depends on Action; must never step children on their own clock (the composite
// drives them through update(t)).
#pragma once

#include <vector>

#include "engine/actions/Action.h"

namespace eng {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped with a log line; an empty sequence finishes at once.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    Sequence* reverse() const override;  // children reversed, in reverse order
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    size_t size() const { return actions_.size(); }

private:
    void finishCurrent();
    // Lays the children end to end from their present durations.
    void layOut();
    // Shifts later children when the current one took a new duration on starting.
    void adoptCurrentDuration();

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;     // start time of each child, seconds
    std::vector<double> durations_;  // each child's duration as the starts assume it
    size_t current_ = 0;
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
public:
    // Null entries are skipped with a log line.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Spawn* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    // Children reversed; shorter ones wait first so that all still end together.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

}  // namespace eng
