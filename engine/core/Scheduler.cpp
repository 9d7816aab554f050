// Timers live in flat vectors of shared entries; removal marks an entry dead and
// the vectors are compacted once no pass is running, so callbacks can change them.
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace eng {
namespace {
// Frames are float seconds: 12 frames of 1/60 s must count as 0.2 s.
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

Scheduler::Timer* Scheduler::findTimer(void* target, const std::string& key) {
    for (auto& t : timers_)
        if (t->alive && t->target == target && t->key == key) return t.get();
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(void* target, const std::string& key) const {
    for (auto& t : timers_)
        if (t->alive && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(ScheduleFn fn, void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!fn) return;
    if (Timer* existing = findTimer(target, key)) {
        existing->interval = std::max(0.0f, interval);
        return;
    }
    auto t = std::make_shared<Timer>(
        Timer{target, key, std::move(fn), std::max(0.0f, interval), repeat, std::max(0.0f, delay)});
    // Without a delay the first run comes after one interval (or on the next frame).
    t->delayDone = t->delay <= 0;
    timers_.push_back(std::move(t));
    if (paused) pauseTarget(target);
}

void Scheduler::scheduleOnce(ScheduleFn fn, void* target, const std::string& key, float delay) {
    schedule(std::move(fn), target, key, 0.0f, 0, delay);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* t = findTimer(target, key)) t->alive = false;
    compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& t : timers_)
        if (t->target == target) t->alive = false;
    for (auto& u : updates_)
        if (u->target == target) u->alive = false;
    resumeTarget(target);
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t->alive = false;
    for (auto& u : updates_) u->alive = false;
    pausedTargets_.clear();
    compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(void* target, int priority, ScheduleFn fn, bool paused) {
    if (!fn) return;
    for (auto& u : updates_) {
        if (u->alive && u->target == target) {
            u->fn = std::move(fn);
            return;
        }
    }
    auto entry = std::make_shared<Update>(Update{target, priority, std::move(fn)});
    if (updateDepth_ > 0) {
        // Inserting would shift entries under the running pass: append, sort on compaction.
        updates_.push_back(std::move(entry));
    } else {
        auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                    [](int p, const std::shared_ptr<Update>& u) { return p < u->priority; });
        updates_.insert(pos, std::move(entry));
    }
    if (paused) pauseTarget(target);
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& u : updates_)
        if (u->target == target) u->alive = false;
    compact();
}

bool Scheduler::hasUpdate(void* target) const {
    for (auto& u : updates_)
        if (u->alive && u->target == target) return true;
    return false;
}

void Scheduler::pauseTarget(void* target) {
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
}

void Scheduler::resumeTarget(void* target) {
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target),
                         pausedTargets_.end());
}

bool Scheduler::isTargetPaused(void* target) const {
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::performInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    mainThreadQueue_.push_back(std::move(fn));
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto& t : timers_) n += t->alive ? 1 : 0;
    return n;
}

void Scheduler::runTimer(Timer& t, float dt) {
    auto fire = [&t](float elapsed) {
        ++t.timesRun;
        if (t.repeat != kRepeatForever && t.timesRun > t.repeat) t.alive = false;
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

    const float dt = rawDt * timeScale_;
    ++updateDepth_;

    // Entries added during the pass sit past these counts and first run next frame.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        std::shared_ptr<Update> u = updates_[i];
        if (!u->alive || isTargetPaused(u->target)) continue;
        ScheduleFn fn = u->fn;
        fn(dt);
    }
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        std::shared_ptr<Timer> t = timers_[i];
        if (!t->alive || isTargetPaused(t->target)) continue;
        runTimer(*t, dt);
    }

    --updateDepth_;
    compact();
}

void Scheduler::compact() {
    if (updateDepth_ > 0) return;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->alive; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const auto& u) { return !u->alive; }),
                   updates_.end());
    std::stable_sort(updates_.begin(), updates_.end(),
                     [](const auto& a, const auto& b) { return a->priority < b->priority; });
}

}  // namespace eng
