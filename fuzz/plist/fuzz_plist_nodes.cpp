// libFuzzer target: the property-list node loader on arbitrary bytes. The bytes go
// to a file in memory, which is loaded as a sprite and as a layer node, lazily and
// not; whatever loads is then walked through every lookup, its visible pictures
// are loaded, its first sub-sprite becomes a menu item and it is drawn once. The
// loader must give a node or null (with a log line), never crash, leak or read
// out of bounds. Runs on one headless GL context (EGL_PLATFORM=surfaceless), as the
// loader makes real sprites. The game's node files and picture names are all there,
// but every picture is a tiny stand-in (TinyPictureAssets.h): the loader's work is
// the same, and decoding full-screen pictures for every input is not.
#include <sys/mman.h>
#include <unistd.h>
#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fuzz/plist/TinyPictureAssets.h"
#include "toolkit/plist/KzLayerPList.h"
#include "toolkit/plist/KzSpritePList.h"

namespace {

std::unique_ptr<eng::GLContext> g_context;
int g_input = -1;  // the input file
std::string g_path;
std::string g_assets;
eng::Scene* g_stage = nullptr;  // the running scene, held by the director

class Sink : public eng::Ref {
public:
    Sink() = default;
    void onMenu(eng::Ref*) {}
};

void walk(KzNodePList* node) {
    for (int i = 0; i < node->getSubNodeCount(); ++i) {
        const std::string& key = node->getSubKeyByIndex(i);
        (void)node->getSubNodeIndexByKey(key);
        (void)node->getSubSpriteByKey(key);
        if (eng::Node* n = node->getSubNodeByIndex(i)) (void)node->getSubKeyByNode(n);
    }
    for (int i = -1; i <= node->getRectsCount(); ++i) (void)node->getRectByIndex(i);
    for (int i = 0; i < node->getRectsCount(); ++i) (void)node->getRectByKey(node->getRectKeyByIndex(i));
    node->loadVisibleSpriteTexture(false);
    if (node->getSubNodeCount() > 0) {
        static Sink* sink = new Sink();
        node->convertSpriteToMenuItem(node->getSubKeyByIndex(0), true, true, sink, KZ_MENU(&Sink::onMenu), -1);
        node->setSubNode(node->getSubKeyByIndex(0), nullptr);
    }
    node->addSubNode("extra", nullptr);
}

// One running scene for the whole process; each input's nodes go on it, are drawn
// in one frame and leave with their timers and actions. Pictures stay in the texture
// cache from one input to the next (there are only the game's few hundred names, and
// each is tiny here), so an input pays for loading nodes, not for decoding.
void loadAll(eng::Scene& stage) {
    for (bool lazy : {true, false}) {
        if (KzSpritePList* s = KzSpritePList::create(g_path, lazy)) {
            stage.addChild(s);
            walk(s);
        }
        if (KzLayerPList* l = KzLayerPList::create(g_path, lazy)) {
            stage.addChild(l);
            walk(l);
        }
    }
    eng::Director::instance().mainLoop();
    // The driver lets go of the frame's memory within the input, so libFuzzer does
    // not take the frames in flight for a leak and scan the heap after every input.
    glFinish();
    stage.removeAllChildrenWithCleanup(true);
    eng::AutoreleasePool::current().drain();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogLevel(eng::LogLevel::Error);
    g_context = eng::GLContext::createHeadless(256, 256);
    if (!g_context || !eng::Director::instance().init(eng::Size(256, 256))) {
        std::fprintf(stderr, "fuzz_plist_nodes: no headless GL context (EGL_PLATFORM=surfaceless?)\n");
        std::abort();
    }
    g_assets = fuzzsupport::copyAssetsWithTinyPictures(std::string(PETCARE_SOURCE_DIR) + "/assets");
    if (g_assets.empty()) {
        std::fprintf(stderr, "fuzz_plist_nodes: cannot copy the assets folder to /tmp\n");
        std::abort();
    }
    eng::FileUtils::instance().setSearchPaths({g_assets});
    eng::Clock::instance().useVirtualTime();  // every frame steps by zero: runs repeat exactly
    g_stage = eng::Scene::create();
    eng::Director::instance().runWithScene(g_stage);
    // The input goes to a file in memory: a disk file truncated and rewritten for
    // every input costs the file system a flush each time.
    g_input = memfd_create("fuzz_plist_nodes_input", 0);
    if (g_input < 0) std::abort();
    g_path = "/proc/self/fd/" + std::to_string(g_input);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_assets, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (ftruncate(g_input, 0) != 0 || pwrite(g_input, bytes, size, 0) != static_cast<ssize_t>(size)) return 0;
    loadAll(*g_stage);
    return 0;
}
