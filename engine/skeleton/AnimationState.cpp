// Track bookkeeping. Time moves in update(); apply() only poses, so drawing a
// frame twice never fires events twice.
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Skeleton.h"

namespace eng {

namespace {
// Moves time along on each track and turns what was passed into queued notices for the listener. A
// slot in tracks_ owns its current entry, which owns the waiting entries through next_ and the
// entry it fades from through mixingFrom_. update() advances entries, advance() splits the step
// into passes, and emitPass() queues their events. Public calls that change tracks finish with
// drain(), so the listener runs once the tracks are consistent again.
const char* kTag = "AnimationState";
// A frame longer than this many loop passes only reports the last ones.
constexpr int kMaxPassesPerUpdate = 64;
}  // namespace

const std::string& TrackEntry::animationName() const { return animation_->name(); }
float TrackEntry::duration() const { return animation_->duration(); }

AnimationState::AnimationState(const SkeletonData& data) : data_(&data) {}
AnimationState::~AnimationState() = default;

void AnimationState::setMix(const std::string& from, const std::string& to, float seconds) {
    if (!(seconds >= 0)) {
        ENG_LOGW(kTag, "setMix: bad duration %f for '%s' -> '%s'", seconds, from.c_str(), to.c_str());
        return;
    }
    mixes_[{from, to}] = seconds;
}

float AnimationState::getMix(const std::string& from, const std::string& to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix : it->second;
}

TrackEntry* AnimationState::getCurrent(int track) const {
    return track >= 0 && track < trackCount() ? tracks_[track].get() : nullptr;
}

std::unique_ptr<TrackEntry> AnimationState::makeEntry(const char* operation, int track, const std::string& name,
                                                      bool loop) {
    const SkeletonAnimation* animation = data_->findAnimation(name);
    if (!animation || track < 0) {
        ENG_LOGW(kTag, "%s: no animation '%s' (track %d)", operation, name.c_str(), track);
        return nullptr;
    }
    // Slots are only ever added, and skipped ones stay null, so loops over tracks_ must test for
    // null. A non-null result promises the caller that tracks_[track] exists.
    if (track >= trackCount()) tracks_.resize(track + 1);
    return std::unique_ptr<TrackEntry>(new TrackEntry(animation, track, loop));
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    std::unique_ptr<TrackEntry> entry = makeEntry("setAnimation", track, name, loop);
    if (!entry) return nullptr;
    std::unique_ptr<TrackEntry> old = std::move(tracks_[track]);
    // An entry still waiting out its delay never sent Start, so it is dropped without End or a
    // fade.
    if (old && old->started_) {
        queue(*old, TrackEventKind::End);
        float mix = getMix(old->animationName(), name);
        if (mix > 0) {
            // Entries waiting behind the old one are discarded, and its own unfinished fade is
            // cut, so a fade never involves more than two entries.
            old->next_.reset();
            old->mixingFrom_.reset();
            entry->mixDuration_ = mix;
            entry->mixingFrom_ = std::move(old);
        }
    }
    TrackEntry* result = entry.get();
    tracks_[track] = std::move(entry);
    start(*result);
    drain();
    return result;
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    std::unique_ptr<TrackEntry> entry = makeEntry("addAnimation", track, name, loop);
    if (!entry) return nullptr;
    TrackEntry* result = entry.get();
    TrackEntry* last = tracks_[track].get();
    if (!last) {
        entry->delay_ = std::max(0.0f, delay);
        tracks_[track] = std::move(entry);
        // With a positive delay the entry sits unstarted in the slot, and update() counts the
        // delay down.
        if (result->delay_ <= 0) start(*result);
    } else {
        while (last->next_) last = last->next_.get();
        // With a duration of 2 and a mix of 0.5 the new entry starts when the last one's time
        // reaches 1.5. Time is not wrapped for loops, so a looping entry is left near the end of
        // its first pass.
        if (delay <= 0) delay = std::max(0.0f, last->duration() - getMix(last->animationName(), name));
        entry->delay_ = delay;
        last->next_ = std::move(entry);
    }
    drain();
    return result;
}

void AnimationState::clearTrack(int track) {
    TrackEntry* e = getCurrent(track);
    if (!e) return;
    if (e->started_) queue(*e, TrackEventKind::End);
    tracks_[track].reset();
    drain();
}

void AnimationState::clearTracks() {
    // The old value is restored rather than false, so a call made from inside the listener leaves
    // delivery to the drain() already running.
    bool wasDraining = draining_;
    draining_ = true;  // deliver all the ends together, after every track is clear
    for (int i = 0; i < trackCount(); ++i) clearTrack(i);
    draining_ = wasDraining;
    drain();
}

void AnimationState::start(TrackEntry& entry) {
    entry.started_ = true;
    entry.fresh_ = true;
    entry.time_ = 0;
    entry.lastTime_ = -1;
    queue(entry, TrackEventKind::Start);
}

void AnimationState::update(float delta) {
    if (!(delta >= 0) || !std::isfinite(delta)) {
        ENG_LOGW(kTag, "update: bad delta %f ignored", delta);
        return;
    }
    delta *= timeScale;
    for (int i = 0; i < trackCount(); ++i) {
        TrackEntry* e = tracks_[i].get();
        if (!e) continue;
        float step = delta;
        if (!e->started_) {
            e->delay_ -= step;
            if (e->delay_ > 0) continue;
            // Time left over after the delay goes to the entry: a delay of 0.3 and a step of 0.5
            // start it with 0.2 already to play.
            step = -e->delay_;
            e->delay_ = 0;
            start(*e);
        }
        if (TrackEntry* from = e->mixingFrom_.get()) {
            // The fading entry is moved directly, not through advance(), so it keeps animating but
            // queues no more events.
            from->lastTime_ = from->time_;
            from->time_ += step * from->timeScale;
            e->mixTime_ += step;
            if (e->mixTime_ >= e->mixDuration_) e->mixingFrom_.reset();
        }
        advance(*e, step);
        // Queued entries whose start time has come; one frame may pass several.
        while (tracks_[i] && tracks_[i]->next_ && tracks_[i]->time_ >= tracks_[i]->next_->delay_) {
            TrackEntry& cur = *tracks_[i];
            // Entry time is divided by its scale to get back to the state's time: at scale 2, time
            // 1.2 and delay 1.0 the overshoot is 0.1. A scale of 0 would divide by zero, hence the
            // 1.
            float scale = cur.timeScale > 0 ? cur.timeScale : 1.0f;
            switchToNext(i, (cur.time_ - cur.next_->delay_) / scale);
        }
    }
    drain();
}

void AnimationState::switchToNext(int track, float overshoot) {
    std::unique_ptr<TrackEntry> old = std::move(tracks_[track]);
    // next must leave old before old goes into next->mixingFrom_; otherwise the two would own each
    // other.
    std::unique_ptr<TrackEntry> next = std::move(old->next_);
    queue(*old, TrackEventKind::End);
    float mix = getMix(old->animationName(), next->animationName());
    if (mix > 0) {
        old->mixingFrom_.reset();
        next->mixDuration_ = mix;
        next->mixTime_ = overshoot;
        next->mixingFrom_ = std::move(old);
    }
    TrackEntry& e = *next;
    tracks_[track] = std::move(next);
    start(e);
    advance(e, overshoot);
    // An overshoot as long as the mix means the fade is already over.
    if (e.mixingFrom_ && e.mixTime_ >= e.mixDuration_) e.mixingFrom_.reset();
}

void AnimationState::advance(TrackEntry& e, float delta) {
    // A fresh entry starts its window at -1, before time 0, so that keys at 0 fall inside it.
    float from = e.fresh_ ? -1.0f : e.time_;
    e.fresh_ = false;
    e.lastTime_ = from;
    e.time_ += delta * e.timeScale;
    const float to = e.time_, dur = e.duration();
    if (!(e.loop_ && dur > 0)) {
        // Once from has reached the duration nothing more is sent, so Complete comes once. A
        // zero-length animation also lands here, looped or not, and completes on its first
        // advance.
        if (from < dur) emitPass(e, from, std::min(to, dur), to >= dur);
        return;
    }
    int passFrom = from < 0 ? 0 : static_cast<int>(std::floor(from / dur));
    int passTo = static_cast<int>(std::floor(to / dur));
    passFrom = std::max(passFrom, passTo - kMaxPassesPerUpdate);
    // With a duration of 1, going from 0.8 to 2.3 gives the windows 0.8 to 1, -1 to 1 and -1 to
    // 0.3; the first two also send Complete.
    for (int p = passFrom; p <= passTo; ++p) {
        float base = p * dur;
        float lo = (p == passFrom && from >= 0) ? from - base : -1.0f;
        float hi = p == passTo ? to - base : dur;
        emitPass(e, lo, hi, p < passTo);
    }
}

void AnimationState::emitPass(TrackEntry& e, float from, float to, bool complete) {
    std::vector<SkeletonEvent> events;
    e.animation_->collectEvents(from, to, events);
    for (const SkeletonEvent& ev : events) queue(e, TrackEventKind::Event, &ev);
    if (complete) queue(e, TrackEventKind::Complete);
}

void AnimationState::apply(Skeleton& skeleton) const {
    for (const auto& track : tracks_) {
        const TrackEntry* e = track.get();
        if (!e || !e->started_) continue;
        float alpha = 1;
        if (const TrackEntry* from = e->mixingFrom_.get()) {
            // The old entry is posed at full strength first and the new one blended over it: 0.1
            // into a mix of 0.4 gives the new one alpha 0.25.
            from->animation_->apply(skeleton, from->lastTime_, from->time_, from->loop_, nullptr, 1);
            alpha = e->mixDuration_ > 0 ? std::min(1.0f, e->mixTime_ / e->mixDuration_) : 1.0f;
        }
        e->animation_->apply(skeleton, e->lastTime_, e->time_, e->loop_, nullptr, alpha);
    }
}

void AnimationState::queue(const TrackEntry& entry, TrackEventKind kind, const SkeletonEvent* event) {
    // Name and event are copied, because the entry may be destroyed before the notice is
    // delivered.
    Pending p{entry.track_, entry.animationName(), kind, event ? *event : SkeletonEvent()};
    pending_.push_back(std::move(p));
}

void AnimationState::drain() {
    // A listener that changes tracks gets back here; its notices wait for the outer loop, which
    // keeps their order.
    if (draining_) return;
    draining_ = true;
    while (!pending_.empty()) {
        Pending p = std::move(pending_.front());
        // Taken off the queue before the call, since the listener may add to pending_.
        pending_.pop_front();
        if (listener_) listener_(p.track, p.animation, p.kind, p.kind == TrackEventKind::Event ? &p.event : nullptr);
    }
    draining_ = false;
}

}  // namespace eng
