// Plays animations on a skeleton over time: tracks (applied in index order), each
// with a current entry and a queue, cross-fades between entries (per-pair and
// default mix durations), time scales (state-wide and per entry) and a listener
// told about start, end, complete and keyed events, in time order.
// Depends on SkeletonAnimation and Skeleton; never draws, never loads files. Listener calls
// made while the state is busy are queued and delivered after the change is
// finished, so a listener may safely start or clear animations.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

class SkeletonAnimation;
class Skeleton;

enum class TrackEventKind : int { Start = 0, End = 1, Complete = 2, Event = 3 };

class TrackEntry {
public:
    const SkeletonAnimation& animation() const { return *animation_; }
    const std::string& animationName() const;
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    float time() const { return time_; }  // seconds since start, scaled by timeScale
    float duration() const;
    // True once the time has reached the duration (for a loop: after the first pass).
    bool isComplete() const { return time_ >= duration(); }
    bool hasStarted() const { return started_; }
    float delay() const { return delay_; }
    float mixDuration() const { return mixDuration_; }
    const TrackEntry* mixingFrom() const { return mixingFrom_.get(); }
    const TrackEntry* next() const { return next_.get(); }
    float timeScale = 1;

private:
    friend class AnimationState;
    TrackEntry(const SkeletonAnimation* animation, int track, bool loop)
        : animation_(animation), track_(track), loop_(loop) {}

    const SkeletonAnimation* animation_;
    int track_;
    bool loop_;
    bool started_ = false;
    bool fresh_ = true;  // not advanced yet: keys at time 0 still to fire
    float delay_ = 0;    // queued: start when the previous entry's time reaches it
    float time_ = 0, lastTime_ = -1;
    float mixTime_ = 0, mixDuration_ = 0;
    std::unique_ptr<TrackEntry> mixingFrom_;
    std::unique_ptr<TrackEntry> next_;
};

class AnimationState {
public:
    using Listener =
        std::function<void(int track, const std::string& animation, TrackEventKind kind, const SkeletonEvent* event)>;

    // `data` must outlive the state.
    explicit AnimationState(const SkeletonData& data);
    ~AnimationState();

    // Replaces what plays on the track (the old entry gets End and fades out over the
    // mix). Null, with a log line, for an unknown animation or a negative track.
    // The returned entry stays valid until it is replaced, finished or cleared.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues after the last entry of the track; delay <= 0 means at the previous
    // entry's end minus the mix. On an empty track it starts after `delay`.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();

    void setMix(const std::string& from, const std::string& to, float seconds);
    float getMix(const std::string& from, const std::string& to) const;
    float defaultMix = 0;
    float timeScale = 1;

    void setListener(Listener listener) { listener_ = std::move(listener); }

    void update(float delta);
    // Poses the skeleton (call Skeleton::updateWorldTransform afterwards). Blends onto
    // the current pose: a value no playing timeline keys keeps what it had, so call
    // Skeleton::setToSetupPose() first when a clean pose is wanted.
    void apply(Skeleton& skeleton) const;

    TrackEntry* getCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

private:
    struct Pending {
        int track;
        std::string animation;
        TrackEventKind kind;
        SkeletonEvent event;
    };
    // Null (with a log line) for an unknown animation or a negative track.
    std::unique_ptr<TrackEntry> makeEntry(const char* operation, int track, const std::string& name, bool loop);
    void start(TrackEntry& entry);
    void advance(TrackEntry& entry, float delta);
    void emitPass(TrackEntry& entry, float from, float to, bool complete);
    void switchToNext(int track, float overshoot);
    void queue(const TrackEntry& entry, TrackEventKind kind, const SkeletonEvent* event = nullptr);
    void drain();

    const SkeletonData* data_;
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    Listener listener_;
    std::deque<Pending> pending_;
    bool draining_ = false;
};

}  // namespace eng
