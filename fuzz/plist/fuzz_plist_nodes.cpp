// libFuzzer target: the property-list node loader on arbitrary bytes. The bytes go
// to a temporary file, which is loaded as a sprite and as a layer node, lazily and
// not; whatever loads is then walked through every lookup, its visible pictures
// are loaded, its first sub-sprite becomes a menu item and it is drawn once. The
// loader must give a node or null (with a log line), never crash, leak or read
// out of bounds. Runs on a headless GL context (EGL_PLATFORM=surfaceless), as the
// loader makes real sprites.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "toolkit/plist/KzLayerPList.h"
#include "toolkit/plist/KzSpritePList.h"

namespace {

std::unique_ptr<eng::GLContext> g_context;
std::string g_path;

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

void loadAll() {
    eng::Scene* scene = eng::Scene::create();
    for (bool lazy : {true, false}) {
        if (KzSpritePList* s = KzSpritePList::create(g_path, lazy)) {
            scene->addChild(s);
            walk(s);
        }
        if (KzLayerPList* l = KzLayerPList::create(g_path, lazy)) {
            scene->addChild(l);
            walk(l);
        }
    }
    eng::Director::instance().runWithScene(scene);
    eng::Director::instance().mainLoop();
    eng::Director::instance().reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogLevel(eng::LogLevel::Error);
    g_context = eng::GLContext::createHeadless(256, 256);
    if (!g_context || !eng::Director::instance().init(eng::Size(256, 256))) {
        std::fprintf(stderr, "fuzz_plist_nodes: no headless GL context (EGL_PLATFORM=surfaceless?)\n");
        std::abort();
    }
    eng::FileUtils::instance().setSearchPaths({std::string(PETCARE_SOURCE_DIR) + "/assets/"});
    char name[] = "/tmp/fuzz_plist_nodes_XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    g_path = name;
    std::atexit([] { std::remove(g_path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FILE* f = std::fopen(g_path.c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(bytes, 1, size, f);
    std::fclose(f);
    loadAll();
    return 0;
}
