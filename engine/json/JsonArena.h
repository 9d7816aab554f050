// Block allocator that owns every record and text of one parsed tree. Depends on
// the allocation hooks in Json.h. Bump allocation in geometrically growing blocks
// keeps a parse to a handful of allocations; the arena must never free blocks
// one by one or move memory it has handed out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/json/Json.h"

namespace qm {

FreeFunc currentFreeHook();

namespace detail {

// Every block starts with this header; only the first block's header is marked
// as a tree root, followed directly by the root record.
struct BlockHeader {
    uint64_t magic;
    BlockHeader* nextBlock;
    const Json* root;  // the root record right after this header (first block only)
    FreeFunc release;
};

class Arena {
public:
    // Reserves the first block (sized from the text length) with the root record
    // placed right after its header. Returns null on allocation failure.
    Json* startTree(size_t textLength);

    Json* newRecord() {
        if (static_cast<size_t>(end_ - cur_) < sizeof(Json) && !grow(sizeof(Json))) return nullptr;
        Json* r = reinterpret_cast<Json*>(cur_);
        cur_ += sizeof(Json);
        *r = Json{};
        return r;
    }

    // Room for `size` bytes of text at textCursor(); commit with commitText.
    char* reserveText(size_t size) {
        if (static_cast<size_t>(end_ - cur_) < size + alignof(Json) && !grow(size + alignof(Json))) return nullptr;
        return cur_;
    }
    // Keeps `used` bytes of the last reservation and realigns for the next record.
    void commitText(size_t used) {
        uintptr_t next = reinterpret_cast<uintptr_t>(cur_ + used);
        next = (next + alignof(Json) - 1) & ~(uintptr_t(alignof(Json)) - 1);
        cur_ = reinterpret_cast<char*>(next);
    }

    // Frees everything (used when a parse fails).
    void releaseAll();

    // Frees the tree rooted at `root` if it is a tree root; false otherwise.
    static bool releaseTree(Json* root);

private:
    bool grow(size_t atLeast);

    BlockHeader* first_ = nullptr;
    BlockHeader* last_ = nullptr;
    char* cur_ = nullptr;
    char* end_ = nullptr;
    size_t nextBlockSize_ = 0;
};

}  // namespace detail
}  // namespace qm
