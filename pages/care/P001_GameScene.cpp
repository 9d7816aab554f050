// The mini-game windows' shared scene parts.
#include "pages/care/P001_GameScene.h"

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "pages/care/P001_Base.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace care {

namespace {
// Child order of the burst inside the scene, which puts it over siblings with a lower z.
constexpr int kBurstZ = 100;
}  // namespace

KzLayerJson* addGameScene(KzLayer* game, const char* file) {
    KzLayerJson* json = P001_Base::createOverlayJson(file);
    // Without a game the loaded scene still comes back, but it has no parent.
    if (!json || !game) return json;
    game->addChild(json);
    return json;
}

bool gameCanOpen(const KzLayerJson* json, const char* file, const char* tag, const char* game) {
    if (!json || json->getSubNodeCount() == 0) {  // the loader leaves an unreadable scene empty
        ENG_LOGW(tag, "%s cannot be read; the %s is not opened", file, game);
        return false;
    }
    if (!json->getSubSpriteByKey("btnClose")) {
        ENG_LOGW(tag, "%s has no \"btnClose\"; the %s is not opened", file, game);
        return false;
    }
    return true;
}

KzSprite* initGameButton(KzLayerJson* json, const char* key, eng::Ref* target, KzEventHandler handler) {
    KzSprite* button = json ? json->getSubSpriteByKey(key) : nullptr;
    if (!button) return nullptr;
    button->clickAble = true;
    // The priority lets the button see touches ahead of the room, but it does not keep them for
    // itself.
    button->swallowTouches = false;
    button->setNewTouchPriority(kGameTouchPriority);
    button->setOnClick(target, handler);
    return button;
}

void initGameCloseButton(KzLayerJson* json, eng::Ref* target, KzEventHandler handler) {
    // The returned button is dropped, so a scene without "btnClose" passes silently here;
    // gameCanOpen is the check that logs it.
    initGameButton(json, "btnClose", target, handler);
}

void addGameBurst(KzLayerJson* json, const eng::Vec2& world) {
    eng::ParticleSystem* burst = json ? eng::ParticleSystem::create("particles/magic.plist") : nullptr;
    if (!burst) return;
    // The burst becomes a child of the scene, so its world point is converted first; a scene that
    // is moved or scaled would otherwise show it in the wrong place.
    burst->setPosition(json->convertToNodeSpace(world));
    burst->setAutoRemoveOnFinish(true);
    json->addChild(burst, kBurstZ);
}

}  // namespace care
