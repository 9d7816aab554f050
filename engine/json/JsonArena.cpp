// Block allocator for parsed trees. Depends on the allocation hooks. Must never
// leave a block unreachable: every block is linked from the first one, which a
// root record finds just before itself.
#include "engine/json/JsonArena.h"

#include <algorithm>

namespace qm {
namespace detail {
namespace {

constexpr uint64_t kRootMagic = 0x716d4a736f6e5254ull;  // marks a first block
constexpr uint64_t kMoreMagic = 0x716d4a736f6e4d52ull;  // marks later blocks
constexpr size_t kMinBlock = 1024;
constexpr size_t kMaxBlock = size_t(1) << 30;

static_assert(sizeof(BlockHeader) % alignof(Json) == 0, "records follow headers aligned");

}  // namespace

Json* Arena::startTree(size_t textLength) {
    // Scene-like text needs about two bytes of tree per byte, so one
    // block usually holds the whole tree. One large block per parse also lets the
    // C library keep that memory for the next parse instead of returning it to
    // the system and faulting every page in again. Odd texts grow by doubling.
    size_t want = std::max(kMinBlock, std::min(2 * textLength + textLength / 4, kMaxBlock));
    size_t size = sizeof(BlockHeader) + sizeof(Json) + want;
    FreeFunc release = currentFreeHook();
    auto* block = static_cast<BlockHeader*>(_malloc(size));
    if (!block) return nullptr;
    block->magic = kRootMagic;
    block->nextBlock = nullptr;
    block->release = release;
    first_ = last_ = block;
    char* base = reinterpret_cast<char*>(block + 1);
    Json* root = reinterpret_cast<Json*>(base);
    *root = Json{};
    block->root = root;
    cur_ = base + sizeof(Json);
    end_ = reinterpret_cast<char*>(block) + size;
    nextBlockSize_ = size;
    return root;
}

bool Arena::grow(size_t atLeast) {
    if (!first_) return false;
    size_t size = std::max(nextBlockSize_, atLeast + sizeof(BlockHeader) + alignof(Json));
    auto* block = static_cast<BlockHeader*>(_malloc(size));
    if (!block) return false;
    block->magic = kMoreMagic;
    block->nextBlock = nullptr;
    block->root = nullptr;
    block->release = first_->release;
    last_->nextBlock = block;
    last_ = block;
    cur_ = reinterpret_cast<char*>(block + 1);
    end_ = reinterpret_cast<char*>(block) + size;
    nextBlockSize_ = std::min(size * 2, kMaxBlock);
    return true;
}

static void freeChain(BlockHeader* block) {
    FreeFunc release = block->release;
    while (block) {
        BlockHeader* next = block->nextBlock;
        block->magic = 0;
        release(block);
        block = next;
    }
}

void Arena::releaseAll() {
    if (first_) freeChain(first_);
    first_ = last_ = nullptr;
    cur_ = end_ = nullptr;
}

bool Arena::releaseTree(Json* root) {
    // A record inside a tree always has at least a block header's worth of the
    // same block before it, so this read stays inside memory the tree owns.
    auto* header = reinterpret_cast<BlockHeader*>(root) - 1;
    if (header->magic != kRootMagic || header->root != root) return false;
    freeChain(header);
    return true;
}

}  // namespace detail
}  // namespace qm
