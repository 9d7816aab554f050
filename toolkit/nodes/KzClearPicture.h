// Whether a picture file is wholly transparent. The game's scenes use such pictures
// as stand-ins (an empty clothes slot, a hit area, a button that only holds a
// skeleton); drawing one changes no pixel but costs a draw call and splits the
// batch around it, so nodes that show one may skip it. Only small pictures are
// looked at (stand-ins are a few pixels, stretched), so a real picture is never
// decoded twice; each file is looked at once. Depends on FileUtils and Image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// True only for a small picture whose every pixel has zero alpha; false for any
// other picture and for a file that is missing or broken.
bool kzIsClearPicture(const std::string& file);
// The same answer for a picture file's bytes already in memory, kept nowhere.
bool kzIsClearPictureData(const std::vector<uint8_t>& data);
