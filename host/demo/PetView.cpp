// Loading, posing and drawing a skeleton pet.
#include "host/demo/PetView.h"

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng::host {

// Loads a pet's atlas and skeleton, sizes the node from the setup pose and starts an idle loop.
// From then on update advances the animation and poses the bones, and draw renders that pose. A
// cheer from play replaces the idle and queues it to follow.
PetView* PetView::create(const std::string& name, float height) {
    return createWith<PetView>([&](PetView* p) { return p->initWithPet(name, height); });
}

bool PetView::initWithPet(const std::string& name, float height) {
    name_ = name;
    std::string base = "game/skeleton/pet/" + name;
    atlas_ = Atlas::createFromFile(base + ".atlas");
    if (!atlas_) return false;
    data_ = SkeletonJson(atlas_.get()).readFile(base + ".json");
    if (!data_) return false;
    skeleton_ = std::make_unique<Skeleton>(*data_);
    state_ = std::make_unique<AnimationState>(*data_);
    state_->defaultMix = 0.2f;
    // The bounds are read from world transforms, so these must be computed first.
    skeleton_->updateWorldTransform();
    Rect b = skeleton_->bounds();
    // Rejecting empty bounds also protects the division by height below.
    if (b.size.isEmpty()) {
        ENG_LOGW("Demo", "pet %s shows nothing in its setup pose", name.c_str());
        return false;
    }
    boundsOrigin_ = b.origin;
    setContentSize(b.size);
    // Anchored at the bottom middle, so setPosition says where the pet stands.
    setAnchorPoint(Vec2(0.5f, 0));
    if (height > 0) setScale(height / b.size.height);
    // Takes the first name the skeleton has; with neither, idle_ stays empty and nothing is queued
    // after a cheer.
    for (const char* candidate : {"aniIdle", "animation"}) {
        if (state_->setAnimation(0, candidate, true)) {
            idle_ = candidate;
            break;
        }
    }
    scheduleUpdate();
    return true;
}

void PetView::play(const std::string& once) {
    // An unknown name leaves the current animation running.
    if (!state_->setAnimation(0, once, false)) return;
    if (!idle_.empty()) state_->addAnimation(0, idle_, true, 0);
}

void PetView::update(float dt) {
    state_->update(dt);
    // Starting from the setup pose each frame stops bones the current animation does not move from
    // keeping an earlier pose.
    skeleton_->setToSetupPose();
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

void PetView::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) {
    // Moves the lower left corner of the bounds to the node's origin, matching the content
    // rectangle: an origin of (-50,-10) shifts by (50,10).
    AffineTransform shift = AffineTransform::translation(-boundsOrigin_.x, -boundsOrigin_.y);
    drawer_.draw(renderer, *skeleton_, toWorld.concat(shift), Color4B(255, 255, 255, displayedOpacity));
}

}  // namespace eng::host
