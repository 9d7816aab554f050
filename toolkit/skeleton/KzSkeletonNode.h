// KzSkeletonNode: a scene-graph node that shows one posed skeleton of the runtime:
// it owns the Skeleton instance and its AnimationState, advances them every frame
// while on stage, and draws through eng::SkeletonRenderer with the node's colour
// and displayed opacity (one draw call when every attachment is on one page).
// The skeleton's own space is the node's space. The data it poses is held by the
// subclass (owned, shared or borrowed); this class never frees it.
// A page may move a bone itself (a pet's eyes following a finger): the position it
// sets replaces the bone's setup position as the base every frame is posed from,
// so it stays while animations play that do not key the bone's translation, and a
// keying animation still wins over it.
// Depends on the scene graph and the skeletal runtime. Never loads files.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRenderer.h"

class KzSkeletonNode : public eng::Node {
public:
    eng::Skeleton* getSkeleton() const { return skeleton_.get(); }
    eng::AnimationState* getState() const { return state_.get(); }
    const eng::SkeletonData* getRuntimeData() const { return data_; }

    // Playback speed of every track (the state-wide time scale).
    void setTimeScale(float scale);
    float getTimeScale() const;

    // Box around the visible attachments in the node's own space (empty when
    // nothing shows); the pose is the one of the last update.
    eng::Rect skeletonBounds() const;

    // ---- bones moved by the page (local values, in the parent bone's space) ------------------
    // Makes `localPosition` the bone's base position from now on and poses at once.
    // False, with a log line, for an unknown bone.
    bool setBonePosition(const std::string& boneName, const eng::Vec2& localPosition);
    // Gives the bone back its setup position as base and poses at once.
    void clearBonePosition(const std::string& boneName);
    // The bone's local position and rotation (degrees) as posed last; zero for an
    // unknown bone.
    eng::Vec2 getBonePosition(const std::string& boneName) const;
    float getBoneRotation(const std::string& boneName) const;

    // Advances the animations by dt and poses the skeleton.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw(eng::Renderer& renderer, const eng::AffineTransform& toWorld, uint8_t displayedOpacity) override;

protected:
    KzSkeletonNode() = default;
    ~KzSkeletonNode() override;

    // Builds the instance and state over `data` (which must outlive this node) and
    // poses it once in the setup pose.
    bool initWithRuntimeData(const eng::SkeletonData* data);
    // Poses the skeleton from the current animation state: every bone starts from its
    // setup pose (or the position the page set), so a bone an earlier animation keyed
    // and the playing ones do not is back at its base.
    void pose();
    // Destroys the instance and state now (subclasses whose data or attachments go
    // before this base call it first in their destructor).
    void dropInstance();
    // Called for every track event after the runtime's own handling.
    virtual void onTrackEvent(int track, const std::string& animation, eng::TrackEventKind kind,
                              const eng::SkeletonEvent* event) {}

private:
    const eng::SkeletonData* data_ = nullptr;
    std::unique_ptr<eng::Skeleton> skeleton_;
    std::unique_ptr<eng::AnimationState> state_;
    eng::SkeletonRenderer renderer_;
    // Bone index -> the base position the page set.
    std::map<int, eng::Vec2> bonePositions_;
};
