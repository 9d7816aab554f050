// Each frame starts from the setup pose of the bones only: slot attachments are
// left alone so pictures put into slots at run time survive the next frame.
#include "toolkit/skeleton/KzSkeletonNode.h"

#include "engine/core/Log.h"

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
    state_->setListener([this](int track, const std::string& animation, eng::TrackEventKind kind,
                               const eng::SkeletonEvent* event) { onTrackEvent(track, animation, kind, event); });
    skeleton_->setToSetupPose();
    skeleton_->updateWorldTransform();
    return true;
}

void KzSkeletonNode::setTimeScale(float scale) {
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
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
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
