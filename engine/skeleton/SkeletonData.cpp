// Lookups over the skeleton description. Linear scans: skeletons hold tens of
// bones and slots, and lookups by name happen at set-up time, not per frame.
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/RegionAttachment.h"

namespace eng {

// Stores attachments per skin under slot index and name, and finds the parts of a skeleton by
// name. The skins and the data own what they hold, and lookups hand out plain pointers that stay
// valid only while the owner keeps the object. Unknown names give -1 or null, and the first match
// wins among duplicates.
Skin::Skin(std::string name) : name_(std::move(name)) {}
Skin::~Skin() = default;

void Skin::addAttachment(int slotIndex, const std::string& name, std::unique_ptr<RegionAttachment> attachment) {
    // Replacing an entry destroys the old attachment, so a slot still pointing to it would be left
    // dangling.
    attachments_[{slotIndex, name}] = std::move(attachment);
}

RegionAttachment* Skin::findAttachment(int slotIndex, const std::string& name) const {
    auto it = attachments_.find({slotIndex, name});
    return it == attachments_.end() ? nullptr : it->second.get();
}

SkeletonData::SkeletonData() = default;
// Defined here because destroying the animations needs their full type, which the header only
// forward declares.
SkeletonData::~SkeletonData() = default;

int SkeletonData::findBoneIndex(const std::string& name) const {
    // Returns the stored index, not the position; findBone uses it as a position, so the two must
    // agree.
    for (const auto& b : bones)
        if (b.name == name) return b.index;
    return -1;
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    for (const auto& s : slots)
        if (s.name == name) return s.index;
    return -1;
}

const BoneData* SkeletonData::findBone(const std::string& name) const {
    int i = findBoneIndex(name);
    return i < 0 ? nullptr : &bones[i];
}

const SlotData* SkeletonData::findSlot(const std::string& name) const {
    int i = findSlotIndex(name);
    return i < 0 ? nullptr : &slots[i];
}

Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& s : skins)
        if (s->name() == name) return s.get();
    return nullptr;
}

const EventData* SkeletonData::findEvent(const std::string& name) const {
    for (const auto& e : events)
        if (e->name == name) return e.get();
    return nullptr;
}

SkeletonAnimation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a->name() == name) return a.get();
    return nullptr;
}

// Scans the skins on each call and gives null if none has this name.
Skin* SkeletonData::defaultSkin() const { return findSkin("default"); }

}  // namespace eng
