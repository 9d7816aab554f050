// libFuzzer target: the menu description reader on any bytes, read from a file in
// memory. Every question is asked of every entry (and of the indexes just outside
// the list); the answers must agree with each other: an entry found by name has
// that name, a path is the folder, the name and a slash, and only an entry that
// has sub-items gives them.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "chrome/QmMenuPListInfo.h"
#include "engine/core/Log.h"

namespace {
int g_input = -1;
std::string g_path;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogLevel(eng::LogLevel::Error);
    g_input = memfd_create("fuzz_menu_plist_info_input", 0);
    if (g_input < 0) std::abort();
    g_path = "/proc/self/fd/" + std::to_string(g_input);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (ftruncate(g_input, 0) != 0 || pwrite(g_input, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    QmMenuPListInfo info(g_path);
    const int count = info.getMenuCount();
    if (count < 0) std::abort();
    for (int i = -1; i <= count; ++i) {
        const std::string name = info.getMenuItemName(i);
        (void)info.getMenuItemCount(i);
        (void)info.haveBackButton(i);
        (void)info.getMenuItemInfo(i);
        const bool sub = info.haveSubMenuItems(i);
        if (!sub && !info.getSubMenuItemsInfo(i).isNull()) std::abort();
        const std::string path = info.getMenuItemPath(i);
        if (path != (name.empty() ? std::string() : info.getMenuPath() + name + "/")) std::abort();
        if (!name.empty()) {
            const int found = info.getMenuItemIndexByName(name);
            if (found < 0 || found > i || info.getMenuItemName(found) != name) std::abort();
        }
    }
    return 0;
}
