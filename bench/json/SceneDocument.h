// Generated scene-like JSON documents for the reader benchmark: a UI editor's
// scene export with sprite-sheet lists, a nested widget tree whose widgets carry
// long "options" objects, and timeline animations. Depends on the standard
// library only. Deterministic for a given size and seed; never random at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace benchjson {

// A pretty-printed document of at least `targetBytes` bytes (a little more: the
// last widget and the closing brackets are always completed).
std::string makeSceneDocument(size_t targetBytes, uint32_t seed = 7);

}  // namespace benchjson
