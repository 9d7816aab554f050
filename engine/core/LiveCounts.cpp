// LiveCounts: the process-wide tallies.
#include "engine/core/LiveCounts.h"

namespace eng {
namespace {

std::atomic<int64_t> g_nodes{0};
std::atomic<int64_t> g_textures{0};
std::atomic<int64_t> g_textureBytes{0};

}  // namespace

LiveCounts liveCounts() {
    // The three loads are separate, so a snapshot taken while other threads work may mix slightly
    // different moments.
    LiveCounts c;
    c.nodes = g_nodes.load(std::memory_order_relaxed);
    c.textures = g_textures.load(std::memory_order_relaxed);
    c.textureBytes = g_textureBytes.load(std::memory_order_relaxed);
    return c;
}

LiveNodeMark::LiveNodeMark() { g_nodes.fetch_add(1, std::memory_order_relaxed); }
LiveNodeMark::~LiveNodeMark() { g_nodes.fetch_sub(1, std::memory_order_relaxed); }

void LiveTextureMark::setBytes(int64_t bytes) {
    if (bytes < 0) bytes = 0;
    // The texture count moves only when storage appears or goes. From 0 to 4096 bytes adds one
    // texture; from 4096 to 8192 leaves the count alone and adds just the 4096 difference below.
    if ((bytes_ > 0) != (bytes > 0)) g_textures.fetch_add(bytes > 0 ? 1 : -1, std::memory_order_relaxed);
    g_textureBytes.fetch_add(bytes - bytes_, std::memory_order_relaxed);
    bytes_ = bytes;
}

}  // namespace eng
