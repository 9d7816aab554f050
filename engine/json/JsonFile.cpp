// qm::_Util_readFile: a whole asset file as a zero-terminated buffer for the
// reader. Depends on the engine's file utilities (search paths) and log. Must
// never return a buffer without its terminating zero or report a short read as
// success.
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/json/Json.h"

namespace qm {

char* _Util_readFile(const char* path, int* outLength) {
    if (outLength) *outLength = 0;
    if (!path || !*path) {
        ENG_LOGW("Json", "_Util_readFile: no path");
        return nullptr;
    }
    std::string full = eng::FileUtils::instance().fullPathForFilename(path);
    if (full.empty()) {
        ENG_LOGW("Json", "_Util_readFile: %s not found", path);
        return nullptr;
    }
    FILE* f = std::fopen(full.c_str(), "r");
    if (!f) {
        ENG_LOGW("Json", "_Util_readFile: cannot open %s: %s", full.c_str(), std::strerror(errno));
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fileno(f), &st) != 0 || st.st_size < 0 || st.st_size >= INT_MAX) {
        ENG_LOGW("Json", "_Util_readFile: cannot size %s", full.c_str());
        std::fclose(f);
        return nullptr;
    }
    size_t size = static_cast<size_t>(st.st_size);
    char* buffer = static_cast<char*>(_malloc(size + 1));
    if (!buffer) {
        ENG_LOGW("Json", "_Util_readFile: out of memory for %s (%zu bytes)", full.c_str(), size);
        std::fclose(f);
        return nullptr;
    }
    size_t got = std::fread(buffer, 1, size, f);
    bool failed = std::ferror(f) != 0 || got != size;
    std::fclose(f);
    if (failed) {
        ENG_LOGW("Json", "_Util_readFile: short read of %s (%zu of %zu bytes)", full.c_str(), got, size);
        _free(buffer);
        return nullptr;
    }
    buffer[size] = '\0';
    if (outLength) *outLength = static_cast<int>(size);
    return buffer;
}

}  // namespace qm
