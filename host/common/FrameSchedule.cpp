// The 60 Hz frame grid on virtual time.
#include "host/common/FrameSchedule.h"

#include <algorithm>
#include <cmath>

namespace eng::host {

int64_t framesToMicros(int64_t frames) {
    if (frames <= 0) return 0;
    return (frames * 1000000 + kFramesPerSecond / 2) / kFramesPerSecond;
}

int64_t secondsToMicros(double seconds) {
    if (!(seconds > 0)) return 0;
    return static_cast<int64_t>(std::llround(seconds * 1e6));
}

std::vector<int64_t> frameEnds(int64_t totalUs) {
    std::vector<int64_t> ends;
    if (totalUs <= 0) return ends;
    // Nearest whole number of frames, so 16667 us is one frame, not two.
    int64_t count = std::max<int64_t>(1, (totalUs * kFramesPerSecond + 500000) / 1000000);
    ends.reserve(static_cast<size_t>(count));
    for (int64_t k = 1; k < count; ++k) ends.push_back(k * 1000000 / kFramesPerSecond);
    ends.push_back(totalUs);
    return ends;
}

}  // namespace eng::host
