// The shared, read-only description of one skeleton: bones, slots, skins with their
// attachments, event definitions and animations, as read from a skeleton file.
// Many Skeleton instances pose the same data. Depends on core geometry/colour only;
// must never hold per-instance pose state or touch files or GL.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"

namespace eng {

class SkeletonAnimation;
class RegionAttachment;

// What a bone takes over from its parent's world transform.
enum class InheritMode { Normal, OnlyTranslation, NoRotationOrReflection, NoScale };
enum class SlotBlend { Normal, Additive, Multiply, Screen };

struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for the root
    float length = 0, x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    InheritMode inherit = InheritMode::Normal;
};

struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    Color4F color;
    std::string attachmentName;  // empty: nothing shown in the setup pose
    SlotBlend blend = SlotBlend::Normal;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One fired event: the definition's values, overridden by the key's own.
struct SkeletonEvent {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Attachments by (slot index, attachment name).
class Skin {
public:
    explicit Skin(std::string name);
    ~Skin();
    const std::string& name() const { return name_; }
    // Replaces an existing attachment of the same slot and name.
    void addAttachment(int slotIndex, const std::string& name, std::unique_ptr<RegionAttachment> attachment);
    RegionAttachment* findAttachment(int slotIndex, const std::string& name) const;
    size_t attachmentCount() const { return attachments_.size(); }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::unique_ptr<RegionAttachment>> attachments_;
};

class SkeletonData {
public:
    SkeletonData();
    ~SkeletonData();
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    float width = 0, height = 0;
    std::string hash;
    std::vector<BoneData> bones;  // parents always before their children
    std::vector<SlotData> slots;  // setup draw order
    std::vector<std::unique_ptr<Skin>> skins;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<SkeletonAnimation>> animations;

    // -1 / null when the name is unknown.
    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const BoneData* findBone(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    Skin* findSkin(const std::string& name) const;
    const EventData* findEvent(const std::string& name) const;
    SkeletonAnimation* findAnimation(const std::string& name) const;
    // The skin named "default"; the reader always makes one.
    Skin* defaultSkin() const;
};

}  // namespace eng
