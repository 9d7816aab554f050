// URL opening: the scheme check and the spawn.
#include "platform/bridge/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "engine/core/Log.h"

// Checks a link, then starts the opener program with the link as its single argument and this
// process's environment. A true result means that the program was started, not that a page was
// shown, since its exit status is read later on another thread and dropped.
extern char** environ;

bool isOpenableWebUrl(const std::string& url) {
    std::string lower;
    // Eight characters cover the longer prefix. The cast matters because tolower is undefined for
    // negative char values.
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t rest;
    if (lower.compare(0, 7, "http://") == 0) rest = 7;
    else if (lower.compare(0, 8, "https://") == 0) rest = 8;
    else return false;
    if (url.size() <= rest) return false;
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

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
