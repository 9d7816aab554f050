// The root of what is on screen: a node as big as the design area, placed by its
// corner. The director runs one scene at a time. Depends on Node only.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();  // autoreleased
    bool init() override;

protected:
    ENG_CREATABLE
    Scene() = default;
};

}  // namespace eng
