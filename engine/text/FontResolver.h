// Turns a font name from a scene or label ("Arial", "Marker Felt", "fonts/x.ttf")
// into a font file on this machine. A name ending in .ttf/.otf/.ttc is a file found
// through FileUtils; any other name is a family query (fontconfig, or the page's own
// font in the browser), and a family the machine does not have falls back to a sans
// font. Depends on FontFamilyQuery; never loads the font itself.
#pragma once

#include <string>

namespace eng {

struct ResolvedFont {
    std::string path;    // empty when no font at all could be found
    std::string family;  // the family the query chose ("" for a font file)
    bool fellBack = false;
};

ResolvedFont resolveFont(const std::string& name);

}  // namespace eng
