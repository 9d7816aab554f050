// The registry is a plain map under a mutex: registration happens on the main
// thread, but the lookup is also reached from the atlas page hook, which must be
// safe to enter from any thread.
#include "toolkit/skeleton/KzSlotTextureRegistry.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, eng::Texture2D*> textures;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void _addSlotAttachmentTexture(const std::string& name, eng::Texture2D* texture) {
    if (name.empty() || !texture) {
        ENG_LOGW("KzSkeleton", "slot texture registry: refused entry '%s' (%s)", name.c_str(),
                 texture ? "empty name" : "no texture");
        return;
    }
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().textures.emplace(name, texture);
}

eng::Texture2D* _getSlotAttachmentTexture(const std::string& name) {
    std::lock_guard<std::mutex> lock(registry().mutex);
    auto it = registry().textures.find(name);
    return it == registry().textures.end() ? nullptr : it->second;
}

void _removeSlotAttachmentTexture(const std::string& name) {
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().textures.erase(name);
}

void _clearSlotAttachmentTexture() {
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().textures.clear();
}
