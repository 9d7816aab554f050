// The two gestures scripts and tests use most, on either clock: a tap and a drag
// along a path, stepped in 60 Hz frames so a page sees them as a phone would
// deliver them (reports between frames, a move before every frame of a drag).
// Depends on Runtime; points are design points.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "host/common/Runtime.h"

namespace eng::host {

// Press, one frame, release, one frame (so the tap's effect is on screen).
bool tapAt(Runtime& runtime, int finger, const Vec2& point);
// Press at the path's start; then every 60 Hz frame of `seconds` a move to the point
// that far along the path (the last at its end); release there and run one frame.
// Returns the number of moves delivered (0, with a log line, for an empty path).
int dragAlong(Runtime& runtime, int finger, const std::vector<Vec2>& path, double seconds);

}  // namespace eng::host
