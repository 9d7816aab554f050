// libFuzzer target: the atlas text reader on arbitrary bytes (no textures), then
// every region through a region attachment's geometry.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static bool quiet = (eng::setLogLevel(eng::LogLevel::Error), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(bytes), size);
    auto atlas = eng::Atlas::createFromText(text, "fuzz/", false);
    if (!atlas) return 0;
    for (const auto& region : atlas->regions()) {
        eng::RegionAttachment a(region.name);
        a.width = 10;
        a.height = 10;
        a.setRegion(&region, &atlas->page(region));
        a.updateOffsets();
    }
    return 0;
}
