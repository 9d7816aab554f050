// pet_showcase: draws the six pets side by side, headless, at one moment of one
// animation, and saves the picture. The art check of the asset pack:
//   pet_showcase --time 0.4 --out pets.png [--anim aniHappy2] [--cell 300] [--height 460]
// Depends on the lineup drawer, a headless GL context and the assets folder
// (PETCARE_ASSETS or found upwards from the executable). Writes only --out.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLContext.h"
#include "host/common/AssetPaths.h"
#include "host/tools/pet_showcase/PetLineup.h"

namespace {

constexpr const char* kTag = "PetShowcase";

int usage(const char* why) {
    ENG_LOGW(kTag, "%s", why);
    std::fprintf(stderr, "usage: pet_showcase [--time S] [--anim NAME] [--cell PX] [--height PX] --out FILE.png\n");
    return 2;
}

bool parseNumber(const char* text, float lo, float hi, float& out) {
    char* end = nullptr;
    float v = std::strtof(text, &end);
    if (!end || *end != '\0' || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    eng::host::LineupOptions options;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        float number = 0;
        if (arg == "--out") out = value;
        else if (arg == "--anim")
            options.animation = value;
        else if (arg == "--time" && parseNumber(value, 0, 60, number))
            options.time = number;
        else if (arg == "--cell" && parseNumber(value, 32, 2048, number))
            options.cellWidth = static_cast<int>(number);
        else if (arg == "--height" && parseNumber(value, 32, 2048, number))
            options.height = static_cast<int>(number);
        else
            return usage(("bad option or value: " + arg + " " + value).c_str());
    }
    if (out.empty()) return usage("no --out file");

    std::string assets = eng::host::findAssetsFolder(eng::host::executableFolder());
    if (assets.empty()) return 1;
    eng::FileUtils::instance().addSearchPath(assets, true);

    const int width = options.cellWidth * static_cast<int>(options.pets.size());
    auto context = eng::GLContext::createHeadless(width, options.height);
    if (!context) return 1;
    eng::Image image = eng::host::drawPetLineup(options);
    if (image.empty() || !image.saveToFile(out)) {
        ENG_LOGW(kTag, "nothing saved to %s", out.c_str());
        return 1;
    }
    std::printf("pet_showcase: %s at %.2f s -> %s (%d x %d)\n", options.animation.c_str(), options.time, out.c_str(),
                image.width(), image.height());
    return 0;
}
