// Reading a property-list node file: the root dictionary, or a clear log line that
// says why there is none (missing, unreadable, not a property list, root not a
// dictionary). The engine's lenient reader cannot tell a broken file from an empty
// one, and a node file that is broken must not quietly become an empty node.
// Depends on FileUtils and PList. Never throws; never keeps the file's bytes.
#pragma once

#include <string>

#include "engine/io/Value.h"

namespace kzplist {

// True with the root dictionary in `root`; false (logged under "KzPList") otherwise.
bool readRoot(const std::string& file, eng::Value& root);

}  // namespace kzplist
