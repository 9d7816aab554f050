// SkeletonTimeline sampling. Keys before the first one leave the pose alone, so an
// animation that starts late does not snap bones to its first key early.
#include "engine/skeleton/SkeletonTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace eng {

namespace {

// Shortest signed turn in degrees, in [-180, 180).
float wrapDegrees(float d) {
    if (d >= -180.0f && d < 180.0f) return d;  // nearly always: no division needed
    // Shifting by 180 turns the wanted range into [0, 360). For 270 this gives fmod(450, 360) = 90
    // and a result of -90; for exactly 180 it gives 0 and a result of -180.
    d = std::fmod(d + 180.0f, 360.0f);
    // fmod keeps the sign of its first argument, so -270 leaves -90 here and needs one more turn
    // to reach 270, which returns 90.
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// Binary search, so times must be ascending. With keys 0, 0.5 and 1, t = 0.5 finds the entry after
// it (index 2) and returns 1. Among equal times the last key wins, and past the end the last key
// is returned.
int SkeletonTimeline::keyAt(float t) const {
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return static_cast<int>(it - times.begin()) - 1;
}

// Reads key k + 1, so callers check that it exists first. Two keys at the same time give 1 instead
// of a division by zero.
float SkeletonTimeline::fractionAfter(int k, float t, const Curve& curve) const {
    float span = times[k + 1] - times[k];
    return curve.apply(span > 0 ? (t - times[k]) / span : 1.0f);
}

// Each key stores two values even for Rotate, which ignores the second, so that key k is found at
// k * 2. Nothing sorts here: keys must be added in time order.
void BoneTimeline::addKey(float time, float v1, float v2, const Curve& curve) {
    times.push_back(time);
    values_.push_back(v1);
    values_.push_back(v2);
    curves_.push_back(curve);
}

void BoneTimeline::apply(Skeleton& skeleton, float, float time, std::vector<SkeletonEvent>*, float alpha) const {
    int k = keyAt(time);
    if (k < 0) return;
    float v1 = values_[k * 2], v2 = values_[k * 2 + 1];
    // On or after the last key there is nothing to blend towards, so its values hold.
    if (k + 1 < static_cast<int>(times.size())) {
        float p = fractionAfter(k, time, curves_[k]);
        float n1 = values_[k * 2 + 2], n2 = values_[k * 2 + 3];
        // Angles take the short way round: from 170 to -170 the turn is +20, so halfway is 180,
        // where a plain lerp would swing back through 0.
        v1 = kind == Kind::Rotate ? v1 + wrapDegrees(n1 - v1) * p : lerp(v1, n1, p);
        v2 = lerp(v2, n2, p);
    }
    Bone& posed = skeleton.bones()[bone];
    const BoneData& setup = posed.data();
    switch (kind) {
        // Turns from the current angle towards setup plus key by the shortest way, so the result
        // may differ from that sum by whole turns.
        case Kind::Rotate: posed.rotation += wrapDegrees(setup.rotation + v1 - posed.rotation) * alpha; break;
        case Kind::Translate:
            posed.x = lerp(posed.x, setup.x + v1, alpha);
            posed.y = lerp(posed.y, setup.y + v2, alpha);
            break;
        case Kind::Scale:
            // Scale keys multiply the setup scale: setup 2 with key 1.5 aims for 3, and key 1
            // means the setup size.
            posed.scaleX = lerp(posed.scaleX, setup.scaleX * v1, alpha);
            posed.scaleY = lerp(posed.scaleY, setup.scaleY * v2, alpha);
            break;
    }
}

void SlotColorTimeline::addKey(float time, const Color4F& color, const Curve& curve) {
    times.push_back(time);
    colors_.push_back(color);
    curves_.push_back(curve);
}

void SlotColorTimeline::apply(Skeleton& skeleton, float, float time, std::vector<SkeletonEvent>*, float alpha) const {
    int k = keyAt(time);
    if (k < 0) return;
    Color4F c = colors_[k];
    if (k + 1 < static_cast<int>(times.size())) {
        float p = fractionAfter(k, time, curves_[k]);
        const Color4F& n = colors_[k + 1];
        c = Color4F(lerp(c.r, n.r, p), lerp(c.g, n.g, p), lerp(c.b, n.b, p), lerp(c.a, n.a, p));
    }
    // Unlike bone values, the key colour is absolute and not an offset from the setup; alpha
    // blends it over whatever colour the slot has now.
    Color4F& out = skeleton.slots()[slot].color;
    out = Color4F(lerp(out.r, c.r, alpha), lerp(out.g, c.g, alpha), lerp(out.b, c.b, alpha), lerp(out.a, c.a, alpha));
}

void SlotAttachmentTimeline::addKey(float time, const std::string& name) {
    times.push_back(time);
    names_.push_back(name);
}

// An attachment cannot be blended, so alpha is ignored and the switch is complete at the key's
// time.
void SlotAttachmentTimeline::apply(Skeleton& skeleton, float, float time, std::vector<SkeletonEvent>*, float) const {
    int k = keyAt(time);
    if (k < 0) return;
    Slot& s = skeleton.slots()[slot];
    s.attachment = names_[k].empty() ? nullptr : skeleton.getAttachment(slot, names_[k]);
}

void DrawOrderTimeline::addKey(float time, std::vector<int> order) {
    times.push_back(time);
    orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float, float time, std::vector<SkeletonEvent>*, float) const {
    int k = keyAt(time);
    if (k < 0) return;
    std::vector<int>& order = skeleton.drawOrder();
    // The setup order is the identity: slot i drawn at place i. A stored order of another length
    // is ignored, which keeps one entry per slot.
    if (orders_[k].empty()) {
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    } else if (orders_[k].size() == order.size()) {
        order = orders_[k];
    }
}

void EventTimeline::addKey(const SkeletonEvent& event) {
    times.push_back(event.time);
    events_.push_back(event);
}

// The start is excluded and the end included, so back-to-back windows such as (0.1, 0.2] and (0.2,
// 0.3] report a key at 0.2 once.
void EventTimeline::collect(float from, float to, std::vector<SkeletonEvent>& out) const {
    auto first = std::upper_bound(times.begin(), times.end(), from);
    for (auto it = first; it != times.end() && *it <= to; ++it) out.push_back(events_[it - times.begin()]);
}

void EventTimeline::apply(Skeleton&, float lastTime, float time, std::vector<SkeletonEvent>* events, float) const {
    if (!events) return;
    if (lastTime > time) {  // wrapped past the loop seam: the rest of the pass, then the start
        collect(lastTime, times.empty() ? 0.0f : times.back(), *events);
        // The start is excluded, so it has to lie below zero for a key at time 0 to be collected
        // on each new pass.
        collect(-1.0f, time, *events);
    } else {
        collect(lastTime, time, *events);
    }
}

}  // namespace eng
