// Timers and updates live in flat vectors of shared entries, which keep the order
// callbacks run in; a hash map from target to its entry answers every per-target
// question (pause, lookup, removal) without a scan. Removal marks an entry dead and
// takes it out of its target; the vectors drop dead entries once no pass is running
// and enough have piled up, so callbacks can change them and a teardown of n targets
// costs O(n), not O(n^2).
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace eng {
namespace {
// Frames are float seconds: 12 frames of 1/60 s must count as 0.2 s.
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

Scheduler::Target* Scheduler::findTarget(void* target) {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : &it->second;
}

const Scheduler::Target* Scheduler::findTarget(void* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : &it->second;
}

Scheduler::Target& Scheduler::targetEntry(void* target) {
    auto it = targets_.try_emplace(target).first;
    it->second.id = target;
    return it->second;
}

void Scheduler::dropIfEmpty(void* target, Target& entry) {
    if (entry.timers.empty() && !entry.update && !entry.paused) targets_.erase(target);
}

Scheduler::Timer* Scheduler::findTimer(void* target, const std::string& key) const {
    if (const Target* entry = findTarget(target))
        for (Timer* t : entry->timers)
            if (t->key == key) return t;
    return nullptr;
}

void Scheduler::killTimer(Timer& t) {
    if (!t.alive) return;
    t.alive = false;
    ++deadTimers_;
    Target& owner = *t.owner;
    owner.timers.erase(std::find(owner.timers.begin(), owner.timers.end(), &t));
    dropIfEmpty(owner.id, owner);
}

void Scheduler::killUpdate(Update& u) {
    if (!u.alive) return;
    u.alive = false;
    ++deadUpdates_;
    Target& owner = *u.owner;
    owner.update = nullptr;
    dropIfEmpty(owner.id, owner);
}

void Scheduler::schedule(ScheduleFn fn, void* target, const std::string& key, float interval, unsigned repeat,
                         float delay, bool paused) {
    if (!fn) return;
    if (Timer* existing = findTimer(target, key)) {
        existing->interval = std::max(0.0f, interval);
        return;
    }
    Target& owner = targetEntry(target);
    auto t = std::make_shared<Timer>(
        Timer{&owner, key, std::move(fn), std::max(0.0f, interval), repeat, std::max(0.0f, delay)});
    // Without a delay the first run comes after one interval (or on the next frame).
    t->delayDone = t->delay <= 0;
    owner.timers.push_back(t.get());
    timers_.push_back(std::move(t));
    if (paused) owner.paused = true;
}

void Scheduler::scheduleOnce(ScheduleFn fn, void* target, const std::string& key, float delay) {
    schedule(std::move(fn), target, key, 0.0f, 0, delay);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* t = findTimer(target, key)) killTimer(*t);
    compact(false);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    Target& entry = it->second;
    for (Timer* t : entry.timers) t->alive = false;
    deadTimers_ += entry.timers.size();
    if (entry.update) {
        entry.update->alive = false;
        ++deadUpdates_;
    }
    // The pause goes too, as it would for a target never seen.
    targets_.erase(it);
    compact(false);
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t->alive = false;
    for (auto& u : updates_) u->alive = false;
    deadTimers_ = timers_.size();
    deadUpdates_ = updates_.size();
    targets_.clear();
    compact(true);
}

bool Scheduler::isScheduled(const std::string& key, void* target) const { return findTimer(target, key) != nullptr; }

void Scheduler::scheduleUpdate(void* target, int priority, ScheduleFn fn, bool paused) {
    if (!fn) return;
    Target& owner = targetEntry(target);
    if (owner.update) {
        owner.update->fn = std::move(fn);
        return;
    }
    auto entry = std::make_shared<Update>(Update{&owner, priority, std::move(fn)});
    owner.update = entry.get();
    // Appended, and stably sorted before the next pass: among equal priorities the
    // first added runs first. During a pass this also keeps the running entries still.
    if (!updates_.empty() && updates_.back()->priority > priority) updatesSorted_ = false;
    updates_.push_back(std::move(entry));
    if (paused) owner.paused = true;
}

void Scheduler::unscheduleUpdate(void* target) {
    if (Target* entry = findTarget(target))
        if (entry->update) killUpdate(*entry->update);
    compact(false);
}

bool Scheduler::hasUpdate(void* target) const {
    const Target* entry = findTarget(target);
    return entry && entry->update;
}

void Scheduler::pauseTarget(void* target) { targetEntry(target).paused = true; }

void Scheduler::resumeTarget(void* target) {
    if (Target* entry = findTarget(target)) {
        entry->paused = false;
        dropIfEmpty(target, *entry);
    }
}

bool Scheduler::isTargetPaused(void* target) const {
    const Target* entry = findTarget(target);
    return entry && entry->paused;
}

void Scheduler::performInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    mainThreadQueue_.push_back(std::move(fn));
}

size_t Scheduler::timerCount() const { return timers_.size() - deadTimers_; }

void Scheduler::runTimer(Timer& t, float dt) {
    auto fire = [this, &t](float elapsed) {
        ++t.timesRun;
        if (t.repeat != kRepeatForever && t.timesRun > t.repeat) killTimer(t);
        ScheduleFn fn = t.fn;  // the callback may reschedule and replace t.fn
        fn(elapsed);
    };
    t.elapsed += dt;
    if (!t.delayDone) {
        if (t.elapsed + kTimeEpsilon < t.delay) return;
        t.elapsed = t.interval > 0 ? std::max(0.0f, t.elapsed - t.delay) : 0.0f;
        t.delayDone = true;
        fire(t.delay > 0 ? t.delay : dt);
        return;
    }
    if (t.interval <= 0) {
        t.elapsed = 0;
        fire(dt);
        return;
    }
    // Once per interval crossed, keeping the remainder so intervals don't drift.
    while (t.alive && t.elapsed + kTimeEpsilon >= t.interval) {
        t.elapsed -= t.interval;
        fire(t.interval);
    }
}

void Scheduler::update(float rawDt) {
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        queued.swap(mainThreadQueue_);
    }
    for (auto& fn : queued) fn();
    compact(false);  // puts updates added since the last pass in priority order

    const float dt = rawDt * timeScale_;
    ++updateDepth_;

    // Entries added during the pass sit past these counts and first run next frame.
    // A dead entry's owner may be gone: test alive first.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        std::shared_ptr<Update> u = updates_[i];
        if (!u->alive || u->owner->paused) continue;
        ScheduleFn fn = u->fn;
        fn(dt);
    }
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        std::shared_ptr<Timer> t = timers_[i];
        if (!t->alive || t->owner->paused) continue;
        runTimer(*t, dt);
    }

    --updateDepth_;
    compact(true);
}

void Scheduler::compact(bool force) {
    if (updateDepth_ > 0) return;
    // Without force, only once dead entries outnumber live ones: each sweep is paid
    // for by the removals before it.
    if (deadTimers_ > 0 && (force || deadTimers_ * 2 > timers_.size())) {
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->alive; }),
                      timers_.end());
        deadTimers_ = 0;
    }
    if (deadUpdates_ > 0 && (force || deadUpdates_ * 2 > updates_.size())) {
        updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const auto& u) { return !u->alive; }),
                       updates_.end());
        deadUpdates_ = 0;
    }
    if (!updatesSorted_) {
        std::stable_sort(updates_.begin(), updates_.end(),
                         [](const auto& a, const auto& b) { return a->priority < b->priority; });
        updatesSorted_ = true;
    }
}

}  // namespace eng
