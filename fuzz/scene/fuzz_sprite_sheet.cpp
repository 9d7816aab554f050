// libFuzzer target: any bytes as a texture packer's sprite-sheet list, read into
// frames (no textures, no GL); every accepted frame must have a usable size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/PList.h"
#include "engine/scene/SpriteSheetFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::setLogLevel(eng::LogLevel::Error), true);
    (void)quiet;
    eng::Value root = eng::PList::readBuffer(reinterpret_cast<const char*>(data), size, "fuzz");
    eng::SpriteSheetFile sheet;
    if (!sheet.read(root, "fuzz")) return 0;
    for (const auto& f : sheet.frames)
        if (!(f.rect.size.width >= 0 && f.rect.size.height >= 0)) std::abort();
    return 0;
}
