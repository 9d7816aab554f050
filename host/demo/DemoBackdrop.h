// The demo's scenery behind everything: a sky gradient, a turning sun, drifting
// clouds and rolling green hills, all vector shapes (no pictures needed), sized to
// the visible part of the design area. Depends on the scene graph and actions.
#pragma once

#include "engine/scene/Node.h"

namespace eng::host {

// A node holding the whole backdrop; `visible` is the visible design rectangle.
Node* createBackdrop(const Rect& visible);

}  // namespace eng::host
