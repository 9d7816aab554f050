// One posable instance of a SkeletonData: bones with world transforms, slots with
// their current attachment and colour, the draw order and the active skin. Cheap
// to create; many instances share one data. Depends on SkeletonData, Bone and
// RegionAttachment; never owns the data and never draws (SkeletonRenderer does).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

struct Slot {
    explicit Slot(const SlotData& d) : data(&d), color(d.color) {}
    const SlotData* data;
    Color4F color;
    RegionAttachment* attachment = nullptr;  // owned by a skin (or the caller)
};

class Skeleton {
public:
    // `data` must outlive the skeleton. Starts in the setup pose with the default skin.
    explicit Skeleton(const SkeletonData& data);

    const SkeletonData& data() const { return *data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slot indices back to front.
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);
    const Bone* rootBone() const { return bones_.empty() ? nullptr : &bones_[0]; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();  // colours, attachments and draw order
    void updateWorldTransform();

    bool flipX = false, flipY = false;
    Color4F color;  // multiplied into every slot

    // Looks in the active skin, then in "default". Null when not found.
    RegionAttachment* getAttachment(int slotIndex, const std::string& name) const;
    // An empty name clears the slot. False (with a log line) for an unknown slot or
    // attachment; the slot is then left as it was.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    // Switches skins; slots keep showing the attachment of the same name when the new
    // skin has one. False (with a log line) for an unknown skin.
    bool setSkin(const std::string& skinName);
    const Skin* skin() const { return skin_; }

    // Axis-aligned box (skeleton space) around every visible region attachment;
    // an empty rectangle when nothing is visible. Needs updateWorldTransform().
    Rect bounds() const;

private:
    const SkeletonData* data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    const Skin* skin_ = nullptr;
};

}  // namespace eng
