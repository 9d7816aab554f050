// Browser touches to the engine's finger numbers. A touch screen names each touch
// with an id of its own that grows without end; the engine takes fingers 0 to 9.
// Each new touch gets the lowest number that is neither held by another touch nor
// by the mouse (which uses 0, and 1 for its mirrored Ctrl finger), and gives it back
// when it lifts. Pure bookkeeping; no dependencies.
#pragma once

#include <array>
#include <cstdint>

namespace eng::host {

class FingerSlots {
public:
    static constexpr int kSlots = 10;

    // The finger for a touch that just went down; -1 when all ten are taken (the
    // touch is then ignored) or when this touch is already down.
    int press(int64_t touchId);
    // The finger a touch that is down uses; -1 for one that is not.
    int find(int64_t touchId) const;
    // Frees the touch's finger and answers it; -1 for a touch that is not down.
    int release(int64_t touchId);
    // Marks a finger as the mouse's (taken) or gives it back.
    void holdForMouse(int finger, bool held);

private:
    std::array<int64_t, kSlots> ids_{};
    std::array<bool, kSlots> touch_{};
    std::array<bool, kSlots> mouse_{};
};

}  // namespace eng::host
