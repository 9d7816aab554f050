// Sequence and Spawn. Children are driven by the parent's progress: the parent
// turns t into seconds and hands each child its own share, so timing stays exact
// however the frames fall.
// Depends on Action and DelayTime; must never keep a child running after stop().
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/TimingActions.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Child progress this close to 1 counts as the child's end (durations are floats).
constexpr double kBoundaryEpsilon = 1e-6;

std::vector<RefPtr<FiniteTimeAction>> collect(const std::vector<FiniteTimeAction*>& in, const char* kind) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i]) out.emplace_back(in[i]);
        else
            ENG_LOGW("Action", "%s: action %zu is null, skipped", kind, i);
    }
    return out;
}

std::vector<FiniteTimeAction*> cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& in) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(in.size());
    for (auto& a : in) out.push_back(a->clone());
    return out;
}

// Reversed children in the given order; empty with `ok` false if one has no reverse.
std::vector<FiniteTimeAction*> reverseAll(const std::vector<RefPtr<FiniteTimeAction>>& in, bool& ok) {
    std::vector<FiniteTimeAction*> out;
    ok = true;
    for (auto& a : in) {
        FiniteTimeAction* r = a->reverse();
        if (!r) {
            ok = false;
            return {};
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace

// ---- Sequence ---------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = collect(actions, "Sequence");
    layOut();
    return std::isfinite(duration_);
}

void Sequence::layOut() {
    starts_.clear();
    durations_.clear();
    double total = 0.0;
    for (auto& a : actions_) {
        starts_.push_back(total);
        durations_.push_back(a->getDuration());
        total += a->getDuration();
    }
    setDuration(static_cast<float>(total));
}

void Sequence::adoptCurrentDuration() {
    const double actual = actions_[current_]->getDuration();
    const double shift = actual - durations_[current_];
    if (shift == 0.0) return;
    durations_[current_] = actual;
    for (size_t i = current_ + 1; i < starts_.size(); ++i) starts_[i] += shift;
    setDuration(static_cast<float>(starts_.back() + durations_.back()));
}

Sequence* Sequence::clone() const { return create(cloneAll(actions_)); }

Sequence* Sequence::reverse() const {
    bool ok = false;
    auto rev = reverseAll(actions_, ok);
    if (!ok) return noReverse("Sequence with a child that has no reverse");
    std::reverse(rev.begin(), rev.end());
    return create(rev);
}

void Sequence::startWithTarget(Node* target) {
    layOut();
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_ && actions_[current_]->isRunning()) actions_[current_]->stop();
    ActionInterval::stop();
}

void Sequence::finishCurrent() {
    FiniteTimeAction* a = actions_[current_].get();
    if (a->isRunning()) a->stop();
    ++current_;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    // A child's work may stop us (a callback stopping the sequence or removing the
    // node): target_ is cleared then, and nothing after that child may run.
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
            adoptCurrentDuration();
        }
        const double d = a->getDuration();
        const bool last = current_ + 1 == actions_.size();
        const double local = d > 0.0 ? (now - starts_[current_]) / d : 1.0;
        // At the end every remaining child finishes, whatever rounding the start times
        // carry, unless a child has just made the sequence longer.
        const bool atEnd = t == 1.0f && now + kBoundaryEpsilon * duration_ >= duration_;
        if (d <= 0.0 || atEnd || (!last && local + kBoundaryEpsilon >= 1.0)) {
            a->update(1.0f);
            finishCurrent();
            continue;
        }
        // The last child may see progress past 1 while an easing overshoots.
        a->update(static_cast<float>(last ? local : std::max(local, 0.0)));
        return;
    }
}

// ---- Spawn ------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createAutoreleased<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = collect(actions, "Spawn");
    float longest = 0.0f;
    for (auto& a : actions_) longest = std::max(longest, a->getDuration());
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const { return create(cloneAll(actions_)); }

Spawn* Spawn::reverse() const {
    bool ok = false;
    auto rev = reverseAll(actions_, ok);
    if (!ok) return noReverse("Spawn with a child that has no reverse");
    for (auto& r : rev) {
        float wait = duration_ - r->getDuration();
        if (wait > 0.0f) r = Sequence::create(DelayTime::create(wait), r);
    }
    return create(rev);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (auto& a : actions_) {
        if (a->isRunning()) a->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        const double d = a->getDuration();
        double local = d > 0.0 ? now / d : 1.0;
        // A child shorter than the spawn holds its end; the longest may overshoot with easing.
        if (d < duration_) local = std::min(local, 1.0);
        if (t == 1.0f) local = 1.0;
        a->update(static_cast<float>(local));
        if (local >= 1.0 && (d <= 0.0 || t == 1.0f || d < duration_)) {
            finished_[i] = true;
            if (target_ && a->isRunning()) a->stop();
        }
    }
}

}  // namespace eng
