// The text of a one-page, one-region atlas that shows a whole picture as the region
// "kzattachment": how a slot's picture is replaced at run time by any texture.
// Pure text; depends on nothing. Never reads or checks the picture itself.
#pragma once

#include <string>

// The region's name in the generated atlas.
constexpr const char* kKzSlotRegionName = "kzattachment";

// `pageName` is the page's picture (also its key in the slot-texture registry);
// `width` and `height` its size in pixels.
std::string kzSlotAtlasText(const std::string& pageName, const std::string& formatName, float width, float height);
