// Test helper: a fresh folder of its own under /tmp, removed with everything in it
// (sub-folders too) when the helper goes, plus whole-file read and write so tests
// can plant and inspect files. Every test that needs scratch space takes one of
// these, so a suite run leaves nothing behind in /tmp or in the source tree.
// Header-only on the standard library, so any test binary can use it without
// linking the harness. Never removes a folder it did not make itself.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace eng::test {

class TempFolder {
public:
    // "/tmp/<prefix>-XXXXXX"; empty() when it could not be made.
    explicit TempFolder(const std::string& prefix = "petcare-test") {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempFolder() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool empty() const { return path_.empty(); }
    // The folder, without a trailing '/'.
    const std::string& path() const { return path_; }
    // The folder with a trailing '/', as writable folders are given.
    std::string slashed() const { return path_ + "/"; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // Names in the folder (files and sub-folders), sorted.
    std::vector<std::string> list() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(path_, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static bool exists(const std::string& path) {
        std::error_code ec;
        return std::filesystem::exists(path, ec);
    }

private:
    std::string path_;
};

}  // namespace eng::test
