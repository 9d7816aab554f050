// Internal codec entry points behind Image: PNG through libpng, JPEG through libjpeg.
// Each decoder takes raw bytes and yields straight (not premultiplied) RGBA rows top
// to bottom. Depends on libpng/libjpeg only; must never throw or longjmp past its own
// frame, and must never allocate from sizes it has not checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {
namespace codec {

// Largest edge we accept from a file; anything bigger is treated as corrupt.
constexpr int kMaxImageEdge = 16384;

bool looksLikePNG(const uint8_t* data, size_t size);
bool looksLikeJPEG(const uint8_t* data, size_t size);

// The width and height a PNG's header gives, without decoding it; false when the
// header is not a PNG's or its sizes are out of range.
bool pngSize(const uint8_t* data, size_t size, int& width, int& height);
bool decodePNG(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba);
bool decodeJPEG(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba);

// `rgba` holds width*height*4 bytes of straight alpha.
std::vector<uint8_t> encodePNG(int width, int height, const uint8_t* rgba);
std::vector<uint8_t> encodeJPEG(int width, int height, const uint8_t* rgba, int quality);

}  // namespace codec
}  // namespace eng
