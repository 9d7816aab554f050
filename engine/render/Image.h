// A picture in memory: RGBA, 8 bits a channel, rows top to bottom. Decodes PNG and
// JPEG, encodes PNG and JPEG, and converts to and from premultiplied alpha (which is
// how textures hold pictures, as mobile engines do). Knows nothing of GL.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Image {
public:
    Image() = default;
    Image(int width, int height);  // transparent black

    // Decodes PNG or JPEG (by content, not by name). False, with a log line, on failure.
    bool initWithFileData(const uint8_t* data, size_t size);
    bool initWithFile(const std::string& nameOrPath);  // through FileUtils search paths
    // The size of a PNG file (through FileUtils search paths) from its header alone,
    // for callers that need a picture's shape before they need its pixels. False,
    // with a log line, when the file is missing or not a PNG.
    static bool sizeOfFile(const std::string& nameOrPath, int& width, int& height);
    void initWithRawRGBA(int width, int height, std::vector<uint8_t> rgba, bool premultiplied);

    // Encodes by the file's extension (.png, .jpg/.jpeg); JPEG drops alpha.
    bool saveToFile(const std::string& path, bool unpremultiply = true) const;
    std::vector<uint8_t> encodePNG(bool unpremultiply = true) const;
    std::vector<uint8_t> encodeJPEG(int quality = 90) const;

    void premultiplyAlpha();
    void unpremultiplyAlpha();
    void flipVertically();

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    const std::vector<uint8_t>& data() const { return rgba_; }
    std::vector<uint8_t>& data() { return rgba_; }
    // (x, y) from the top-left corner.
    const uint8_t* pixel(int x, int y) const { return &rgba_[(static_cast<size_t>(y) * width_ + x) * 4]; }

private:
    int width_ = 0, height_ = 0;
    bool premultiplied_ = false;
    std::vector<uint8_t> rgba_;
};

}  // namespace eng
