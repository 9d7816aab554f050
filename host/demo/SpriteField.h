// A stress scene: `count` sprites of one picture scattered over the design area
// (a fixed pseudo-random layout, so every run is the same), every `movingEvery`-th
// one moving, spinning and pulsing forever with actions. The frame benchmark and
// the batching test draw it; sprites sharing a texture must cost one draw call.
// Depends on the scene graph and actions.
#pragma once

#include <string>

#include "engine/scene/Scene.h"

namespace eng::host {

struct SpriteFieldSpec {
    int count = 1000;
    int movingEvery = 4;  // 0: nothing moves
    std::string picture = "particles/star.png";
};

// Null (with a log line) when the picture is missing.
Scene* createSpriteField(const SpriteFieldSpec& spec);

}  // namespace eng::host
