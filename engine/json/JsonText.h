// String values and member names of qm::Json: finding the closing quote and
// resolving escapes (\b \f \n \r \t, \uXXXX with surrogate pairs, any other byte
// standing for itself) into UTF-8. Depends on the tree's Arena. Must never read
// past the end of the text or write more than it reserved.
#pragma once

#include "engine/json/JsonArena.h"

namespace qm {
namespace detail {

// `p` points at the opening quote and `end` at the text's zero byte. Returns the
// resolved text (zero-terminated, in `arena`) and moves `p` past the closing
// quote; returns null with `p` at the offending byte when the string is not
// closed, a \u escape lacks four hex digits, or memory runs out (`p` unchanged).
const char* readString(const char*& p, const char* end, Arena& arena);

}  // namespace detail
}  // namespace qm
