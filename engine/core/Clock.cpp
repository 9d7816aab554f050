// Wall time from the monotonic clock (or a given source); virtual time advanced
// by the test harness.
#include "engine/core/Clock.h"

#include <chrono>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

// Keeps one process-wide time in microseconds, read from a virtual counter, a given source or the
// steady clock, in that order of choice. Switching mode drops any earlier source, and only virtual
// time can be advanced by hand.
Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

void Clock::useVirtualTime(int64_t startMs) {
    mode_ = Mode::Virtual;
    virtualUs_ = startMs * 1000;
    wallSource_ = nullptr;
}

void Clock::useWallTime() {
    mode_ = Mode::Wall;
    wallSource_ = nullptr;
}

void Clock::useTimeSource(std::function<int64_t()> source) {
    mode_ = Mode::Wall;
    wallSource_ = std::move(source);
}

int64_t Clock::nowUs() const {
    if (mode_ == Mode::Virtual) return virtualUs_;
    if (wallSource_) return wallSource_();
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t Clock::nowMs() const { return nowUs() / 1000; }

void Clock::advanceUs(int64_t us) {
    if (mode_ != Mode::Virtual) {
        ENG_LOGW("Clock", "advance ignored: the clock runs on wall time");
        return;
    }
    // Zero or negative steps are dropped, so virtual time cannot run backwards between switches.
    if (us > 0) virtualUs_ += us;
}

}  // namespace eng
