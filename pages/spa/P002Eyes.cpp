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
        eyeBoneNames.emplace_back(name);
        eyeRest.emplace_back(bone->data().x, bone->data().y);
    }
}

std::vector<eng::Vec2> P002::eyePositions() const {
    std::vector<eng::Vec2> out;
    if (!petSkeleton) return out;
    for (const std::string& name : eyeBoneNames) out.push_back(petSkeleton->getBonePosition(name));
    return out;
}

void P002::lookAt(const eng::Vec2& point) {
    if (!petSkeleton || !petSkeleton->getSkeleton()) return;
    for (size_t i = 0; i < eyeBoneNames.size(); ++i) {
        eng::Bone* bone = petSkeleton->getSkeleton()->findBone(eyeBoneNames[i]);
        if (!bone) continue;
        // The skeleton's own space is the node's space.
        const eng::Vec2 b = convertToNodeSpace(petSkeleton->convertToWorldSpace(eng::Vec2(bone->worldX, bone->worldY)));
        const eng::Vec2 toward = point - b;
        const float d = std::sqrt(toward.x * toward.x + toward.y * toward.y);
        if (d <= 0) continue;
        const float k = std::min(d, kEyeReachDistance) / kEyeReachDistance * kEyeReach / d;
        const eng::Vec2 delta(toward.x * k, toward.y * k);
        // Into the bone's own axes, so a tilted head still looks the right way.
        const float t = bone->worldRotationX() * kDegToRad;
        const float u = delta.x * std::cos(t) + delta.y * std::sin(t);
        const float v = -delta.x * std::sin(t) + delta.y * std::cos(t);
        // The skeleton keeps this as the eye's base while the idle animation plays.
        petSkeleton->setBonePosition(eyeBoneNames[i], eyeRest[i] + eng::Vec2(u, v));
    }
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
    auto step = [&moved](float& value, float rest) {
        if (std::fabs(value - rest) < 1.0f) return;
        value += value > rest ? -1.0f : 1.0f;
        moved = true;
    };
    for (size_t i = 0; petSkeleton && i < eyeBoneNames.size(); ++i) {
        eng::Vec2 p = petSkeleton->getBonePosition(eyeBoneNames[i]);
        step(p.x, eyeRest[i].x);
        step(p.y, eyeRest[i].y);
        petSkeleton->setBonePosition(eyeBoneNames[i], p);
    }
    if (!moved) unschedule(kEyeBackTimer);
}
