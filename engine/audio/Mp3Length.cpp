// MPEG audio frame headers, the Xing/Info/VBRI frame counts and ID3 tag sizes.
#include "engine/audio/Mp3Length.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace eng {
namespace {

struct FrameHeader {
    int bitrate = 0;     // bits per second
    int sampleRate = 0;  // Hz
    int samplesPerFrame = 0;
    size_t sideInfo = 0;  // bytes after the header before a Xing or Info header
};

uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool parseHeader(const uint8_t* p, FrameHeader& h) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int version = (p[1] >> 3) & 3;  // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
    const int layer = (p[1] >> 1) & 3;    // 1: layer III, 2: layer II, 3: layer I
    const int bitrateIndex = p[2] >> 4, rateIndex = (p[2] >> 2) & 3;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    static const int kBitrates[5][14] = {
        {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG 1, layer I
        {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG 1, layer II
        {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG 1, layer III
        {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG 2 and 2.5, layer I
        {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG 2 and 2.5, layers II and III
    };
    static const int kRates[3][3] = {{11025, 12000, 8000}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    const bool mpeg1 = version == 3;
    const int row = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
    h.bitrate = kBitrates[row][bitrateIndex - 1] * 1000;
    h.sampleRate = kRates[version == 0 ? 0 : version - 1][rateIndex];
    h.samplesPerFrame = layer == 3 ? 384 : (layer == 2 || mpeg1) ? 1152 : 576;
    const bool mono = (p[3] >> 6) == 3;
    h.sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return true;
}

// The frame count of a Xing or Info header (after the side information) or of a
// VBRI header (32 bytes after the frame header), or 0.
uint32_t vbrFrames(const uint8_t* frame, size_t left, const FrameHeader& h) {
    const size_t xing = 4 + h.sideInfo;
    if (left >= xing + 12) {
        const std::string tag(reinterpret_cast<const char*>(frame + xing), 4);
        if ((tag == "Xing" || tag == "Info") && (bigEndian(frame + xing + 4) & 1)) return bigEndian(frame + xing + 8);
    }
    if (left >= 36 + 18 && std::string(reinterpret_cast<const char*>(frame + 36), 4) == "VBRI")
        return bigEndian(frame + 36 + 14);
    return 0;
}

}  // namespace

double mp3ExpectedSeconds(const uint8_t* data, size_t size) {
    size_t start = 0;
    if (size >= 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
        const size_t tag = (size_t(data[6] & 0x7f) << 21) | (size_t(data[7] & 0x7f) << 14) |
                           (size_t(data[8] & 0x7f) << 7) | size_t(data[9] & 0x7f);
        start = 10 + tag + ((data[5] & 0x10) ? 10 : 0);
    }
    size_t end = size;
    if (end >= 128 && end - 128 >= start && data[end - 128] == 'T' && data[end - 127] == 'A' && data[end - 126] == 'G')
        end -= 128;  // an ID3v1 tag
    // Decoders skip a little junk before the first frame; so does this.
    constexpr size_t kSearch = 4096;
    for (size_t at = start; at + 4 <= end && at < start + kSearch; ++at) {
        FrameHeader h;
        if (!parseHeader(data + at, h)) continue;
        if (const uint32_t frames = vbrFrames(data + at, end - at, h))
            return static_cast<double>(frames) * h.samplesPerFrame / h.sampleRate;
        return static_cast<double>(end - at) * 8.0 / h.bitrate;
    }
    return -1.0;
}

double mp3ExpectedSecondsOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1.0;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return mp3ExpectedSeconds(bytes.data(), bytes.size());
}

}  // namespace eng
