// The one engine clock. Everything that reads time (the millisecond clock, the
// scheduler, actions, touch timing) reads it, so tests can run on virtual time:
// advancing by whole 60 Hz frames makes "two taps 251 ms apart" exact. Wall
// time comes from the machine's monotonic clock, or from a source a test
// gives, so the wall-time paths run on a clock the test controls.
#pragma once

#include <cstdint>
#include <functional>

namespace eng {

class Clock {
public:
    enum class Mode { Wall, Virtual };

    static Clock& instance();

    Mode mode() const { return mode_; }
    // Switching to virtual time starts it at `startMs` (tests use a fixed origin).
    void useVirtualTime(int64_t startMs = 1'000'000);
    void useWallTime();
    // Wall mode (frames paced, advanceUs refused), with the time read from `source`
    // (microseconds, never going backwards) instead of the machine's clock, until
    // the next switch of mode: a test's own clock for the pacing rules.
    void useTimeSource(std::function<int64_t()> source);

    // Milliseconds since an arbitrary origin; never goes backwards.
    int64_t nowMs() const;
    // Microseconds, for frame deltas.
    int64_t nowUs() const;
    // Only meaningful in virtual mode; ignored (with a log line) on wall time.
    void advanceUs(int64_t us);
    void advanceMs(int64_t ms) { advanceUs(ms * 1000); }

private:
    Clock() = default;
    Mode mode_ = Mode::Wall;
    int64_t virtualUs_ = 0;
    std::function<int64_t()> wallSource_;
};

}  // namespace eng
