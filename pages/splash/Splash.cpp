// Splash: the minimum show time and the hand-over to the home page.
#include "pages/splash/Splash.h"

#include "services/PageCatalog.h"
#include "services/PageNumbers.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "platform/kzutils/KzUtils.h"

namespace {
constexpr const char* kHandOverKey = "onGotoNextSceneTimer";
}

eng::Scene* Splash::scene() {
    eng::Scene* scene = eng::Scene::create();
    Splash* layer = create();
    if (!scene || !layer) {
        ENG_LOGW("Splash", "scene: the splash page could not be made");
        return scene;
    }
    scene->addChild(layer);
    return scene;
}

Splash* Splash::create() { return eng::createAutoreleased<Splash>(); }

bool Splash::init() {
    if (!eng::Layer::init()) return false;
    // The minimum show time counts from creation, not from entering the page.
    splashStartTime = KzUtils::millisecond();
    return true;
}

Splash::~Splash() {
    // Non-null only if the splash goes away before the hand-over, which releases the scene itself
    // and sets this to null.
    if (nextScene) nextScene->release();
}

bool Splash::isHandOverPending() const { return isScheduled(kHandOverKey); }

void Splash::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    if (nextScene || handedOver_) return;  // entering again must not build a second home page
    nextScene = PageCatalog::makeScene(kPageHome);
    if (!nextScene) {
        ENG_LOGW("Splash", "no home page to hand over to; the splash stays");
        return;
    }
    // Held across the wait; balanced by the release in onGotoNextSceneTimer or in the destructor.
    nextScene->retain();
    // Read after the home page is built, so the building time counts towards the minimum. Created
    // at 10000 with home ready at 10800, 2200 ms remain and the timer gets 2.2 s; at 13000 or
    // later the hand-over runs at once.
    int64_t remaining = splashStartTime + kMinimumShowMs - KzUtils::millisecond();
    if (remaining > 0) {
        scheduleOnce([this](float dt) { onGotoNextSceneTimer(dt); }, kHandOverKey,
                     static_cast<float>(remaining) / 1000.0f);
    } else {
        onGotoNextSceneTimer(0);
    }
}

void Splash::onGotoNextSceneTimer(float) {
    if (!nextScene) return;
    KzUtils::showScene(nextScene);
    KzUtils::callaction_void(14, "");
    handedOver_ = true;
    // Released only after showScene has received the scene, so our reference covers that call.
    nextScene->release();
    nextScene = nullptr;
}
