// Turns a font name from a scene or label ("Arial", "Marker Felt", "fonts/x.ttf")
// into a font file on this machine. A name ending in .ttf/.otf/.ttc is a file found
// through FileUtils; any other name goes to fontconfig, and a family it does not
// have falls back to a sans font. Depends on fontconfig; never loads the font itself.
#pragma once

#include <string>

namespace eng {

struct ResolvedFont {
    std::string path;    // empty when no font at all could be found
    std::string family;  // the family fontconfig chose ("" for a font file)
    bool fellBack = false;
};

ResolvedFont resolveFont(const std::string& name);

}  // namespace eng
