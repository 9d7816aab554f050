// libFuzzer target for the .fnt reader: any text must parse or fail cleanly, and a
// parsed font must be self-consistent (every glyph on an existing page, sizes >= 0).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/BitmapFontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    eng::BitmapFontFile font;
    if (!font.parse(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    if (font.pages.empty() || font.lineHeight <= 0) std::abort();
    for (auto& entry : font.glyphs) {
        const eng::BitmapGlyph& g = entry.second;
        if (g.page < 0 || g.page >= static_cast<int>(font.pages.size())) std::abort();
        if (g.rect.size.width < 0 || g.rect.size.height < 0) std::abort();
    }
    return 0;
}
