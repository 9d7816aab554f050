// Which links may be handed to a browser.
#include "platform/bridge/WebLinkCheck.h"

#include <cctype>

bool isOpenableWebUrl(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t rest;
    if (lower.compare(0, 7, "http://") == 0) rest = 7;
    else if (lower.compare(0, 8, "https://") == 0)
        rest = 8;
    else
        return false;
    if (url.size() <= rest) return false;
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}
