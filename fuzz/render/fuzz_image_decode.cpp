// libFuzzer target for the picture decoders: any bytes must decode or fail with a
// log line, and whatever decodes must hold exactly width*height*4 bytes and encode
// back to a PNG that decodes to the same pixels. Pictures that declare more than
// kMaxPixels are passed over before decoding: a big picture only repeats the row
// loops a small one already covers, at thousands of times the cost (the edge checks
// stay reachable through long thin pictures).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "fuzz/render/DeclaredPictureSize.h"

namespace {
constexpr uint64_t kMaxPixels = 256 * 256;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    uint32_t width = 0, height = 0;
    if (fuzzsupport::declaredPictureSize(data, size, width, height) && uint64_t{width} * height > kMaxPixels) return 0;
    eng::Image img;
    if (!img.initWithFileData(data, size)) return 0;
    if (img.data().size() != static_cast<size_t>(img.width()) * img.height() * 4) std::abort();
    std::vector<uint8_t> png = img.encodePNG();
    eng::Image again;
    if (!again.initWithFileData(png.data(), png.size()) || again.data() != img.data()) std::abort();
    return 0;
}
