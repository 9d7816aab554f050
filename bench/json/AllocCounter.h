// Counts heap allocations in the benchmark binary by standing in for the C
// library's malloc family (glibc only), which also sees operator new and every
// shared library's allocations. Depends on glibc's __libc_* entry points. Must
// never change what the allocator returns; counting is off unless a scope is open.
#pragma once

#include <cstddef>

namespace benchjson {

struct AllocStats {
    size_t allocations = 0;  // malloc-family calls that returned memory
    size_t peakBytes = 0;    // highest live usable bytes above the scope's start
};

// Counts allocations made while it is alive (single-threaded use).
class AllocScope {
public:
    AllocScope();
    ~AllocScope();
    AllocStats stats() const;
    // False in sanitizer builds, where the counter is compiled out.
    static bool available();
};

}  // namespace benchjson
