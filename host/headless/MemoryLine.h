// One line of the figures a soak watches, for the script's `memory` command:
// "memory: page 103, RSS 201348 KB (peak 209196 KB), 183 nodes, 81 textures (30280736 bytes)".
// Depends on LiveCounts and ProcessMemory; never changes what it reports on.
#pragma once

#include <string>

namespace eng::host {

std::string memoryLine(int page);

}  // namespace eng::host
