// The picture size a PNG or JPEG file declares in its header, read without decoding,
// so the image-decode fuzz target can pass over inputs that would make the decoders
// fill a huge picture from a few bytes (a 300-byte JPEG can declare 8000 x 8000 and
// take a minute under the sanitizers) and spend its time on the parsing instead.
// Follows the headers the way libpng and libjpeg do: PNG's first chunk is IHDR,
// JPEG's segments may have fill bytes and junk between them and the frame header
// (SOFn) must come before the first scan. Header only; used by the fuzz target alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// True with the declared width and height when the header shows them.
inline bool declaredPictureSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height) {
    auto be16 = [data](size_t at) { return static_cast<uint32_t>(data[at] << 8 | data[at + 1]); };
    auto be32 = [&](size_t at) { return be16(at) << 16 | be16(at + 2); };
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 24 && std::equal(kPng, kPng + 8, data)) {
        width = be32(16);
        height = be32(20);
        return true;
    }
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    size_t at = 2;
    while (at < size) {
        while (at < size && data[at] != 0xFF) ++at;  // junk before a marker
        while (at < size && data[at] == 0xFF) ++at;  // fill bytes
        if (at >= size) return false;
        const uint8_t marker = data[at++];
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xDA || marker == 0xD9 || at + 2 > size) return false;  // a scan or the end first
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 7 > size) return false;
            height = be16(at + 3);
            width = be16(at + 5);
            return true;
        }
        at += be16(at);
    }
    return false;
}

}  // namespace fuzzsupport
