// Decimal numbers as text, read and written the same whatever locale the process
// runs in: a phone set to a language with decimal commas must still read "0.5"
// from a file as a half and write a half back as "0.5". Phones' C++ library has
// no floating-point std::from_chars, so these stand in for it and for to_chars.
#pragma once

#include <string>

namespace eng {

// Reads the number at the start of [first, last) the way std::from_chars does in
// its general format: an optional '-', digits with an optional point, an optional
// exponent, or "inf", "infinity", "nan" (any case); no leading space, no '+', no hex.
// Returns the end of the number and sets `out`, or returns nullptr and leaves `out`
// alone when there is no number or it lies beyond the type's range.
const char* parseDecimal(const char* first, const char* last, double& out);
const char* parseDecimal(const char* first, const char* last, float& out);

// The shortest text that reads back as exactly the same value, in the form
// std::to_chars picks: plain ("0.1", "300") or with an exponent ("1e+20",
// "1.5e-07"), whichever is shorter, plain when they tie.
std::string formatShortestDecimal(double d);
std::string formatShortestDecimal(float f);

}  // namespace eng
