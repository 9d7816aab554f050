// Mouse to fingers.
#include "host/desktop/MouseFingers.h"

namespace eng::host {

using Kind = FingerReport::Kind;

std::vector<FingerReport> MouseFingers::press(const Vec2& at, bool ctrl) {
    std::vector<FingerReport> out;
    if (pressed_) return out;  // a second button while the first is held
    pressed_ = true;
    last_ = at;
    out.push_back({Kind::Down, kMouseFinger, at});
    if (ctrl) {
        mirror_ = true;
        out.push_back({Kind::Down, kMirrorFinger, mirrorOf(at)});
    }
    return out;
}

std::vector<FingerReport> MouseFingers::motion(const Vec2& at, bool ctrl) {
    std::vector<FingerReport> out;
    if (!pressed_) return out;
    // Compared before last_ is overwritten. ctrlChanged passes last_ itself, so moved is false and
    // only the mirror finger can change.
    bool moved = at != last_;
    last_ = at;
    if (moved) out.push_back({Kind::Move, kMouseFinger, at});
    // A Ctrl change and a mirror move exclude each other: the finger lands or lifts at the current
    // mirror point. In an 800 by 600 window, the mouse at (100, 200) puts it at (700, 400).
    if (ctrl && !mirror_) {
        mirror_ = true;
        out.push_back({Kind::Down, kMirrorFinger, mirrorOf(at)});
    } else if (!ctrl && mirror_) {
        mirror_ = false;
        out.push_back({Kind::Up, kMirrorFinger, mirrorOf(at)});
    } else if (mirror_ && moved) {
        out.push_back({Kind::Move, kMirrorFinger, mirrorOf(at)});
    }
    return out;
}

std::vector<FingerReport> MouseFingers::release(const Vec2& at) {
    std::vector<FingerReport> out;
    if (!pressed_) return out;
    // The mirror finger lifts first, the reverse of the order in press.
    if (mirror_) out.push_back({Kind::Up, kMirrorFinger, mirrorOf(at)});
    out.push_back({Kind::Up, kMouseFinger, at});
    pressed_ = false;
    mirror_ = false;
    last_ = at;
    return out;
}

}  // namespace eng::host
