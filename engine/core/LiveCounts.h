// How many scene nodes and GL textures are alive right now, and how many bytes of
// pixels those textures hold: the figures a long run watches to see that pages,
// pictures and canvases are really let go. Each counted class carries one mark as a
// member, so the count moves in its constructor and destructor and nowhere else.
// Relaxed atomics: a few nanoseconds per object, safe from the loader threads.
// Depends on the standard library only; never logs, never allocates.
#pragma once

#include <atomic>
#include <cstdint>

namespace eng {

struct LiveCounts {
    int64_t nodes = 0;
    int64_t textures = 0;      // textures holding GL storage
    int64_t textureBytes = 0;  // their pixels as uploaded (4 bytes a pixel)
};

LiveCounts liveCounts();

// A node's member: counts the node from construction to destruction.
class LiveNodeMark {
public:
    LiveNodeMark();
    ~LiveNodeMark();
    LiveNodeMark(const LiveNodeMark&) : LiveNodeMark() {}
    LiveNodeMark& operator=(const LiveNodeMark&) = default;  // the node is counted once, however assigned
};

// A texture's member: counts the texture while it holds storage, with its bytes.
class LiveTextureMark {
public:
    LiveTextureMark() = default;
    ~LiveTextureMark() { setBytes(0); }
    LiveTextureMark(const LiveTextureMark&) = delete;
    LiveTextureMark& operator=(const LiveTextureMark&) = delete;
    // The storage now holds `bytes` (0: none).
    void setBytes(int64_t bytes);

private:
    int64_t bytes_ = 0;
};

}  // namespace eng
