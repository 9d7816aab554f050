// Loading, posing and drawing the lineup.
#include "host/tools/pet_showcase/PetLineup.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace eng::host {

namespace {

constexpr const char* kTag = "PetShowcase";

// The members are destroyed from last to first, so the skeleton goes before the data it was built
// from, and the data before its atlas. Keep this order.
struct PosedPet {
    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    float setupHeight = 0;
};

bool loadPosed(const std::string& name, const LineupOptions& o, PosedPet& pet) {
    const std::string base = "game/skeleton/pet/" + name;
    pet.atlas = Atlas::createFromFile(base + ".atlas");
    if (!pet.atlas) return false;
    pet.data = SkeletonJson(pet.atlas.get()).readFile(base + ".json");
    if (!pet.data) return false;
    pet.skeleton = std::make_unique<Skeleton>(*pet.data);
    pet.skeleton->updateWorldTransform();
    // Measured before the animation is applied, so a pet's size in the picture does not depend on
    // the chosen animation or time.
    pet.setupHeight = pet.skeleton->bounds().size.height;
    AnimationState state(*pet.data);
    if (state.setAnimation(0, o.animation, true)) {
        state.update(o.time);
        state.apply(*pet.skeleton);
        // The animation changed the pose, so the world transforms worked out above are out of date
        // and must be computed again before drawing.
        pet.skeleton->updateWorldTransform();
    } else {
        ENG_LOGW(kTag, "%s has no animation %s; drawn in its setup pose", name.c_str(), o.animation.c_str());
    }
    // drawPetLineup divides by this height to get the scale, so a pet without any must count as
    // not loaded.
    return pet.setupHeight > 0;
}

}  // namespace

Image drawPetLineup(const LineupOptions& o) {
    const int width = o.cellWidth * static_cast<int>(o.pets.size());
    Renderer renderer;
    // An empty pet list gives a width of 0 and ends here, before the renderer is started. The
    // caller then gets an empty image.
    if (width <= 0 || o.height <= 0 || !renderer.init()) {
        ENG_LOGW(kTag, "cannot draw a %d x %d lineup", width, o.height);
        return Image();
    }
    const Rect view(0, 0, static_cast<float>(width), static_cast<float>(o.height));
    renderer.beginFrame(view, view);
    renderer.clear(Color4F(0.80f, 0.92f, 1.0f, 1.0f));
    SkeletonRenderer drawer;
    const float floor = o.height * 0.08f;
    for (size_t i = 0; i < o.pets.size(); ++i) {
        PosedPet pet;
        if (!loadPosed(o.pets[i], o, pet)) {
            ENG_LOGW(kTag, "pet %s does not load; its cell stays empty", o.pets[i].c_str());
            // The index still moves on, so the other pets keep their own columns.
            continue;
        }
        // Room above the setup pose for jumps and raised arms.
        float scale = std::min(o.height * 0.62f / pet.setupHeight, o.cellWidth * 0.9f / pet.setupHeight);
        // The middle of the pet's cell: with cells 200 wide, the second pet (i = 1) stands at x =
        // 300.
        float x = o.cellWidth * (i + 0.5f);
        AffineTransform place = AffineTransform::translation(x, floor).concat(AffineTransform::scale(scale, scale));
        drawer.draw(renderer, *pet.skeleton, place, Color4B(255, 255, 255, 255));
    }
    // Read while the frame is still open, after the last pet is drawn.
    Image image = renderer.readPixels(0, 0, width, o.height);
    renderer.endFrame();
    return image;
}

}  // namespace eng::host
