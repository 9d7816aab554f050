// libFuzzer target: the clear-picture check on any bytes: the PNG header peek that
// decides from the declared size alone whether to decode, then the decode and the
// alpha scan. A "clear" answer must come from a picture that decodes, is small and
// has no pixel with alpha.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "toolkit/nodes/KzClearPicture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogLevel(eng::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    if (!kzIsClearPictureData(bytes)) return 0;
    eng::Image image;
    if (!image.initWithFileData(bytes.data(), bytes.size())) std::abort();
    if (image.width() * image.height() > 256) std::abort();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y)[3] != 0) std::abort();
    return 0;
}
