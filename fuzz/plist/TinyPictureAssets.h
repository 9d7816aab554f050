// A scratch copy of an assets folder in which every PNG is one 4 x 4 picture and
// every other file (node files, sheets, fonts) links to the original. The node-file
// fuzz target loads from it: inputs still reach every picture and node file by its
// real name, but a picture costs a few bytes to decode and hold, whatever it is in
// the game. Header only; used by the fuzz target alone.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace fuzzsupport {

// The copy's folder (with a trailing slash), or "" when it could not be made.
inline std::string copyAssetsWithTinyPictures(const std::string& assets) {
    namespace fs = std::filesystem;
    char folder[] = "/tmp/fuzz_assets_XXXXXX";
    if (!mkdtemp(folder)) return "";
    eng::Image tiny(4, 4);
    for (size_t i = 0; i < tiny.data().size(); i += 4) {
        tiny.data()[i + 0] = 255;
        tiny.data()[i + 1] = static_cast<uint8_t>(40 * (i / 4));
        tiny.data()[i + 2] = 80;
        tiny.data()[i + 3] = 255;
    }
    const std::vector<uint8_t> png = tiny.encodePNG();
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(assets, error); !error && it != fs::end(it); it.increment(error)) {
        if (!it->is_regular_file()) continue;
        const fs::path copy = fs::path(folder) / fs::relative(it->path(), assets);
        fs::create_directories(copy.parent_path(), error);
        if (it->path().extension() == ".png") {
            std::ofstream(copy, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        } else {
            fs::create_symlink(fs::absolute(it->path()), copy, error);
        }
    }
    if (error) {
        fs::remove_all(folder, error);
        return "";
    }
    return std::string(folder) + "/";
}

}  // namespace fuzzsupport
