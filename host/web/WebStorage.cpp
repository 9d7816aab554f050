// Saving the writable folder to IndexedDB when the settings file changes.
#include "host/web/WebStorage.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include "engine/io/Settings.h"

namespace eng::host {
namespace {

constexpr int64_t kCheckEveryFrames = 30;

EM_JS(void, page_save_storage, (), {
    if (Module.petcarePage) Module.petcarePage.saveStorage();
});

// Changes with every rewrite of the file (flush renames a new file over the old).
int64_t fileStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<int64_t>(st.st_mtime) * 1000003 + static_cast<int64_t>(st.st_ino) * 31 + st.st_size;
}

}  // namespace

WebStorage::WebStorage(std::string folder)
    : folder_(std::move(folder)), lastStamp_(fileStamp(folder_ + Settings::defaultFileName())) {}

void WebStorage::poll(int64_t frame) {
    if (frame < nextCheck_) return;
    nextCheck_ = frame + kCheckEveryFrames;
    saveIfChanged();
}

void WebStorage::saveIfChanged() {
    int64_t stamp = fileStamp(folder_ + Settings::defaultFileName());
    if (stamp == lastStamp_) return;
    lastStamp_ = stamp;
    page_save_storage();
}

}  // namespace eng::host
