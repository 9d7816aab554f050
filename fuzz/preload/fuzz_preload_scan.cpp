// libFuzzer target: the preloader's scan of outside bytes, off any thread. The bytes
// are a scene file (its sheets, its widget tree and, inside a skeleton widget's
// "customProperty" string, a second JSON document naming a skeleton and an atlas)
// and, the same bytes again, an atlas file. The game's assets are on the search
// path behind the input's folder, so skeleton widgets that name a real atlas read
// it too. Every picture found must be one the preloader may ask for (relative, at
// least two characters) and every skeleton must name both files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "toolkit/preload/KzPreloadScan.h"

namespace {

std::string g_folder;  // the input's search-path folder, on a memory file system
const char* kScene = "game/json/fuzz_input.json";

bool writeInput(const uint8_t* data, size_t size) {
    FILE* f = std::fopen((g_folder + "/" + kScene).c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

void check(const PreloadJsonResourceInfo& resource) {
    for (const std::string& image : resource.images)
        if (image.size() < 2 || image[0] == '/' || image[1] == ':') std::abort();
    for (const auto& [json, atlas] : resource.skeletons)
        if (json.empty() || atlas.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogLevel(eng::LogLevel::Error);
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    g_folder = std::string(base) + "/fuzz_preload_scan_" + std::to_string(getpid());
    std::error_code ec;
    std::filesystem::create_directories(g_folder + "/game/json", ec);
    if (ec) std::abort();
    eng::FileUtils::instance().setSearchPaths({g_folder, std::string(PETCARE_SOURCE_DIR) + "/assets"});
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeInput(data, size)) return 0;
    PreloadJsonResourceInfo scene(std::make_unique<PreloadInfo>());
    kzpreload::parseJson(kScene, scene);
    check(scene);
    PreloadJsonResourceInfo skeleton(std::make_unique<PreloadInfo>());
    kzpreload::parseSpineJson("game/skeleton/fuzz.json", kScene, skeleton);
    check(skeleton);
    if (skeleton.skeletons.size() != 1) std::abort();
    return 0;
}
