// showwindow::addScene: the shared first step of both show-stage windows.
#include "pages/show/ShowWindowScene.h"

#include "services/ScreenScale.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/scene/KzLayerJson.h"

namespace showwindow {

// Configures the scene before attaching it at z order 0, so a failed load or a null window leaves
// the window unchanged. Callers must test the result before using it.
KzLayerJson* addScene(KzLayer* window, const char* file) {
    KzLayerJson* scene = KzLayerJson::create(file);
    if (!scene || !window) return nullptr;
    scene->noClickMoveEffect();
    scene->setCustomizeTouchRect(eng::Rect(0, 0, kDesignWidth, kDesignHeight), false);
    scene->swallowTouches = false;
    window->addChild(scene, 0);
    return scene;
}

}  // namespace showwindow
