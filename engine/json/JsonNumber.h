// The reader's number rule: every digit (integer and fraction) accumulated into
// one single-precision value, scaled by a power of ten taken in double precision.
// Depends on nothing. Must never read past the text's zero byte or overflow an
// integer while counting digits.
#pragma once

#include <cstdint>

namespace qm {
namespace detail {

// Reads a number starting at `p` (a minus sign or a digit). On success returns
// true and moves `p` past the number; on failure returns false with `p` at the
// offending byte.
bool readNumber(const char*& p, float& value);

// Truncates toward zero, saturating at the int32 limits (NaN gives 0).
int32_t truncateToInt(float value);

}  // namespace detail
}  // namespace qm
