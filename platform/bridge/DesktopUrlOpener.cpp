// URL opening on a computer: the spawn of xdg-open.
#include "platform/bridge/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Log.h"

// Checks a link, then starts the opener program with the link as its single argument and this
// process's environment. A true result means that the program was started, not that a page was
// shown, since its exit status is read later on another thread and dropped.
extern char** environ;

bool openWebUrl(const std::string& url, const std::string& opener) {
    if (!isOpenableWebUrl(url)) {
        ENG_LOGW("DesktopJavaSide", "open URL: refused '%s' (only http and https links)", url.c_str());
        return false;
    }
    std::string prog = opener;
    // argv takes pointers to writable characters, hence the local copies.
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int err = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        ENG_LOGW("DesktopJavaSide", "open URL: cannot start '%s' (error %d)", prog.c_str(), err);
        return false;
    }
    // The browser may live long; reap its launcher without holding up the game.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}
