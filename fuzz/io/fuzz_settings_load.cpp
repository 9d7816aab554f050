// libFuzzer target: the settings store's load of any bytes as its file, with the
// paths a bad file takes (set aside, salvaged, started from the backup) and a
// flush and a fresh load after it. When the first byte is odd the first half of
// the input lies beside it as the backup. What the property-list reader reads
// whole, the store must give back value for value; a damaged file with a good
// backup must give every key of the backup; after any load a flush must reach the
// disk and a fresh load must find it. Runs in a folder on a memory file system,
// emptied per input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/PList.h"
#include "engine/io/Settings.h"

namespace {

std::string g_folder;
std::string g_live;

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

void emptyFolder() {
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(g_folder, ec)) std::filesystem::remove(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogLevel(eng::LogLevel::Error);
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    g_folder = std::string(base) + "/fuzz_settings_load_" + std::to_string(getpid());
    std::error_code ec;
    std::filesystem::create_directories(g_folder, ec);
    if (ec) std::abort();
    g_live = g_folder + "/" + eng::Settings::defaultFileName();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    emptyFolder();
    if (!writeFile(g_live, data, size)) return 0;
    eng::Value whole, backup;
    const bool parses = eng::PList::parse(reinterpret_cast<const char*>(data), size, whole);
    const bool withBackup = size > 0 && (data[0] & 1);
    if (withBackup && !writeFile(g_live + ".bak", data, size / 2)) return 0;
    const bool backupParses = withBackup && eng::PList::parse(reinterpret_cast<const char*>(data), size / 2, backup);
    {
        eng::Settings store(g_live);
        if (store.loadState() == eng::Settings::LoadState::Protected) std::abort();  // the folder is ours
        if (!parses && backupParses) {
            if (!store.usedBackup()) std::abort();
            for (auto& entry : backup.entries())
                if (!store.has(entry.first)) std::abort();
        }
        if (parses) {
            if (store.loadState() != eng::Settings::LoadState::Loaded) std::abort();
            for (auto& [key, value] : whole.entries())
                if (!value.isArray() && !value.isDictionary() && store.getString(key) != value.asString()) std::abort();
        }
        store.setInt("fuzz-check", 7);
        if (!store.flush()) std::abort();
    }
    eng::Settings again(g_live);
    if (again.loadState() != eng::Settings::LoadState::Loaded || again.getInt("fuzz-check") != 7) std::abort();
    return 0;
}
