// The sprite-sheet property lists that texture packers write, read into plain
// data: the sheet format (0 to 3), the picture named in "metadata", and each
// frame's rectangle, offset, original size, turned flag and aliases. Formats 1-3
// write geometry as text such as "{{2,4},{30,20}}"; a frame whose geometry does not
// read is logged and skipped. Depends on eng::Value only; loads no texture.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/io/Value.h"

namespace eng {

struct SpriteSheetFrame {
    std::string name;
    Rect rect;  // in the sheet, as the picture shows upright
    Vec2 offset;
    Size sourceSize;
    bool rotated = false;
    std::vector<std::string> aliases;
};

struct SpriteSheetFile {
    int format = 0;
    std::string textureFileName;  // "" when the list names no picture
    std::vector<SpriteSheetFrame> frames;

    // False, with a log line, without a "frames" dictionary or with an unknown format.
    bool read(const Value& root, const std::string& sourceName);
};

}  // namespace eng
