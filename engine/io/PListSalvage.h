// What can still be read from a damaged property-list dictionary (a file torn,
// cut short or with bytes overwritten in its middle), for the settings store.
// The format allows it for a flat dictionary of scalars: each <key> and the value
// after it stand alone, so each pair whose own text is whole reads by itself.
// Nested arrays and dictionaries are not salvaged. A pair is taken only when it
// reads cleanly on its own (a number that is a number, no stray markup) and its
// text is well-formed UTF-8 without control characters, so bytes overwritten with
// noise do not come back as a value. Depends on PList and Value; never throws.
#pragma once

#include <string>

#include "engine/io/Value.h"

namespace eng {

// The dictionary of every whole key and scalar pair in `text`, in file order
// (a later duplicate key wins, as when the whole file reads).
Value salvagePListEntries(const std::string& text);

}  // namespace eng
