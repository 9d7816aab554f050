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

}  // namespace eng
