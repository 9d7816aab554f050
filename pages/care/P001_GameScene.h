// The mini-game windows' shared scene parts: the game's scene loaded into its
// layer (a touch area over the whole design window that lets every touch
// through to the game's own nodes), the "btnClose" button that takes clicks
// before the room, and the sparkle burst of a won game.
// Depends on KzLayer, KzLayerJson, KzSprite and the particle system. Main thread only.
#pragma once

#include "engine/core/Geometry.h"
#include "toolkit/base/KzBase.h"

class KzLayer;
class KzLayerJson;

namespace care {

constexpr int kGameTouchPriority = -999;

// The scene of `file` added to `game`, or null (logged by the loader) when it cannot load.
KzLayerJson* addGameScene(KzLayer* game, const char* file);
// Wires the scene's "btnClose" to `handler` on `target`; nothing without the button.
void initGameCloseButton(KzLayerJson* json, eng::Ref* target, KzEventHandler handler);
// A sparkle burst at `world` over the scene, gone by itself when it is over.
void addGameBurst(KzLayerJson* json, const eng::Vec2& world);

}  // namespace care
