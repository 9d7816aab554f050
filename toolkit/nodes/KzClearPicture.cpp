// The clear-picture check: the PNG header gives the size before anything is
// decoded; small pictures are decoded and their alpha read; answers are kept per
// file found.
#include "toolkit/nodes/KzClearPicture.h"

#include <cstdint>
#include <map>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"

namespace {

// Stand-ins are stretched from a few pixels; anything larger is a real picture.
constexpr uint32_t kMaxPixels = 256;

uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Width times height from a PNG's header, or 0 when it is not a PNG.
uint32_t pngPixels(const std::vector<uint8_t>& data) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data.size() < 24) return 0;
    for (int i = 0; i < 8; ++i)
        if (data[static_cast<size_t>(i)] != kSignature[i]) return 0;
    const uint32_t w = bigEndian(&data[16]), h = bigEndian(&data[20]);
    return w > 0 && h > 0 && w <= kMaxPixels && h <= kMaxPixels ? w * h : 0;
}

bool decodeIsClear(const std::string& path) {
    bool ok = false;
    const std::vector<uint8_t> data = eng::FileUtils::instance().getDataFromFile(path, &ok);
    return ok && kzIsClearPictureData(data);
}

}  // namespace

bool kzIsClearPictureData(const std::vector<uint8_t>& data) {
    const uint32_t pixels = pngPixels(data);
    if (pixels == 0 || pixels > kMaxPixels) return false;
    eng::Image image;
    if (!image.initWithFileData(data.data(), data.size())) return false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y)[3] != 0) return false;
    return true;
}

bool kzIsClearPicture(const std::string& file) {
    // Keyed by where the file was found: the same name may mean another file once
    // the search paths change.
    static std::map<std::string, bool> known;
    if (file.empty() || !eng::FileUtils::instance().isFileExist(file)) return false;
    const std::string path = eng::FileUtils::instance().fullPathForFilename(file);
    auto it = known.find(path);
    if (it != known.end()) return it->second;
    return known[path] = decodeIsClear(path);
}
