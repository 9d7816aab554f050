// CPU time of every thread of the process, in microseconds: the software
// rasterizer's own threads included, so a frame's GL work can be measured on a
// shared machine more steadily than with the wall clock, which waits for them.
#pragma once

#include <time.h>

namespace benchsupport {

inline double processCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

}  // namespace benchsupport
