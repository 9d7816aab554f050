// The text of a one-page, one-region atlas that shows a picture as the region
// "kzattachment": how a slot's picture is replaced at run time by any texture,
// the whole of a loose picture or a picture's frame in a sprite sheet.
// Pure text; depends on nothing. Never reads or checks the picture itself.
#pragma once

#include <string>

// The region's name in the generated atlas.
constexpr const char* kKzSlotRegionName = "kzattachment";

// Where the picture lies on the page, in pixels: its stored rectangle (top-left
// origin), the size of the picture it was cut from, and the cut's left and bottom
// distance from that picture's edges.
struct KzSlotRegion {
    float x = 0, y = 0, width = 0, height = 0;
    float originalWidth = 0, originalHeight = 0;
    float offsetX = 0, offsetY = 0;
};

// `pageName` is the page's picture (also its key in the slot-texture registry);
// `width` and `height` its size in pixels: the region is the whole page.
std::string kzSlotAtlasText(const std::string& pageName, const std::string& formatName, float width, float height);
// The region is `region` of the page.
std::string kzSlotAtlasText(const std::string& pageName, const std::string& formatName, const KzSlotRegion& region);
