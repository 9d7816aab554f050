// The record handed to move and end handlers of a toolkit node: where the finger is
// (parent space), how far it went since the touch began, since the previous report
// and since it last turned, how long it has been down, and the engine touch itself.
// Built fresh by KzBase for one report and freed right after the handler returns:
// a handler must never keep the pointer. Plain data; depends only on geometry.
// The helpers below read a handler's `data` as what KzBase passed for that event,
// so handlers do not cast it by hand.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

namespace eng {
class Touch;
}

struct KzTouchEvent {
    // Parent-space finger location; for will-move-to and moving of a dragged node the
    // node's new position (a will-move-to handler may change it).
    eng::Vec2 location;
    eng::Vec2 moveFromStart;         // parent space, since touch began
    eng::Vec2 moveFromStartInWorld;  // world space, since touch began
    eng::Vec2 maxMoveInWorld;        // largest |moveFromStartInWorld| so far, per axis
    eng::Vec2 moveFromLast;          // world space, since the previous move report
    eng::Vec2 moveFromTurn;          // world space, since the direction last reversed
    int64_t duration = 0;            // milliseconds since touch began
    eng::Touch* touch = nullptr;
};

// Touch-able, click, double-click and before-moving handlers get the engine touch.
inline eng::Touch* touchOf(void* data) { return static_cast<eng::Touch*>(data); }
// Will-move-to, moving, move-ended, touch-ended and touch-cancelled handlers get
// the event record (null when a caller has none).
inline KzTouchEvent* touchEventOf(void* data) { return static_cast<KzTouchEvent*>(data); }
// The engine touch inside such an event record, or null.
inline eng::Touch* eventTouchOf(void* data) {
    KzTouchEvent* event = touchEventOf(data);
    return event ? event->touch : nullptr;
}
