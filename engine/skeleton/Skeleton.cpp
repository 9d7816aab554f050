// Pose bookkeeping for one skeleton instance.
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Keeps the live pose of one skeleton: bones and slots are built in the data's order, so an index
// found in the data also addresses bones_ and slots_. Attachment changes by name, the setup pose
// and skin switches all resolve through getAttachment, which depends on the active skin. Bone
// world transforms change only in updateWorldTransform, so bounds reflects the last call to it,
// not later edits of local values.
const char* kTag = "Skeleton";
}

Skeleton::Skeleton(const SkeletonData& data) : data_(&data), skin_(data.defaultSkin()) {
    bones_.reserve(data.bones.size());
    for (const auto& b : data.bones) bones_.emplace_back(b);
    slots_.reserve(data.slots.size());
    for (const auto& s : data.slots) slots_.emplace_back(s);
    // Needs the slots built and skin_ set, because setup attachments are looked up through the
    // active skin.
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    int i = data_->findBoneIndex(name);
    return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::findSlot(const std::string& name) {
    int i = data_->findSlotIndex(name);
    return i < 0 ? nullptr : &slots_[i];
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (auto& b : bones_) b.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        drawOrder_[i] = static_cast<int>(i);
        s.color = s.data->color;
        // Resolved through the current skin, so after setSkin the setup pose shows that skin's
        // pictures; a name found nowhere leaves the slot empty.
        s.attachment =
            s.data->attachmentName.empty() ? nullptr : getAttachment(static_cast<int>(i), s.data->attachmentName);
    }
}

void Skeleton::updateWorldTransform() {
    for (auto& b : bones_) {
        int p = b.parentIndex();
        // Reads the parent's result from this same pass, so a parent must stand before its
        // children in bones_; otherwise a child would follow the parent's previous pose.
        b.updateWorldTransform(p < 0 ? nullptr : &bones_[p], flipX, flipY);
    }
}

RegionAttachment* Skeleton::getAttachment(int slotIndex, const std::string& name) const {
    if (skin_) {
        if (RegionAttachment* a = skin_->findAttachment(slotIndex, name)) return a;
    }
    const Skin* fallback = data_->defaultSkin();
    return fallback && fallback != skin_ ? fallback->findAttachment(slotIndex, name) : nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    int index = data_->findSlotIndex(slotName);
    if (index < 0) {
        ENG_LOGW(kTag, "setAttachment: no slot '%s'", slotName.c_str());
        return false;
    }
    if (attachmentName.empty()) {
        slots_[index].attachment = nullptr;
        return true;
    }
    RegionAttachment* a = getAttachment(index, attachmentName);
    if (!a) {
        ENG_LOGW(kTag, "setAttachment: no attachment '%s' for slot '%s'", attachmentName.c_str(), slotName.c_str());
        return false;
    }
    slots_[index].attachment = a;
    return true;
}

bool Skeleton::setSkin(const std::string& skinName) {
    const Skin* next = data_->findSkin(skinName);
    if (!next) {
        ENG_LOGW(kTag, "setSkin: no skin '%s'", skinName.c_str());
        return false;
    }
    // Must be set before the loop, since getAttachment searches skin_.
    skin_ = next;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.attachment) continue;  // a cleared slot stays cleared
        // The lookup also falls back to the default skin. If both miss, the slot keeps the
        // attachment it had from the earlier skin.
        if (RegionAttachment* a = getAttachment(static_cast<int>(i), s.attachment->name())) s.attachment = a;
    }
    return true;
}

Rect Skeleton::bounds() const {
    // The limits start inside out so that the first corner replaces all four; without any
    // attachment they would be meaningless, hence the flag. Slot colour is not looked at, so a
    // fully transparent slot still widens the box.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    float v[8];
    for (int index : drawOrder_) {
        const Slot& s = slots_[index];
        if (!s.attachment) continue;
        s.attachment->computeWorldVertices(bones_[s.data->bone], v);
        for (int i = 0; i < 4; ++i) {
            minX = std::min(minX, v[i * 2]);
            maxX = std::max(maxX, v[i * 2]);
            minY = std::min(minY, v[i * 2 + 1]);
            maxY = std::max(maxY, v[i * 2 + 1]);
        }
        any = true;
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

}  // namespace eng
