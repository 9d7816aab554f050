// Taps and drags, frame by frame.
#include "host/common/Gestures.h"

#include "engine/core/Log.h"
#include "host/common/FrameSchedule.h"

namespace eng::host {

// Both gestures press through the runtime's TouchInput, run frames and release, then run one more
// frame so the release can take effect. A refused press ends either one before any frame runs.
bool tapAt(Runtime& runtime, int finger, const Vec2& point) {
    if (!runtime.touches().down(finger, point)) return false;
    runtime.run(framesToMicros(1));
    runtime.touches().up(finger, point);
    runtime.run(framesToMicros(1));
    return true;
}

int dragAlong(Runtime& runtime, int finger, const std::vector<Vec2>& path, double seconds) {
    if (path.empty()) {
        ENG_LOGW("Host", "drag: the path has no points");
        return 0;
    }
    if (!runtime.touches().down(finger, path.front())) return 0;
    int moves = 0;
    TouchInput& touches = runtime.touches();
    // Half a second gives count 30, so the fractions go from 1/30 to 30/30; on wall time a dropped
    // frame skips its move, which lowers the returned count.
    runtime.run(secondsToMicros(seconds), [&](int i, int count) {
        if (touches.move(finger, pointAlongPath(path, static_cast<float>(i + 1) / static_cast<float>(count)))) ++moves;
    });
    touches.up(finger, path.back());
    runtime.run(framesToMicros(1));
    return moves;
}

}  // namespace eng::host
