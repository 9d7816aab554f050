// The browser runner. The page passes its options as arguments (petcare-page.js):
// --virtual-clock for tests. Also exports what the page's tests call between frames.
#include <emscripten/emscripten.h>

#include <cstring>

#include "host/common/Runtime.h"
#include "host/web/WebLoop.h"

extern "C" {

// Writes the frame just drawn as a PNG into the in-memory file system; 1 on success.
EMSCRIPTEN_KEEPALIVE int petcare_web_screenshot(const char* path) {
    eng::host::Runtime* runtime = eng::host::webRuntime();
    return runtime && path && runtime->saveScreenshot(path) ? 1 : 0;
}

// The number of the page on screen (0: none yet, e.g. the splash).
EMSCRIPTEN_KEEPALIVE int petcare_web_page() { return eng::host::webPageNumber(); }

}  // extern "C"

int main(int argc, char** argv) {
    eng::host::WebOptions options;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--virtual-clock") == 0) options.virtualClock = true;
    return eng::host::runWeb(options);
}
