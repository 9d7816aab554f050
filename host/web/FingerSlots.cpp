// Finger numbers for browser touches.
#include "host/web/FingerSlots.h"

namespace eng::host {

// Hands each new touch the lowest finger free in both touch_ and mouse_, so while the mouse holds
// 0 the first touch gets 1. Release leaves the old id in ids_, so an entry counts only while
// touch_ is set.
int FingerSlots::press(int64_t touchId) {
    if (find(touchId) >= 0) return -1;
    for (int i = 0; i < kSlots; ++i) {
        if (touch_[i] || mouse_[i]) continue;
        touch_[i] = true;
        ids_[i] = touchId;
        return i;
    }
    return -1;
}

int FingerSlots::find(int64_t touchId) const {
    for (int i = 0; i < kSlots; ++i)
        if (touch_[i] && ids_[i] == touchId) return i;
    return -1;
}

int FingerSlots::release(int64_t touchId) {
    int i = find(touchId);
    if (i >= 0) touch_[i] = false;
    return i;
}

void FingerSlots::holdForMouse(int finger, bool held) {
    if (finger >= 0 && finger < kSlots) mouse_[finger] = held;
}

}  // namespace eng::host
