// The browser's answer to a family query: every family is served by the one font
// the page ships (DejaVu Sans, which is also what fontconfig picks for the game's
// fonts on Debian, so the page draws its text as the desktop does).
#include <sys/stat.h>

#include "engine/text/FontFamilyQuery.h"

namespace eng {

bool queryFontFamily(const std::string& family, std::string& path, std::string& chosen) {
    static const char* const kFile = "/fonts/DejaVuSans.ttf";
    struct stat st {};
    if (::stat(kFile, &st) != 0) return false;
    path = kFile;
    chosen = "DejaVu Sans";
    return true;
}

}  // namespace eng
