// libFuzzer target for the picture decoders: any bytes must decode or fail with a
// log line, and whatever decodes must hold exactly width*height*4 bytes and encode
// back to a PNG that decodes to the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    eng::Image img;
    if (!img.initWithFileData(data, size)) return 0;
    if (img.data().size() != static_cast<size_t>(img.width()) * img.height() * 4) std::abort();
    std::vector<uint8_t> png = img.encodePNG();
    eng::Image again;
    if (!again.initWithFileData(png.data(), png.size()) || again.data() != img.data()) std::abort();
    return 0;
}
