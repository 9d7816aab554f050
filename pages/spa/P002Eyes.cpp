// P002: the pet's eyes follow the finger. Each eye bone moves at most 5 units
// from its setup place towards the touch (the full 5 once the finger is 150
// points away or more); after release both step back 1 unit per 0.01 s.
#include <cmath>

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/touch/Touch.h"
#include "pages/spa/P002.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace {

constexpr const char* kEyeBones[] = {"eyel1", "eyer1"};
constexpr const char* kEyeBackTimer = "eyeMoveBack";
constexpr float kEyeBackInterval = 0.01f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace

void P002::initEye() {
    eyeBoneNames.clear();
    eyeRest.clear();
    if (!petSkeleton || !petSkeleton->getSkeleton()) return;
    for (const char* name : kEyeBones) {
        eng::Bone* bone = petSkeleton->getSkeleton()->findBone(name);
        if (!bone) continue;
        eyeBoneNames.push_back(name);
        eyeRest.emplace_back(bone->data().x, bone->data().y);
    }
}

std::vector<eng::Vec2> P002::eyePositions() const {
    std::vector<eng::Vec2> out;
    if (!petSkeleton || !petSkeleton->getSkeleton()) return out;
    for (const std::string& name : eyeBoneNames)
        if (eng::Bone* bone = petSkeleton->getSkeleton()->findBone(name)) out.emplace_back(bone->x, bone->y);
    return out;
}

void P002::lookAt(const eng::Vec2& point) {
    if (!petSkeleton || !petSkeleton->getSkeleton()) return;
    eng::Skeleton* skeleton = petSkeleton->getSkeleton();
    for (size_t i = 0; i < eyeBoneNames.size(); ++i) {
        eng::Bone* bone = skeleton->findBone(eyeBoneNames[i]);
        if (!bone) continue;
        const eng::Vec2 b = petSkeleton->getBoneWorldPosition(eyeBoneNames[i]);
        const eng::Vec2 toward = point - b;
        const float d = std::sqrt(toward.x * toward.x + toward.y * toward.y);
        if (d <= 0) continue;
        const float k = std::min(d, kEyeReachDistance) / kEyeReachDistance * kEyeReach / d;
        const eng::Vec2 delta(toward.x * k, toward.y * k);
        // Into the bone's own axes, so a tilted head still looks the right way.
        const float t = bone->worldRotationX() * kDegToRad;
        const float u = delta.x * std::cos(t) + delta.y * std::sin(t);
        const float v = -delta.x * std::sin(t) + delta.y * std::cos(t);
        bone->x = eyeRest[i].x + u;
        bone->y = eyeRest[i].y + v;
    }
    skeleton->updateWorldTransform();
}

void P002::onLayerTouchAble(eng::Node*, void* data) {
    unschedule(kEyeBackTimer);
    if (auto* touch = static_cast<eng::Touch*>(data)) lookAt(convertToNodeSpace(touch->getLocation()));
}

bool P002::onLayerWillMoveTo(eng::Node*, void* data) {
    if (auto* event = static_cast<KzTouchEvent*>(data))
        if (event->touch) lookAt(convertToNodeSpace(event->touch->getLocation()));
    return false;  // the page itself never moves
}

void P002::onLayerTouchEnded(eng::Node*, void*) {
    schedule([this](float dt) { eyeMoveBack(dt); }, kEyeBackTimer, kEyeBackInterval);
}

void P002::eyeMoveBack(float) {
    bool moved = false;
    if (petSkeleton && petSkeleton->getSkeleton()) {
        eng::Skeleton* skeleton = petSkeleton->getSkeleton();
        auto step = [&moved](float& value, float rest) {
            if (std::fabs(value - rest) < 1.0f) return;
            value += value > rest ? -1.0f : 1.0f;
            moved = true;
        };
        for (size_t i = 0; i < eyeBoneNames.size(); ++i) {
            eng::Bone* bone = skeleton->findBone(eyeBoneNames[i]);
            if (!bone) continue;
            step(bone->x, eyeRest[i].x);
            step(bone->y, eyeRest[i].y);
        }
        if (moved) skeleton->updateWorldTransform();
    }
    if (!moved) unschedule(kEyeBackTimer);
}
