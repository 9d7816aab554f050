// The browser runner. The page passes its options as arguments (petcare-page.js):
// --virtual-clock for tests. Also exports what the page's tests call between frames
// (a screenshot, the page on screen, where a named node is).
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstring>

#include "host/common/Runtime.h"
#include "host/common/TouchInput.h"
#include "host/headless/NodeFinder.h"
#include "host/web/WebLoop.h"

extern "C" {

// Writes the frame just drawn as a PNG into the in-memory file system; 1 on success.
EMSCRIPTEN_KEEPALIVE int petcare_web_screenshot(const char* path) {
    eng::host::Runtime* runtime = eng::host::webRuntime();
    return runtime && path && runtime->saveScreenshot(path) ? 1 : 0;
}

// Where a node a tour names (a scene key, "menu:camera", "photo:album", as the
// headless runner's tap-node takes them) is on the canvas, in pixels from the top
// left, into xy[0], xy[1]; 0 when it is not usable now (the reason is logged).
EMSCRIPTEN_KEEPALIVE int petcare_web_find(const char* key, float* xy) {
    if (!key || !xy) return 0;
    eng::host::NodeLookup found = eng::host::findNodeOnPage(key);
    if (!found.node) {
        std::fprintf(stderr, "W/Web: %s\n", found.error.c_str());
        return 0;
    }
    eng::Vec2 px = eng::host::TouchInput::toPixels(found.centre);
    xy[0] = px.x;
    xy[1] = px.y;
    return 1;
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
