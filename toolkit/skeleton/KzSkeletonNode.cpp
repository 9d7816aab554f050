// Each frame starts from the setup pose of the bones only (with the positions a page
// set laid over it): slot attachments are left alone so pictures put into slots at
// run time survive the next frame.
#include "toolkit/skeleton/KzSkeletonNode.h"

#include "engine/core/Log.h"

// Holds one skeleton and its animation state and rebuilds the pose on each update. Both are made
// by initWithRuntimeData; until then update, pose and draw return early and the getters give
// neutral values. An update moves the state's time on and then calls pose(), where the stored bone
// positions and the playing animations come together. Entering the stage schedules these updates
// and leaving it stops them.
KzSkeletonNode::~KzSkeletonNode() { dropInstance(); }

void KzSkeletonNode::dropInstance() {
    // The state refers to the skeleton's data; drop it first.
    state_.reset();
    skeleton_.reset();
}

bool KzSkeletonNode::initWithRuntimeData(const eng::SkeletonData* data) {
    if (!data) {
        ENG_LOGW("KzSkeleton", "skeleton node: no skeleton data");
        return false;
    }
    data_ = data;
    skeleton_ = std::make_unique<eng::Skeleton>(*data);
    state_ = std::make_unique<eng::AnimationState>(*data);
    // The lambda keeps a bare this, which holds because the node owns the state that stores it.
    state_->setListener([this](int track, const std::string& animation, eng::TrackEventKind kind,
                               const eng::SkeletonEvent* event) { onTrackEvent(track, animation, kind, event); });
    skeleton_->setToSetupPose();
    skeleton_->updateWorldTransform();
    return true;
}

void KzSkeletonNode::setTimeScale(float scale) {
    // Before init there is no state to hold the value, so it is dropped, and getTimeScale reports
    // 1.
    if (state_) state_->timeScale = scale;
}

float KzSkeletonNode::getTimeScale() const { return state_ ? state_->timeScale : 1.0f; }

eng::Rect KzSkeletonNode::skeletonBounds() const { return skeleton_ ? skeleton_->bounds() : eng::Rect(); }

void KzSkeletonNode::update(float dt) {
    if (!state_ || !skeleton_) return;
    state_->update(dt);
    pose();
}

void KzSkeletonNode::pose() {
    if (!state_ || !skeleton_) return;
    skeleton_->setBonesToSetupPose();
    std::vector<eng::Bone>& bones = skeleton_->bones();
    // These go in after the reset, which would wipe them out, and before apply, so that animations
    // work on top of them.
    for (const auto& [index, position] : bonePositions_) {
        bones[index].x = position.x;
        bones[index].y = position.y;
    }
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

bool KzSkeletonNode::setBonePosition(const std::string& boneName, const eng::Vec2& localPosition) {
    int index = data_ ? data_->findBoneIndex(boneName) : -1;
    if (index < 0) {
        ENG_LOGW("KzSkeleton", "setBonePosition: no bone '%s'", boneName.c_str());
        return false;
    }
    bonePositions_[index] = localPosition;
    // Posing again passes no time: the same animation moment is applied over the new base.
    pose();
    return true;
}

void KzSkeletonNode::clearBonePosition(const std::string& boneName) {
    int index = data_ ? data_->findBoneIndex(boneName) : -1;
    // An unknown bone gives -1, a key setBonePosition never stores, so nothing is erased and no
    // new pose is made.
    if (bonePositions_.erase(index) > 0) pose();
}

eng::Vec2 KzSkeletonNode::getBonePosition(const std::string& boneName) const {
    const eng::Bone* bone = skeleton_ ? skeleton_->findBone(boneName) : nullptr;
    return bone ? eng::Vec2(bone->x, bone->y) : eng::Vec2();
}

float KzSkeletonNode::getBoneRotation(const std::string& boneName) const {
    const eng::Bone* bone = skeleton_ ? skeleton_->findBone(boneName) : nullptr;
    return bone ? bone->rotation : 0.0f;
}

void KzSkeletonNode::onEnter() {
    eng::Node::onEnter();
    scheduleUpdate();
}

void KzSkeletonNode::onExit() {
    unscheduleUpdate();
    eng::Node::onExit();
}

void KzSkeletonNode::draw(eng::Renderer& renderer, const eng::AffineTransform& toWorld, uint8_t displayedOpacity) {
    if (!skeleton_) return;
    renderer_.draw(renderer, *skeleton_, toWorld, eng::Color4B(color_, displayedOpacity));
}
