// Opening a web link on a computer: only http and https links without spaces or
// control characters, handed to `xdg-open` as one argument through posix_spawn
// (no shell, so nothing in the link can become a command). The child is reaped in
// the background (in the browser build, BrowserUrlOpener.cpp opens a new tab
// instead). Depends on WebLinkCheck and Log. Never runs anything for another scheme.
#pragma once

#include <string>

#include "platform/bridge/WebLinkCheck.h"

// Starts `opener url` (opener defaults to "xdg-open", looked up in PATH). False,
// with a log line, when the link is refused or the program cannot be started.
bool openWebUrl(const std::string& url, const std::string& opener = "xdg-open");
