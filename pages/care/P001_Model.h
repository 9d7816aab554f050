// P001_Model: the pet standing in the care room, a skeleton whose eyes follow
// the child's finger: on touch-down they look toward the finger (a short reach,
// signs forced by the screen quarter), while dragging they follow it (a longer
// reach), and after the release they drift home one unit per 0.01 s tick.
// The layer itself covers the screen but never moves and never swallows touches.
// Depends on KzLayer, KzSkeletonAnimation (which keeps a bone position a page
// sets) and the engine's bones. Writes only the local position of the two eye
// bones; main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "toolkit/nodes/KzLayer.h"

namespace eng {
class Bone;
class Touch;
}  // namespace eng
class KzSkeletonAnimation;

class P001_Model : public KzLayer {
public:
    static constexpr int kPetCount = 6;
    static constexpr float kTouchReach = 5;
    static constexpr float kDragReach = 10;
    // A finger this far from an eye (or farther) moves it the full reach.
    static constexpr float kFullReachDistance = 150;
    static constexpr float kEyeBackInterval = 0.01f;
    static constexpr float kMixSeconds = 0.5f;

    static const char* const g_skJson[kPetCount];
    static const char* const g_skAtlas[kPetCount];
    static const eng::Vec2 g_offset[kPetCount];
    static const char* const g_skMix[6];

    // Pet index 0 to 5 (pet tag - 1); null for another index or a missing skeleton.
    static P001_Model* create(short index);

    using KzLayer::init;
    virtual bool init(short index);
    virtual void initEye();
    virtual bool initSk(short index);
    virtual void setModelPos(const eng::Vec2& p);
    virtual void setModelScale(float s);
    // Plays `name` on the track; true when it started. Without `force` the same
    // animation already running keeps going (a loop asked for over a one-shot
    // of it takes over).
    virtual bool playAniByName(const char* name, bool loop, int track, bool force);
    virtual void onLayerTouchAble(eng::Node* node, void* touch);
    virtual bool onLayerWillMoveTo(eng::Node* node, void* event);
    virtual void onLayerTouchEnded(eng::Node* node, void* event);
    virtual void eyeMoveBack(float dt);

    KzSkeletonAnimation* getModel() const { return skeleton; }
    short getModelIndex() const { return modelIndex; }
    const std::vector<eng::Bone*>& getEyeBones() const { return eyeBones; }
    const std::vector<eng::Vec2>& getEyeHomes() const { return eyeHomes; }

    // Looks at `point` (in the skeleton's space) with `reach`; with `quarterSigns`
    // the offsets' signs follow the screen quarter of `screenPoint`.
    void lookAt(const eng::Vec2& point, float reach, bool quarterSigns, const eng::Vec2& screenPoint);

protected:
    ENG_CREATABLE
    P001_Model() = default;

private:
    // The skeleton's completion handler: nothing to show when an animation ends.
    void onSkeletonCompletedMember(eng::Node*, int);

    KzSkeletonAnimation* skeleton = nullptr;
    short modelIndex = 0;
    std::vector<eng::Bone*> eyeBones;
    std::vector<eng::Vec2> eyeHomes;
    std::vector<std::string> eyeNames;
};
