// The picture a designer file may carry inside itself ("textureImageData"): base64
// text of the picture file, usually gzip- or zlib-compressed. Decodes it to an
// Image through the engine's PNG/JPEG decoders. Depends on zlib and Image; never
// trusts the text: bad base64, a broken stream or an oversized result is refused.
#pragma once

#include <string>

#include "engine/render/Image.h"

namespace eng {

// False, with the reason in `why`, when the text does not decode to a picture.
bool decodeEmbeddedPicture(const std::string& base64, Image& out, std::string* why);

}  // namespace eng
