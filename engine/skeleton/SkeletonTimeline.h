// Keyed values over time that pose a skeleton: bone rotate / translate / scale,
// slot attachment and colour, draw order, and events. Each timeline poses one
// thing at one time, blending into the current pose by alpha (1 = replace).
// Depends on Curve and Skeleton; never advances time itself (SkeletonAnimation and
// AnimationState do) and never fires listeners.
#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/Curve.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

class Skeleton;

class SkeletonTimeline {
public:
    virtual ~SkeletonTimeline() = default;
    // `time` lies within the animation. Events with lastTime < key time <= time are
    // appended to `events` (when not null); alpha blends pose values.
    virtual void apply(Skeleton& skeleton, float lastTime, float time, std::vector<SkeletonEvent>* events,
                       float alpha) const = 0;
    float duration() const { return times.empty() ? 0.0f : times.back(); }

    std::vector<float> times;  // ascending

protected:
    // Index of the last key at or before t; -1 before the first key.
    int keyAt(float t) const;
    // How far t lies from key k towards key k + 1, shaped by the key's curve.
    float fractionAfter(int k, float t, const Curve& curve) const;
};

// Rotate (value: angle), translate (x, y) or scale (x, y) of one bone, relative to
// its setup pose.
class BoneTimeline : public SkeletonTimeline {
public:
    enum class Kind { Rotate, Translate, Scale };
    BoneTimeline(Kind kindOf, int boneIndex) : kind(kindOf), bone(boneIndex) {}
    void addKey(float time, float v1, float v2, const Curve& curve);
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<SkeletonEvent>* events,
               float alpha) const override;

    Kind kind;
    int bone;

private:
    std::vector<float> values_;  // two per key
    std::vector<Curve> curves_;
};

class SlotColorTimeline : public SkeletonTimeline {
public:
    explicit SlotColorTimeline(int slotIndex) : slot(slotIndex) {}
    void addKey(float time, const Color4F& color, const Curve& curve);
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<SkeletonEvent>* events,
               float alpha) const override;
    int slot;

private:
    std::vector<Color4F> colors_;
    std::vector<Curve> curves_;
};

// Switches the slot's attachment; an empty name clears it.
class SlotAttachmentTimeline : public SkeletonTimeline {
public:
    explicit SlotAttachmentTimeline(int slotIndex) : slot(slotIndex) {}
    void addKey(float time, const std::string& name);
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<SkeletonEvent>* events,
               float alpha) const override;
    int slot;

private:
    std::vector<std::string> names_;
};

class DrawOrderTimeline : public SkeletonTimeline {
public:
    // `order` lists slot indices back to front; empty restores the setup order.
    void addKey(float time, std::vector<int> order);
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<SkeletonEvent>* events,
               float alpha) const override;

private:
    std::vector<std::vector<int>> orders_;
};

class EventTimeline : public SkeletonTimeline {
public:
    void addKey(const SkeletonEvent& event);
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<SkeletonEvent>* events,
               float alpha) const override;
    // Appends the keys with from < time <= to, in time order.
    void collect(float from, float to, std::vector<SkeletonEvent>& out) const;

private:
    std::vector<SkeletonEvent> events_;
};

}  // namespace eng
