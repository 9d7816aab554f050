// The two checks the golden tour makes at every stop on every screen shape.
// Reach: every visible touchable node lies wholly on screen (a list's items: inside
// the list's window, and only those scrolled in) and a touch at its centre would be
// taken by that node and no other. Who would take a touch is worked out from the
// touch dispatcher's offer order and each handler's own hit test, without giving a
// touch, so the check leaves the game as it found it.
// Bleed: no edge row or column of the screenshot is wholly the clear colour (a band
// where no backdrop reaches).
// Each fault is one line naming the node, the stop and the shape. Depends on the
// director, the toolkit's touch mixin and scroll list, and the click limiter.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace eng {
class Node;
}

namespace shapechecks {

// Where a fault was seen: the tour's stop (its golden's name) and the shape's name.
struct Where {
    std::string stop;
    std::string shape;
};

// The reach faults of the running scene, one line each.
std::vector<std::string> reachFaults(const Where& where);
// The bleed faults of `screen` (a full-screen screenshot), one line each.
std::vector<std::string> bleedFaults(const eng::Image& screen, const Where& where);

// How a node is named in a fault: its scene key, or its class, with its parent's.
std::string describe(const eng::Node* node);

}  // namespace shapechecks
