// Virtual time cut into 60 Hz frames. 1/60 s is not a whole number of
// microseconds, so frame ends are taken from the exact grid k * 1e6 / 60 (rounded
// down) rather than by adding a rounded step: 60 frames are then exactly one
// second, and an odd wait (251 ms) ends exactly where it was asked to.
// Pure arithmetic; no dependencies.
#pragma once

#include <cstdint>
#include <vector>

namespace eng::host {

constexpr int kFramesPerSecond = 60;

// Microseconds of `frames` whole 60 Hz frames, rounded to the nearest.
int64_t framesToMicros(int64_t frames);
// Whole microseconds of `seconds` (rounded to the nearest); negative becomes 0.
int64_t secondsToMicros(double seconds);

// The end of every frame of a stretch of `totalUs`, counted from its start: one per
// whole 60 Hz frame (at least one for any positive stretch), on the grid, the last
// one stretched or shortened to end exactly at `totalUs`. Empty for totalUs <= 0.
std::vector<int64_t> frameEnds(int64_t totalUs);

}  // namespace eng::host
