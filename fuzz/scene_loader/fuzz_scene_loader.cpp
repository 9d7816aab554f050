// libFuzzer target: any bytes as a scene file, built into a KzLayerJson on a
// headless GL context (made once), its timelines played and stepped, then freed.
// The input goes to a file in memory: a disk file written atomically for every
// input costs two flushes to the disk each time, many times the load itself.
// The scene tests' data folder is on the search path, so inputs that name its
// pictures, sheets, fonts and skeletons reach the real loaders. The registry must
// stay consistent: every index names a key whose first index is not after it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "engine/actions/ActionManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/skeleton/KzAtlasPageHooks.h"

namespace {

bool ready() {
    static std::unique_ptr<eng::GLContext> ctx = [] {
        eng::setLogLevel(eng::LogLevel::Error);
        auto c = eng::GLContext::createHeadless(64, 64);
        if (!c || !c->makeCurrent()) return std::unique_ptr<eng::GLContext>();
        eng::Clock::instance().useVirtualTime();
        if (!eng::Director::instance().init(eng::Size(768, 1363))) return std::unique_ptr<eng::GLContext>();
        eng::FileUtils::instance().addSearchPath(std::string(PETCARE_SOURCE_DIR) + "/tests/toolkit/scene/data");
        KzAtlasPageHooks::install();
        return c;
    }();
    return ctx != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!ready()) std::abort();
    static const int input = memfd_create("fuzz_scene_loader_input", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(input);
    if (input < 0) std::abort();
    if (ftruncate(input, 0) != 0 || pwrite(input, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    KzLayerJson* layer = KzLayerJson::create(path);
    if (!layer) std::abort();  // a bad file still gives an empty layer
    for (int i = 0; i < layer->getSubNodeCount(); ++i)
        if (layer->getSubNodeIndexByKey(layer->getSubKeyByIndex(i)) > i) std::abort();
    layer->playAllAnimation(false);
    for (int step = 0; step < 4; ++step) eng::Node::actionManager().update(0.25f);
    layer->stopAllAnimation();
    eng::AutoreleasePool::current().drain();
    eng::Node::actionManager().update(0.0f);
    return 0;
}
