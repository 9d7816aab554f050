// The mini-game windows' shared scene parts: the game's scene loaded into its
// layer (a touch area over the whole design window that lets every touch
// through to the game's own nodes), its buttons (the "btnClose" one among
// them) that take clicks before the room, and the sparkle burst of a won game.
// Depends on KzLayer, KzLayerJson, KzSprite and the particle system. Main thread only.
#pragma once

#include "engine/core/Geometry.h"
#include "toolkit/base/KzBase.h"

class KzLayer;
class KzLayerJson;
class KzSprite;

namespace care {

constexpr int kGameTouchPriority = -999;

// The scene of `file` added to `game`, or null (logged by the loader) when it cannot load.
KzLayerJson* addGameScene(KzLayer* game, const char* file);
// Whether a game's window may open: its scene (of `file`) loaded and has its
// "btnClose", without which the child could never leave the window. Otherwise
// logs why under `tag`, naming the file and the `game` that is not opened.
bool gameCanOpen(const KzLayerJson* json, const char* file, const char* tag, const char* game);
// Wires the scene's button `key` to `handler` on `target`, taking clicks before
// the room; returns it, or null (nothing wired) without the button.
KzSprite* initGameButton(KzLayerJson* json, const char* key, eng::Ref* target, KzEventHandler handler);
// The same for the scene's "btnClose".
void initGameCloseButton(KzLayerJson* json, eng::Ref* target, KzEventHandler handler);
// A sparkle burst at `world` over the scene, gone by itself when it is over.
void addGameBurst(KzLayerJson* json, const eng::Vec2& world);

}  // namespace care
