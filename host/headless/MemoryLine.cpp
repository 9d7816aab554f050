// MemoryLine: the resident memory and the live counts in one printable line.
#include "host/headless/MemoryLine.h"

#include <cstdio>

#include "engine/core/LiveCounts.h"
#include "host/headless/ProcessMemory.h"

namespace eng::host {

std::string memoryLine(int page) {
    const LiveCounts live = liveCounts();
    char line[200];
    std::snprintf(line, sizeof line,
                  "memory: page %d, RSS %ld KB (peak %ld KB), %lld nodes, %lld textures (%lld bytes)", page,
                  residentKb(), peakResidentKb(), static_cast<long long>(live.nodes),
                  static_cast<long long>(live.textures), static_cast<long long>(live.textureBytes));
    return line;
}

}  // namespace eng::host
