// Where the skeleton is: its bounding box in world and node space, the touch size
// and hit test, and the slot and bone positions pages use to place sprites over a
// slot. Also the look: colour and the fades.
#include <cmath>

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/touch/Touch.h"
#include "engine/actions/Action.h"
#include "toolkit/nodes/KzFadeActions.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace {

// The box in the parent's space: the skeleton's space is the node's.
eng::Rect boxInParent(const KzSkeletonAnimation& node) {
    // An axis-aligned rectangle in the parent's units, so it follows the node's own position and
    // scale. It reflects the pose of the last update and comes from an empty box when no
    // attachment shows.
    return node.nodeToParentTransform().apply(node.skeletonBounds());
}

}  // namespace

// ---- bounding box --------------------------------------------------------------------------

eng::Rect KzSkeletonAnimation::getContentRectInWorld() {
    // Two steps: the node's own transform first, then the parent's chain. Without a parent, the
    // parent space already is the world.
    eng::Rect box = boxInParent(*this);
    return getParent() ? getParent()->nodeToWorldTransform().apply(box) : box;
}

eng::Rect KzSkeletonAnimation::getContentRectNotTransform() {
    return worldToNodeTransform().apply(getContentRectInWorld());
}

// The size includes this node's scale but no ancestor's, because the box stops at the parent's
// space.
eng::Size KzSkeletonAnimation::getContentScaleSize() { return boxInParent(*this).size; }

// ---- touch -----------------------------------------------------------------------------------

void KzSkeletonAnimation::setTouchAbleSize(const eng::Size& size) {
    const eng::Vec2& a = getAnchorPoint();
    // Places the rectangle so that the anchor falls on its local zero point: a 100 x 60 size with
    // anchor (0.5, 0.5) gives (-50, -30, 100, 60). The anchor is read now, so call this again
    // after changing it.
    setCustomizeTouchRect(eng::Rect(-size.width * a.x, -size.height * a.y, size.width, size.height), true);
}

bool KzSkeletonAnimation::containsTouchLocation(eng::Touch* touch) {
    if (!touch) return false;
    // A rectangle set by the page replaces the skeleton's box entirely; the test below is only the
    // fallback.
    if (hasCustomizeTouchRect()) return KzBase::containsTouchLocation(touch);
    eng::Vec2 world = touch->getLocation();
    // The touch must be brought into the same space as boxInParent, which is the parent's and not
    // the node's.
    eng::Vec2 inParent = getParent() ? getParent()->convertToNodeSpace(world) : world;
    return boxInParent(*this).containsPoint(inParent);
}

// ---- slots and bones -------------------------------------------------------------------------

eng::Vec2 KzSkeletonAnimation::getSlotAnchorPoint(const std::string& slotName) const {
    // Finds where the bone's origin falls inside the attachment's picture, as a fraction of its
    // scaled size, so a sprite with this anchor placed on the bone covers the picture.
    eng::Slot* slot = getSkeleton()->findSlot(slotName);
    const eng::RegionAttachment* att = slot ? slot->attachment : nullptr;
    // A zero width, height or scale would divide by zero below, so it gives (0, 0), as an unknown
    // or empty slot does.
    if (!att || att->width * att->scaleX == 0 || att->height * att->scaleY == 0) return eng::Vec2();
    // The angle is taken in single precision, as the runtime stores it.
    const float theta = static_cast<float>(att->rotation * 0.017453292222222222);
    // The vector from the picture's centre back to the bone, turned by minus the attachment's
    // angle. With x = 10, y = 0 and 90 degrees it becomes (0, 10).
    const float ax = -att->x * std::cos(theta) - att->y * std::sin(theta);
    const float ay = -att->y * std::cos(theta) + att->x * std::sin(theta);
    // The 0.5 moves the origin from the picture's centre to its corner: (0, 10) in a 100 x 50
    // picture at scale 1 gives (0.5, 0.7).
    return eng::Vec2(ax / (att->width * att->scaleX) + 0.5f, ay / (att->height * att->scaleY) + 0.5f);
}

bool KzSkeletonAnimation::getSlotInfo(const std::string& slotName, eng::Vec2* anchor, eng::Vec2* position,
                                      eng::Size* size, float* rotation) const {
    eng::Slot* slot = getSkeleton()->findSlot(slotName);
    const eng::RegionAttachment* att = slot ? slot->attachment : nullptr;
    // An unknown slot and an empty one end alike: each output asked for is zeroed, so the caller
    // never reads stale values. Any output pointer may be null.
    if (!att) {
        if (anchor) *anchor = eng::Vec2();
        if (position) *position = eng::Vec2();
        if (size) *size = eng::Size();
        if (rotation) *rotation = 0;
        return false;
    }
    if (anchor) *anchor = getSlotAnchorPoint(slotName);
    if (position) *position = getSlotWorldPosition(slotName);
    // The attachment's unscaled size, whereas the anchor above is worked out with the scale.
    if (size) *size = eng::Size(att->width, att->height);
    // The bone's own rotation value; the attachment's angle is not added.
    if (rotation) *rotation = getSkeleton()->bones()[slot->data->bone].rotation;
    return true;
}

eng::Vec2 KzSkeletonAnimation::getSlotWorldPosition(const std::string& slotName) const {
    eng::Slot* slot = getSkeleton()->findSlot(slotName);
    // Zero also stands for an unknown slot, so the result alone does not tell a missing slot from
    // a position at zero.
    if (!slot) return eng::Vec2();
    const eng::Bone& bone = getSkeleton()->bones()[slot->data->bone];
    const eng::Bone* root = getSkeleton()->rootBone();
    return getPosition() + eng::Vec2(root->worldX + bone.worldX, root->worldY + bone.worldY);
}

eng::Vec2 KzSkeletonAnimation::getBoneWorldPosition(const std::string& boneName) const {
    eng::Bone* bone = getSkeleton()->findBone(boneName);
    if (!bone) return eng::Vec2();
    const eng::Bone* root = getSkeleton()->rootBone();
    return getPosition() + eng::Vec2(root->worldX + bone->worldX, root->worldY + bone->worldY);
}

// ---- look ------------------------------------------------------------------------------------

void KzSkeletonAnimation::setColor2(const eng::Color3B& color) {
    color2_ = color;
    setColor(color);
}

void KzSkeletonAnimation::runActionFadeIn(float duration, float delay, bool showIfHidden, int /*depth*/,
                                          bool stopFirst) {
    if (stopFirst) stopHostActivity();
    // The two helpers take delay and opacity in opposite order; keep that in mind when editing
    // either call. Both aim at full opacity, 255.
    runAction(showIfHidden ? kzfade::fadeIn(duration, delay, 255) : kzfade::fadeTo(duration, 255, delay));
}

void KzSkeletonAnimation::runActionFadeOut(float duration, float delay, bool hideAtEnd, int /*depth*/, bool stopFirst) {
    // Stopping comes before runAction, so the new fade is not among the things stopped.
    if (stopFirst) stopHostActivity();
    runAction(kzfade::fadeOut(duration, delay, hideAtEnd));
}

void KzSkeletonAnimation::runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopFirst) {
    if (stopFirst) stopHostActivity();
    runAction(kzfade::fadeTo(duration, opacity, delay));
}
