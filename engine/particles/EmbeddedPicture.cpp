// EmbeddedPicture: base64, then inflate when the bytes start like a gzip or zlib
// stream, then the picture decoders.
#include "engine/particles/EmbeddedPicture.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace eng {
namespace {

// Far above any particle picture; stops a tiny stream from inflating without end.
constexpr size_t kMaxInflated = 16u << 20;

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Whitespace is skipped (designer files wrap the text); anything else not base64 fails.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    uint32_t acc = 0;
    int bits = 0;
    bool ended = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            // Once padding is seen, only whitespace or more '=' may follow.
            ended = true;
            continue;
        }
        int v = base64Value(c);
        if (v < 0 || ended) return false;
        // Old bits fall off the top of acc harmlessly, since only the newest ones are read. For
        // "TW", 19 and 22 give 1238 in 12 bits; shifting right by 4 yields 77, the byte 'M', and
        // leaves 4 bits waiting.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // Fewer than 8 leftover bits are dropped. Empty or all-whitespace text yields no bytes and so
    // fails.
    return !out.empty();
}

bool looksCompressed(const std::vector<uint8_t>& d) {
    if (d.size() < 2) return false;
    bool gzip = d[0] == 0x1F && d[1] == 0x8B;
    // A zlib header has method 8 in its low nibble and is a multiple of 31 as a big-endian pair:
    // 0x78 0x9C is 30876, or 31 * 996. PNG (0x89) and JPEG (0xFF) first bytes fail the nibble
    // test, so plain pictures skip inflation.
    bool zlib = (d[0] & 0x0F) == 8 && ((d[0] << 8) | d[1]) % 31 == 0;
    return gzip || zlib;
}

bool inflateAll(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    z_stream s{};
    if (inflateInit2(&s, 15 + 32) != Z_OK) return false;  // +32: gzip or zlib header
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = static_cast<uInt>(in.size());
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        s.next_out = chunk;
        s.avail_out = sizeof chunk;
        rc = inflate(&s, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - s.avail_out));
        // Tested after the append, so out can pass the limit by at most one chunk before the loop
        // stops.
        if (out.size() > kMaxInflated) {
            rc = Z_MEM_ERROR;
            break;
        }
        // A full chunk may mean more output is pending even with no input left, so only spare room
        // in the chunk proves the stream was cut short.
        if (rc == Z_OK && s.avail_in == 0 && s.avail_out != 0) {
            rc = Z_DATA_ERROR;
            break;
        }  // truncated
    }
    inflateEnd(&s);
    return rc == Z_STREAM_END;
}

}  // namespace

// The message in why is written only on failure, and out is not touched until the bytes are
// decoded and, if needed, inflated.
bool decodeEmbeddedPicture(const std::string& base64, Image& out, std::string* why) {
    std::vector<uint8_t> bytes;
    if (!decodeBase64(base64, bytes)) {
        if (why) *why = "textureImageData is not base64";
        return false;
    }
    if (looksCompressed(bytes)) {
        std::vector<uint8_t> inflated;
        if (!inflateAll(bytes, inflated)) {
            if (why) *why = "textureImageData does not inflate";
            return false;
        }
        bytes.swap(inflated);
    }
    if (!out.initWithFileData(bytes.data(), bytes.size())) {
        if (why) *why = "textureImageData is not a PNG or JPEG picture";
        return false;
    }
    return true;
}

}  // namespace eng
