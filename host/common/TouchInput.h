// Fingers for the runners and tests: press, move, release and cancel one finger
// at a time, in design points or in window pixels, handed to the director as a
// phone would report them. It remembers which fingers are down, so a move or a
// release of a finger that is not down (or a second press of one that is) is a
// log line and no report, never a confused dispatcher. Also samples a drag path.
// Depends on the director; never advances time or runs a frame.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng::host {

class TouchInput {
public:
    // Window pixels (top-left origin), as the desktop window reports the mouse.
    bool downPixels(int id, const Vec2& pixels);
    bool movePixels(int id, const Vec2& pixels);
    bool upPixels(int id, const Vec2& pixels);

    // Design points (bottom-left origin), as scripts and tests give them.
    bool down(int id, const Vec2& point) { return downPixels(id, toPixels(point)); }
    bool move(int id, const Vec2& point) { return movePixels(id, toPixels(point)); }
    bool up(int id, const Vec2& point) { return upPixels(id, toPixels(point)); }

    // Cancels every finger that is down (the app went to the background).
    void cancelAll();
    // Cancels one finger at its last place (the system took that touch); false, with a
    // log line, when it is not down.
    bool cancel(int id);
    bool isDown(int id) const { return fingers_.count(id) != 0; }
    size_t fingersDown() const { return fingers_.size(); }
    // Forgets the fingers without reporting (after the director was reset).
    void forget() { fingers_.clear(); }

    static Vec2 toPixels(const Vec2& designPoint);
    static Vec2 toPoints(const Vec2& windowPixels);

private:
    std::map<int, Vec2> fingers_;  // id -> last pixel position
};

// The point `fraction` (0..1) of the way along a polyline, by length. A single
// point is returned as it is; an empty path gives (0, 0).
Vec2 pointAlongPath(const std::vector<Vec2>& path, float fraction);

}  // namespace eng::host
