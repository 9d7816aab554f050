// A named set of timelines with a duration. apply() poses a skeleton at a time,
// wrapping for loops, collecting the events crossed since lastTime, and blending by
// alpha. Depends on SkeletonTimeline; never keeps playback state (AnimationState does).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonTimeline.h"

namespace eng {

class Skeleton;

class SkeletonAnimation {
public:
    SkeletonAnimation(std::string name, std::vector<std::unique_ptr<SkeletonTimeline>> timelines);

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    const std::vector<std::unique_ptr<SkeletonTimeline>>& timelines() const { return timelines_; }

    // `lastTime` < 0 means "just started" (keys at time 0 fire). Times are entry
    // times: with loop they are wrapped into the duration, without they are clamped.
    void apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<SkeletonEvent>* events,
               float alpha) const;

    // Events keyed in (from, to] of the animation's own time, in time order.
    void collectEvents(float from, float to, std::vector<SkeletonEvent>& out) const;

private:
    std::string name_;
    std::vector<std::unique_ptr<SkeletonTimeline>> timelines_;
    const EventTimeline* events_ = nullptr;
    float duration_ = 0;
};

}  // namespace eng
