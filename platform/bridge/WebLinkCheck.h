// The one check before a link from the game is handed to a browser, on a computer
// or in a web page: http and https only, with no spaces or control characters, so
// no other scheme (javascript:, file:) is ever opened. Pure; no dependencies.
#pragma once

#include <string>

// True when `url` is an http or https link that may be handed to a browser.
bool isOpenableWebUrl(const std::string& url);
