// Wall-clock timing of a stretch of code, for the frame's phase counters. It reads the
// monotonic clock, never the engine clock: virtual time stands still within a frame.
// Header only; no dependencies beyond the standard library.
#pragma once

#include <chrono>
#include <cstdint>

namespace eng {

inline int64_t monotonicNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Adds the nanoseconds from its construction to its destruction to `total`.
class ScopedNanos {
public:
    explicit ScopedNanos(int64_t& total) : total_(total), start_(monotonicNanos()) {}
    ~ScopedNanos() { total_ += monotonicNanos() - start_; }
    ScopedNanos(const ScopedNanos&) = delete;
    ScopedNanos& operator=(const ScopedNanos&) = delete;

private:
    int64_t& total_;
    int64_t start_;
};

// As ScopedNanos, for spans that nest (a call timed inside another timed call): only
// the outermost one adds its time, so nothing is counted twice. `depth` counts the
// spans open on the total and starts at zero.
class OutermostNanos {
public:
    OutermostNanos(int64_t& total, int& depth) : total_(total), depth_(depth) {
        if (depth_++ == 0) start_ = monotonicNanos();
    }
    ~OutermostNanos() {
        if (--depth_ == 0) total_ += monotonicNanos() - start_;
    }
    OutermostNanos(const OutermostNanos&) = delete;
    OutermostNanos& operator=(const OutermostNanos&) = delete;

private:
    int64_t& total_;
    int& depth_;
    int64_t start_ = 0;
};

}  // namespace eng
