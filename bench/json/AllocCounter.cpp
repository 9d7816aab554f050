// malloc-family stand-ins that count while an AllocScope is open. Depends on
// glibc (__libc_malloc and friends, malloc_usable_size). Counting uses usable
// sizes on both allocation and release so the live total always balances.
#include "AllocCounter.h"

#include <malloc.h>

#include <cerrno>
#include <cstdint>

// Sanitizers bring their own allocator; standing in for it would break them.
#if defined(__SANITIZE_ADDRESS__)
#define BENCH_JSON_COUNT_ALLOCS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define BENCH_JSON_COUNT_ALLOCS 0
#endif
#endif
#ifndef BENCH_JSON_COUNT_ALLOCS
#define BENCH_JSON_COUNT_ALLOCS 1
#endif

namespace {

bool g_counting = false;
size_t g_allocations = 0;
int64_t g_live = 0;
int64_t g_peak = 0;

inline void noteAlloc(void* p) {
    if (!g_counting || !p) return;
    ++g_allocations;
    g_live += static_cast<int64_t>(malloc_usable_size(p));
    if (g_live > g_peak) g_peak = g_live;
}

inline void noteFree(void* p) {
    if (g_counting && p) g_live -= static_cast<int64_t>(malloc_usable_size(p));
}

}  // namespace

#if BENCH_JSON_COUNT_ALLOCS
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* ptr, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* ptr);
}

extern "C" {

void* malloc(size_t size) {
    void* p = __libc_malloc(size);
    noteAlloc(p);
    return p;
}

void free(void* ptr) {
    noteFree(ptr);
    __libc_free(ptr);
}

void* calloc(size_t count, size_t size) {
    void* p = __libc_calloc(count, size);
    noteAlloc(p);
    return p;
}

void* realloc(void* ptr, size_t size) {
    noteFree(ptr);
    void* p = __libc_realloc(ptr, size);
    if (p) noteAlloc(p);
    else if (ptr && size)
        noteAlloc(ptr);  // failed: the old block is still live
    return p;
}

void* memalign(size_t alignment, size_t size) {
    void* p = __libc_memalign(alignment, size);
    noteAlloc(p);
    return p;
}

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, size_t alignment, size_t size) {
    void* p = memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"
#endif  // BENCH_JSON_COUNT_ALLOCS

namespace benchjson {

bool AllocScope::available() { return BENCH_JSON_COUNT_ALLOCS != 0; }

AllocScope::AllocScope() {
    g_allocations = 0;
    g_live = 0;
    g_peak = 0;
    g_counting = true;
}

AllocScope::~AllocScope() { g_counting = false; }

AllocStats AllocScope::stats() const {
    AllocStats s;
    s.allocations = g_allocations;
    s.peakBytes = g_peak > 0 ? static_cast<size_t>(g_peak) : 0;
    return s;
}

}  // namespace benchjson
