// Image: pixel storage plus the alpha and orientation conversions; the codecs live
// in ImageCodecPNG.cpp and ImageCodecJPEG.cpp. Depends on FileUtils for reading and
// writing; never touches GL.
#include "engine/render/Image.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ImageCodecs.h"

namespace eng {
namespace {

// Gives the text after the last dot in lower case, so "out/Shot.PNG" yields "png". A dot before
// the last slash belongs to a directory, so "shots.v2/frame" yields "", which saveToFile refuses
// as unknown.
std::string lowerExtension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

}  // namespace

Image::Image(int width, int height) {
    // A refused size leaves the members at their defaults, so the result is an empty image that
    // callers detect with empty(). Asking for 0x0 gives the same result without a log line.
    if (width <= 0 || height <= 0 || width > codec::kMaxImageEdge || height > codec::kMaxImageEdge) {
        if (width != 0 || height != 0) ENG_LOGW("Image", "refusing an image of %dx%d", width, height);
        return;
    }
    width_ = width;
    height_ = height;
    rgba_.assign(static_cast<size_t>(width) * height * 4, 0);
}

bool Image::initWithFileData(const uint8_t* data, size_t size) {
    // Decoding goes into locals and the members change only after success, so a failed call leaves
    // the earlier picture intact.
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    bool ok = false;
    if (!data || size == 0) {
        ENG_LOGW("Image", "no picture data");
        return false;
    }
    if (codec::looksLikePNG(data, size)) {
        ok = codec::decodePNG(data, size, w, h, pixels);
    } else if (codec::looksLikeJPEG(data, size)) {
        ok = codec::decodeJPEG(data, size, w, h, pixels);
    } else {
        ENG_LOGW("Image", "unknown picture format (%zu bytes)", size);
        return false;
    }
    if (!ok) return false;
    width_ = w;
    height_ = h;
    // The decoders yield straight alpha, so the flag is reset even if this object held a
    // premultiplied picture before.
    premultiplied_ = false;
    rgba_ = std::move(pixels);
    return true;
}

bool Image::initWithFile(const std::string& nameOrPath) {
    bool ok = false;
    std::vector<uint8_t> bytes = FileUtils::instance().getDataFromFile(nameOrPath, &ok);
    if (!ok || bytes.empty()) {
        ENG_LOGW("Image", "cannot read picture %s", nameOrPath.c_str());
        return false;
    }
    if (!initWithFileData(bytes.data(), bytes.size())) {
        ENG_LOGW("Image", "cannot decode picture %s", nameOrPath.c_str());
        return false;
    }
    return true;
}

// Reads the whole file but parses only its PNG header, so no pixels are decoded. A JPEG fails here
// even though initWithFile accepts it. On failure width and height keep the caller's values.
bool Image::sizeOfFile(const std::string& nameOrPath, int& width, int& height) {
    bool ok = false;
    std::vector<uint8_t> bytes = FileUtils::instance().getDataFromFile(nameOrPath, &ok);
    if (!ok || bytes.empty()) {
        ENG_LOGW("Image", "cannot read picture %s", nameOrPath.c_str());
        return false;
    }
    if (!codec::pngSize(bytes.data(), bytes.size(), width, height)) {
        ENG_LOGW("Image", "no PNG header in %s", nameOrPath.c_str());
        return false;
    }
    return true;
}

void Image::initWithRawRGBA(int width, int height, std::vector<uint8_t> rgba, bool premultiplied) {
    // The edge limits are tested before the product is formed, and the cast makes the
    // multiplication run in size_t. A 2x3 image must bring exactly 24 bytes.
    if (width <= 0 || height <= 0 || width > codec::kMaxImageEdge || height > codec::kMaxImageEdge ||
        rgba.size() != static_cast<size_t>(width) * height * 4) {
        ENG_LOGW("Image", "raw pixels do not match %dx%d (%zu bytes); image left unchanged", width, height,
                 rgba.size());
        return;
    }
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    rgba_ = std::move(rgba);
}

std::vector<uint8_t> Image::encodePNG(bool unpremultiply) const {
    if (empty()) {
        ENG_LOGW("Image", "cannot encode an empty image");
        return {};
    }
    if (premultiplied_ && unpremultiply) {
        // The method is const, so the conversion runs on a full copy, which costs a second pixel
        // buffer while encoding. An image that is already straight skips this whatever the
        // argument says.
        Image straight = *this;
        straight.unpremultiplyAlpha();
        return codec::encodePNG(width_, height_, straight.rgba_.data());
    }
    return codec::encodePNG(width_, height_, rgba_.data());
}

std::vector<uint8_t> Image::encodeJPEG(int quality) const {
    if (empty()) {
        ENG_LOGW("Image", "cannot encode an empty image");
        return {};
    }
    // Premultiplied colour is the picture composed over black, which is what a
    // screenshot without alpha should show.
    return codec::encodeJPEG(width_, height_, rgba_.data(), quality);
}

bool Image::saveToFile(const std::string& path, bool unpremultiply) const {
    std::string ext = lowerExtension(path);
    std::vector<uint8_t> bytes;
    if (ext == "png") {
        bytes = encodePNG(unpremultiply);
    } else if (ext == "jpg" || ext == "jpeg") {
        // The unpremultiply argument has no effect on JPEG, and the quality is the default of 90.
        bytes = encodeJPEG();
    } else {
        ENG_LOGW("Image", "cannot save %s: unknown extension", path.c_str());
        return false;
    }
    // The encoders signal failure with an empty vector; stopping here keeps an empty file from
    // being written over the target.
    if (bytes.empty()) return false;
    if (!FileUtils::writeFileAtomically(path, bytes.data(), bytes.size())) {
        ENG_LOGW("Image", "cannot write %s", path.c_str());
        return false;
    }
    return true;
}

// The flag makes a second call harmless; without it the colours would be darkened twice. Alpha
// itself is untouched.
void Image::premultiplyAlpha() {
    if (premultiplied_) return;
    for (size_t i = 0; i + 3 < rgba_.size(); i += 4) {
        unsigned a = rgba_[i + 3];
        // Adding 127 rounds to nearest: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        // At alpha 255 the colour comes back unchanged.
        for (int c = 0; c < 3; ++c) rgba_[i + c] = static_cast<uint8_t>((rgba_[i + c] * a + 127) / 255);
    }
    premultiplied_ = true;
}

// Reverses premultiplyAlpha only approximately, since 8-bit rounding has already lost detail: 100
// at alpha 128 gives (25500 + 64) / 128 = 199, not the 200 it started from.
void Image::unpremultiplyAlpha() {
    if (!premultiplied_) return;
    for (size_t i = 0; i + 3 < rgba_.size(); i += 4) {
        unsigned a = rgba_[i + 3];
        for (int c = 0; c < 3; ++c) {
            // Fully transparent pixels become black, which also avoids dividing by zero.
            unsigned v = a == 0 ? 0 : (rgba_[i + c] * 255u + a / 2) / a;
            // Colour above its alpha can't come from premultiplyAlpha but can arrive through
            // data() or raw pixels. 200 at alpha 100 gives 510, which would wrap to 254 without
            // the clamp.
            rgba_[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
    premultiplied_ = false;
}

void Image::flipVertically() {
    size_t stride = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(stride);
    // Swaps rows from both ends towards the middle through one spare row. With three rows, 0 and 2
    // trade places and row 1 stays; an empty image starts with bottom at -1, so the loop never
    // runs.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rgba_.data() + top * stride;
        uint8_t* b = rgba_.data() + bottom * stride;
        std::memcpy(tmp.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, tmp.data(), stride);
    }
}

}  // namespace eng
