// Time wrapping for an animation; the timelines do the posing.
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Owns the timelines, lasts as long as the longest of them, and maps playback time into that
// length before each timeline poses the skeleton; collectEvents instead passes its times on
// unwrapped, to the first event timeline only.
SkeletonAnimation::SkeletonAnimation(std::string name, std::vector<std::unique_ptr<SkeletonTimeline>> timelines)
    : name_(std::move(name)), timelines_(std::move(timelines)) {
    for (const auto& t : timelines_) {
        duration_ = std::max(duration_, t->duration());
        if (!events_) events_ = dynamic_cast<const EventTimeline*>(t.get());
    }
}

void SkeletonAnimation::apply(Skeleton& skeleton, float lastTime, float time, bool loop,
                              std::vector<SkeletonEvent>* events, float alpha) const {
    if (loop && duration_ > 0) {
        time = std::fmod(time, duration_);
        // With duration 2, times 1.9 and 2.1 become 1.9 and 0.1: lastTime above time marks a wrap.
        // Negative values pass unchanged.
        if (lastTime > 0) lastTime = std::fmod(lastTime, duration_);
    } else {
        time = std::min(time, duration_);
        lastTime = std::min(lastTime, duration_);
    }
    for (const auto& t : timelines_) t->apply(skeleton, lastTime, time, events, alpha);
}

void SkeletonAnimation::collectEvents(float from, float to, std::vector<SkeletonEvent>& out) const {
    if (events_) events_->collect(from, to, out);
}

}  // namespace eng
