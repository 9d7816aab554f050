// Reading a property-list node file: the root dictionary, or, when there is none
// (missing, unreadable, not a property list, root not a dictionary), an empty one
// and a clear log line that says why. A node built from such a file is an empty
// node, never a missing one, so a page holding it keeps working; the log line is
// what tells a broken file from a deliberately empty one, which the engine's
// lenient reader cannot.
// Depends on FileUtils and PList. Never throws; never keeps the file's bytes.
#pragma once

#include <string>

#include "engine/io/Value.h"

namespace kzplist {

// The root dictionary of `file`; an empty dictionary (logged under "KzPList") when
// the file gives none.
eng::Value readRoot(const std::string& file);

}  // namespace kzplist
