// The one question FontResolver asks of the machine: which font file serves a
// family. On Linux fontconfig answers (FontFamilyFontconfig.cpp); in the browser,
// where there are no installed fonts, the one font shipped with the page does
// (FontFamilyBundled.cpp). Called once per family, under FontResolver's lock.
#pragma once

#include <string>

namespace eng {

// Fills `path` with the best font file for `family` and `chosen` with that font's
// own family name. False when there is no font at all.
bool queryFontFamily(const std::string& family, std::string& path, std::string& chosen);

}  // namespace eng
