// A cartoon pet on stage: one skeleton (JSON plus atlas from the assets) posed by
// an animation state every frame and drawn through the skeleton renderer. The
// node's content rectangle is the skeleton's setup-pose bounds, so it can be
// placed, scaled and hit-tested like a sprite. The demo's only skeleton user.
// Depends on engine/skeleton and the scene graph; never loads anything after init.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace eng::host {

class PetView : public Node {
public:
    // "game/skeleton/pet/<name>.json" and ".atlas"; null (with a log line) when missing.
    static PetView* create(const std::string& name, float height);
    bool initWithPet(const std::string& name, float height);

    // Plays `once` (when the skeleton has it), then goes back to idling.
    void play(const std::string& once);
    const std::string& petName() const { return name_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) override;

protected:
    ENG_CREATABLE
    PetView() = default;

private:
    std::string name_;
    std::unique_ptr<Atlas> atlas_;
    std::unique_ptr<SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    SkeletonRenderer drawer_;
    Vec2 boundsOrigin_;
    std::string idle_;
};

}  // namespace eng::host
