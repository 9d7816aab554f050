// URL opening in a web page: a new tab, through the page's helper (petcare-page.js).
#include <emscripten/emscripten.h>

#include "engine/core/Log.h"
#include "platform/bridge/DesktopUrlOpener.h"

namespace {

EM_JS(void, page_open_tab, (const char* url), {
    if (Module.petcarePage) Module.petcarePage.openTab(UTF8ToString(url));
});

}  // namespace

bool openWebUrl(const std::string& url, const std::string& opener) {
    if (!isOpenableWebUrl(url)) {
        ENG_LOGW("BrowserJavaSide", "open URL: refused '%s' (only http and https links)", url.c_str());
        return false;
    }
    page_open_tab(url.c_str());
    return true;
}
