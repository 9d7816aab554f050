// The scheduler: per-target timed callbacks (interval, repeat count, delay, paused)
// and per-frame updates ordered by priority, all scaled by one time scale.
// Callbacks may schedule or unschedule anything, themselves included: a timer added
// during a pass first runs on the next pass, a removed one never runs again.
// Worker threads hand work to the main thread with performInMainThread.
// Targets are plain pointers used as keys; the scheduler never dereferences them.
// Every call costs the same however many targets exist or are paused, so thousands
// of off-stage (paused) nodes do not slow down scheduling, teardown or a frame.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

using ScheduleFn = std::function<void(float dt)>;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `fn` after `delay` seconds, then every `interval` seconds (0 = every frame),
    // `repeat` more times after the first run (kRepeatForever for no end).
    // Scheduling the same (target, key) again updates its interval and keeps it running.
    void schedule(ScheduleFn fn, void* target, const std::string& key, float interval, unsigned repeat = kRepeatForever,
                  float delay = 0.0f, bool paused = false);
    void scheduleOnce(ScheduleFn fn, void* target, const std::string& key, float delay);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);  // timers and the update
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    // Per-frame update; lower priority runs first, equal priorities in order added.
    void scheduleUpdate(void* target, int priority, ScheduleFn fn, bool paused = false);
    void unscheduleUpdate(void* target);
    bool hasUpdate(void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }

    // Thread-safe: queued work runs on the main thread at the start of the next update.
    void performInMainThread(std::function<void()> fn);

    // Advances everything by dt seconds (before the time scale).
    void update(float dt);

    size_t timerCount() const;

private:
    struct Target;
    struct Timer {
        Target* owner;  // read only while alive: a dead timer may outlive its target's entry
        std::string key;
        ScheduleFn fn;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed = 0;
        unsigned timesRun = 0;
        bool delayDone = false;
        bool alive = true;
    };
    struct Update {
        Target* owner;  // as for Timer
        int priority;
        ScheduleFn fn;
        bool alive = true;
    };
    // What one target has: its live timers, its live update and whether it is paused.
    // Dropped once it holds nothing and is not paused.
    struct Target {
        void* id;
        std::vector<Timer*> timers;
        Update* update = nullptr;
        bool paused = false;
    };

    Target* findTarget(void* target);
    const Target* findTarget(void* target) const;
    Target& targetEntry(void* target);
    void dropIfEmpty(void* target, Target& entry);
    Timer* findTimer(void* target, const std::string& key) const;
    void killTimer(Timer& t);
    void killUpdate(Update& u);
    void runTimer(Timer& t, float dt);
    // Drops dead entries and restores the priority order; only outside a pass, and
    // cheap enough to call after every removal (it waits for dead entries to pile up).
    void compact(bool force);

    // Shared so a running callback keeps its entry alive while it edits the lists.
    std::vector<std::shared_ptr<Timer>> timers_;    // in the order scheduled
    std::vector<std::shared_ptr<Update>> updates_;  // by priority once sorted
    std::unordered_map<void*, Target> targets_;     // node-based: entries never move
    size_t deadTimers_ = 0;
    size_t deadUpdates_ = 0;
    bool updatesSorted_ = true;
    float timeScale_ = 1.0f;
    int updateDepth_ = 0;

    std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadQueue_;
};

}  // namespace eng
