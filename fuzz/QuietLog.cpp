// Every fuzz target logs at error level: a refused input is the normal case
// there, and a warning for each would flood a campaign's output (millions of
// lines in minutes). Set before the first input, when the target starts.
#include "engine/core/Log.h"

namespace {
const bool quiet = (eng::setLogLevel(eng::LogLevel::Error), true);
}  // namespace
