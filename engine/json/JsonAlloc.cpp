// The reader's replaceable allocation hooks. Depends on the C library only.
// Must never hand out memory from one hook and release it through another: trees
// keep their own release function (see JsonArena), file buffers use _free.
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "engine/json/Json.h"

namespace qm {
namespace {

void* defaultMalloc(size_t size) { return std::malloc(size); }
void defaultFree(void* ptr) { std::free(ptr); }

// Atomic because the scene preloader parses on its own thread.
std::atomic<MallocFunc> g_malloc{&defaultMalloc};
std::atomic<FreeFunc> g_free{&defaultFree};

}  // namespace

void* _malloc(size_t size) { return g_malloc.load(std::memory_order_acquire)(size); }

void* _calloc(size_t count, size_t size) {
    if (size != 0 && count > static_cast<size_t>(-1) / size) return nullptr;
    void* p = _malloc(count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
}

void _free(void* ptr) {
    if (ptr) g_free.load(std::memory_order_acquire)(ptr);
}

void _setMalloc(MallocFunc func) { g_malloc.store(func ? func : &defaultMalloc, std::memory_order_release); }
void _setFree(FreeFunc func) { g_free.store(func ? func : &defaultFree, std::memory_order_release); }

// Used by the arena so a tree is freed with the function current at its creation.
FreeFunc currentFreeHook() { return g_free.load(std::memory_order_acquire); }

}  // namespace qm
