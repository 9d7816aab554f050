// P001_Model: the care-room pet and its eyes.
#include "pages/care/P001_Model.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/touch/Touch.h"
#include "toolkit/base/KzTouchEvent.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr const char* kEyeBoneNames[] = {"eyel1", "eyer1"};
constexpr const char* kEyeBackKey = "P001_Model.eyeMoveBack";

}  // namespace

const char* const P001_Model::g_skJson[kPetCount] = {
    "game/skeleton/dog2/dog.json",        "game/skeleton/cat2/cat.json",           "game/skeleton/monkey2/monkey.json",
    "game/skeleton/rabbit2/rabbit2.json", "game/skeleton/tortoise2/tortoise.json", "game/skeleton/palm2/palm.json"};
const char* const P001_Model::g_skAtlas[kPetCount] = {
    "game/skeleton/dog2/dog.atlas",           "game/skeleton/cat2/cat.atlas",
    "game/skeleton/monkey2/monkey.atlas",     "game/skeleton/rabbit2/rabbit2.atlas",
    "game/skeleton/tortoise2/tortoise.atlas", "game/skeleton/palm2/palm.atlas"};
// Our six pets share one rig, so each stands on its feet at its origin; the rabbit
// needs no lift of its own (75 up would float it above the tub).
const eng::Vec2 P001_Model::g_offset[kPetCount] = {{15, 5}, {13, 0}, {35, 0}, {-10, 0}, {15, 10}, {13, 3}};
const char* const P001_Model::g_skMix[6] = {"aniHappy", "aniHappy2", "aniPoor", "aniPoor2", "aniEnjoy", "aniSneeze"};

P001_Model* P001_Model::create(short index) { return eng::createAutoreleased<P001_Model>(index); }

bool P001_Model::init(short index) {
    if (!KzLayer::init()) return false;
    if (!initSk(index)) return false;
    initEye();
    return true;
}

bool P001_Model::initSk(short index) {
    if (index < 0 || index >= kPetCount) {
        ENG_LOGW("P001_Model", "pet index %d is not 0 to %d; no pet", index, kPetCount - 1);
        return false;
    }
    modelIndex = index;
    skeleton = KzSkeletonAnimation::createWithFile(g_skJson[index], g_skAtlas[index], 1.0f);
    if (!skeleton) return false;  // the loader logged why
    skeleton->setOnSkeletonCompleted(this, &P001_Model::onSkeletonCompletedMember);
    skeleton->setAnimationMix(g_skMix, 6, kMixSeconds);
    addChild(skeleton);
    return true;
}

void P001_Model::onSkeletonCompletedMember(eng::Node*, int) {}

void P001_Model::initEye() {
    eyeBones.clear();
    eyeHomes.clear();
    if (eng::Skeleton* sk = skeleton ? skeleton->getSkeleton() : nullptr) {
        for (const char* name : kEyeBoneNames) {
            if (eng::Bone* bone = sk->findBone(name)) {
                eyeHomes.emplace_back(bone->x, bone->y);
                eyeBones.push_back(bone);
                eyeNames.emplace_back(name);
            }
        }
    }
    moveAble = true;
    noClickMoveEffect();
    setCustomizeTouchRect(eng::Rect(0, 0, 768, 1363), false);
    setOnTouchAble(this, &P001_Model::onLayerTouchAble);
    setOnWillMoveTo(this, &P001_Model::onLayerWillMoveTo);
    setOnTouchEnded(this, &P001_Model::onLayerTouchEnded);
}

void P001_Model::setModelPos(const eng::Vec2& p) {
    if (skeleton) skeleton->setPosition(p + g_offset[modelIndex]);
}

void P001_Model::setModelScale(float s) {
    if (skeleton) skeleton->setScale(s);
}

bool P001_Model::playAniByName(const char* name, bool loop, int track, bool force) {
    if (!skeleton || !name || !skeleton->getAnimation(name)) {
        ENG_LOGW("P001_Model", "the pet has no animation \"%s\"", name ? name : "");
        return false;
    }
    // Without force, an animation already running under that name keeps going,
    // unless it runs once and a loop is asked for: the room's last finished job
    // plays the happy animation once and asks for its loop in the same moment.
    if (!force && skeleton->getPlayingAnimationName(track) == name && (!loop || skeleton->isAnimationLoop(track)))
        return false;
    skeleton->playAnimation(name, loop, track);
    return true;
}

void P001_Model::lookAt(const eng::Vec2& point, float reach, bool quarterSigns, const eng::Vec2& screenPoint) {
    eng::Skeleton* sk = skeleton ? skeleton->getSkeleton() : nullptr;
    if (!sk) return;
    const eng::Size win = eng::Director::instance().getWinSize();
    for (size_t i = 0; i < eyeBones.size(); ++i) {
        eng::Bone* bone = eyeBones[i];
        const float dx = point.x - bone->worldX, dy = point.y - bone->worldY;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d <= 0) continue;  // the finger on the eye: nowhere to look
        const float k = (std::fmin(d, kFullReachDistance) / kFullReachDistance * reach) / d;
        float vx = dx * k, vy = dy * k;  // toward the finger, in the skeleton's space
        if (quarterSigns) {
            vx = screenPoint.x < win.width / 2 ? -std::fabs(vx) : std::fabs(vx);
            vy = screenPoint.y > win.height / 2 ? std::fabs(vy) : -std::fabs(vy);
        }
        // The bone's position is in its parent's space: turn the offset into it.
        const int parent = bone->parentIndex();
        const float a = parent >= 0 ? sk->bones()[static_cast<size_t>(parent)].worldRotationX() * kDegToRad : 0;
        const float ox = vx * std::cos(a) + vy * std::sin(a);
        const float oy = -vx * std::sin(a) + vy * std::cos(a);
        // Kept by the skeleton node across frames, under the playing animations.
        skeleton->setBonePosition(eyeNames[i], eyeHomes[i] + eng::Vec2(ox, oy));
    }
}

void P001_Model::onLayerTouchAble(eng::Node*, void* data) {
    unschedule(kEyeBackKey);
    eng::Touch* touch = touchOf(data);
    if (!touch || !skeleton) return;
    const eng::Vec2 world = touch->getLocation();
    lookAt(skeleton->convertToNodeSpace(world), kTouchReach, true, world);
}

bool P001_Model::onLayerWillMoveTo(eng::Node*, void* data) {
    eng::Touch* touch = eventTouchOf(data);
    if (touch && skeleton) {
        const eng::Vec2 world = touch->getLocation();
        lookAt(skeleton->convertToNodeSpace(world), kDragReach, false, world);
    }
    return false;  // the layer itself never moves
}

void P001_Model::onLayerTouchEnded(eng::Node*, void*) {
    schedule([this](float dt) { eyeMoveBack(dt); }, kEyeBackKey, kEyeBackInterval);
}

void P001_Model::eyeMoveBack(float) {
    bool moved = false;
    for (size_t i = 0; i < eyeBones.size() && skeleton; ++i) {
        const eng::Vec2& home = eyeHomes[i];
        eng::Vec2 p = skeleton->getBonePosition(eyeNames[i]);
        bool step = false;
        if (std::fabs(p.x - home.x) >= 1) {
            p.x += p.x > home.x ? -1.0f : 1.0f;
            step = true;
        }
        if (std::fabs(p.y - home.y) >= 1) {
            p.y += p.y > home.y ? -1.0f : 1.0f;
            step = true;
        }
        if (step) skeleton->setBonePosition(eyeNames[i], p);
        moved = moved || step;
    }
    if (!moved) unschedule(kEyeBackKey);
}
