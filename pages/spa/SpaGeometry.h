// Boxes of spa nodes in world space (design points), for the "does the tool touch
// the pet" tests every spa tool makes; a hidden or missing node touches nothing.
// Depends on the engine node only; never changes a node.
#pragma once

#include <algorithm>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace spageo {

// The node's content rectangle mapped to world space (its axis-aligned box).
inline eng::Rect worldBox(const eng::Node* node) {
    if (!node) return eng::Rect();
    const eng::Size s = node->getContentSize();
    const eng::Vec2 c[4] = {
        node->convertToWorldSpace(eng::Vec2(0, 0)), node->convertToWorldSpace(eng::Vec2(s.width, 0)),
        node->convertToWorldSpace(eng::Vec2(0, s.height)), node->convertToWorldSpace(eng::Vec2(s.width, s.height))};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const eng::Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

inline bool overlaps(const eng::Node* a, const eng::Node* b) {
    if (!a || !b) return false;
    return worldBox(a).intersects(worldBox(b));
}

// The centre of a node in world space.
inline eng::Vec2 worldCentre(const eng::Node* node) {
    const eng::Rect r = worldBox(node);
    return eng::Vec2(r.midX(), r.midY());
}

}  // namespace spageo
