// Written line by line, each ending with a line feed; the sizes use "%f" so the
// numbers read back exactly as the texture's pixel size.
#include "toolkit/skeleton/KzSlotAtlasText.h"

#include <cstdio>

std::string kzSlotAtlasText(const std::string& pageName, const std::string& formatName, float width, float height) {
    char size[96], orig[96];
    std::snprintf(size, sizeof size, "  size: %f, %f\n", width, height);
    std::snprintf(orig, sizeof orig, "  orig: %f, %f\n", width, height);
    std::string text;
    text += "\n";
    text += pageName + "\n";
    text += "format: " + formatName + "\n";
    text += "filter: Nearest,Nearest\n";
    text += "repeat: none\n";
    text += std::string(kKzSlotRegionName) + "\n";
    text += "  rotate: false\n";
    text += "  xy: 0, 0\n";
    text += size;
    text += orig;
    text += "  offset: 0, 0\n";
    text += "  index: -1\n";
    return text;
}
