// The desktop's stand-in for a touch screen: the left mouse button is finger 0;
// while Ctrl is held during a press, finger 1 follows the mirror image of the
// mouse around the window centre, so one hand can pinch and twist. Pressing or
// letting go of Ctrl mid-drag puts finger 1 down or lifts it. Turns mouse state
// into finger reports in window pixels; pure logic, no SDL, so it can be tested.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace eng::host {

struct FingerReport {
    enum class Kind { Down, Move, Up };
    Kind kind;
    int id;
    Vec2 pixels;
    bool operator==(const FingerReport& o) const { return kind == o.kind && id == o.id && pixels == o.pixels; }
};

class MouseFingers {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kMirrorFinger = 1;

    explicit MouseFingers(const Size& windowPixels = Size()) : window_(windowPixels) {}
    void setWindowSize(const Size& windowPixels) { window_ = windowPixels; }

    std::vector<FingerReport> press(const Vec2& at, bool ctrl);
    std::vector<FingerReport> motion(const Vec2& at, bool ctrl);
    std::vector<FingerReport> release(const Vec2& at);
    // Ctrl went down or up without the mouse moving.
    std::vector<FingerReport> ctrlChanged(bool ctrl) { return motion(last_, ctrl); }

    bool pressed() const { return pressed_; }
    bool mirrorDown() const { return mirror_; }
    Vec2 mirrorOf(const Vec2& at) const { return Vec2(window_.width - at.x, window_.height - at.y); }

private:
    Size window_;
    bool pressed_ = false;
    bool mirror_ = false;
    Vec2 last_;
};

}  // namespace eng::host
