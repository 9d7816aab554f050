// Written line by line, each ending with a line feed; the sizes use "%f" so the
// numbers read back exactly as the texture's pixel size.
#include "toolkit/skeleton/KzSlotAtlasText.h"

#include <cstdio>

std::string kzSlotAtlasText(const std::string& pageName, const std::string& formatName, float width, float height) {
    KzSlotRegion whole;
    whole.width = whole.originalWidth = width;
    whole.height = whole.originalHeight = height;
    return kzSlotAtlasText(pageName, formatName, whole);
}

std::string kzSlotAtlasText(const std::string& pageName, const std::string& formatName, const KzSlotRegion& r) {
    char xy[96], size[96], orig[96], offset[96];
    // A whole picture keeps its integer corner and offset, as before frames came in.
    if (r.x == 0 && r.y == 0) std::snprintf(xy, sizeof xy, "  xy: 0, 0\n");
    else
        std::snprintf(xy, sizeof xy, "  xy: %f, %f\n", r.x, r.y);
    std::snprintf(size, sizeof size, "  size: %f, %f\n", r.width, r.height);
    std::snprintf(orig, sizeof orig, "  orig: %f, %f\n", r.originalWidth, r.originalHeight);
    if (r.offsetX == 0 && r.offsetY == 0) std::snprintf(offset, sizeof offset, "  offset: 0, 0\n");
    else
        std::snprintf(offset, sizeof offset, "  offset: %f, %f\n", r.offsetX, r.offsetY);
    std::string text;
    text += "\n";
    text += pageName + "\n";
    text += "format: " + formatName + "\n";
    text += "filter: Nearest,Nearest\n";
    text += "repeat: none\n";
    text += std::string(kKzSlotRegionName) + "\n";
    text += "  rotate: false\n";
    text += xy;
    text += size;
    text += orig;
    text += offset;
    text += "  index: -1\n";
    return text;
}
