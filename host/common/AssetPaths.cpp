// Finding the assets folder and making scratch folders.
#include "host/common/AssetPaths.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace eng::host {
namespace fs = std::filesystem;

namespace {

// Reads the executable's own path as the start of an upward search for the assets folder, and
// makes and deletes scratch folders under /tmp. An environment override is tried before the walk.
// Failures are logged and come back as an empty string or false, so callers must test the result.
constexpr int kMaxLevelsUp = 8;

bool looksLikeAssets(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec) && fs::exists(p / "manifest.json", ec);
}

std::string withSlash(std::string s) {
    // An empty path stays empty; adding a slash would turn it into the root folder.
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
}

}  // namespace

std::string executableFolder() {
    std::vector<char> buf(PATH_MAX + 1, '\0');
    ssize_t n = readlink("/proc/self/exe", buf.data(), PATH_MAX);
    if (n <= 0) {
        ENG_LOGW("Host", "cannot tell where the executable lies; searching for assets from the working folder");
        return "";
    }
    // readlink writes no terminator, so n alone gives the length of the path.
    return fs::path(std::string(buf.data(), static_cast<size_t>(n))).parent_path().string();
}

std::string findAssetsFolder(const std::string& startFolder) {
    if (const char* env = std::getenv("PETCARE_ASSETS"); env && *env) {
        std::error_code ec;
        if (fs::is_directory(env, ec)) return withSlash(fs::absolute(env, ec).string());
        ENG_LOGW("Host", "PETCARE_ASSETS=%s is not a folder; searching beside the executable", env);
    }
    std::error_code ec;
    fs::path dir = startFolder.empty() ? fs::current_path(ec) : fs::path(startFolder);
    // Tries the start folder and up to eight parents; from /a/b it looks for /a/b/assets,
    // /a/assets and /assets, then stops because the root is its own parent.
    for (int i = 0; i <= kMaxLevelsUp && !dir.empty(); ++i) {
        if (looksLikeAssets(dir / "assets")) return withSlash((dir / "assets").string());
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    ENG_LOGW("Host", "no assets folder (with manifest.json) above %s; set PETCARE_ASSETS", startFolder.c_str());
    return "";
}

std::string makeTempFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    // mkdtemp writes the chosen name over the Xs, so it needs a writable, terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        ENG_LOGW("Host", "cannot make a scratch folder %s", pattern.c_str());
        return "";
    }
    return withSlash(buf.data());
}

bool removeTempFolder(const std::string& folder) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(folder, ec);
    // Links and .. are resolved before this check, so /tmp/../home becomes /home, whose parent is
    // /, and is refused.
    if (ec || p.parent_path() != fs::path("/tmp")) {
        ENG_LOGW("Host", "removeTempFolder: refusing %s (not a folder directly under /tmp)", folder.c_str());
        return false;
    }
    fs::remove_all(p, ec);
    if (ec) ENG_LOGW("Host", "removeTempFolder: %s: %s", folder.c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace eng::host
