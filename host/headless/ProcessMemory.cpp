// ProcessMemory: reading the resident set.
#include "host/headless/ProcessMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace eng::host {

long residentKb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long pages = 0, resident = 0;
    int got = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    if (got != 2) return -1;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakResidentKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return -1;
    // Kilobytes on Linux. The kernel folds recent growth into this high-water mark
    // lazily, so it can trail the resident set read a moment ago.
    return std::max<long>(usage.ru_maxrss, residentKb());
}

}  // namespace eng::host
