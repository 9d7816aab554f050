// The toolkit's atlas-page texture hooks for the skeletal runtime. The load hook
// takes a page's texture from the slot-texture registry when the page name is
// registered, otherwise from the director's texture cache (which loads the file on
// first use); it retains the texture, and the release hook releases it.
// GL objects may only be made on the main (GL) thread, and texture reference counts
// are only touched there. A page loaded on another thread (the preloader's worker)
// is therefore handed to the main thread, whose next scheduler pass takes the
// texture from the cache, and the worker waits for it; a release on another thread
// is posted to the main thread. Depends on the atlas, the director, its scheduler
// and texture cache. Never creates a GL object off the main thread.
#pragma once

#include <string>

namespace eng {
class Texture2D;
}

class KzAtlasPageHooks {
public:
    // Installs the hooks into the runtime and records the calling thread as the
    // main thread. Call from the main thread; later calls do nothing.
    static void install();
    static bool isInstalled();
    // True on the recorded main thread (false before install()).
    static bool onMainThread();

    // The hook bodies, public for the tests. loadPage answers a retained texture or
    // null (with a log line); releasePage accepts null.
    static eng::Texture2D* loadPage(const std::string& pagePath);
    static void releasePage(eng::Texture2D* texture);

    // How long a worker waits for the main thread to supply a page (seconds).
    static void setHandOffTimeout(float seconds);
    // Whether a page on this thread went without its texture because the main
    // thread did not answer in time since the last call; clears the mark. A loader
    // then drops what it read rather than keep an atlas that draws nothing.
    static bool takeHandOffFailure();
};
