// Scene: a full-design-size root node.
#include "engine/scene/Scene.h"

namespace eng {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    coverDesignArea();
    return true;
}

}  // namespace eng
