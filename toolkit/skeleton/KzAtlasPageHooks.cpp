// Page textures come from the registry or the texture cache, always on the main
// thread. A worker's request is a small job on the scheduler's main-thread queue;
// the job record is shared, so a worker that gave up waiting (the main thread was
// not ticking) leaves a job that releases its texture instead of leaking it.
#include "toolkit/skeleton/KzAtlasPageHooks.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Atlas.h"
#include "toolkit/skeleton/KzSlotTextureRegistry.h"

namespace {

const char* kTag = "KzSkeleton";

struct HookState {
    std::once_flag once;
    std::atomic<bool> installed{false};
    std::thread::id mainThread;
    std::atomic<float> timeoutSeconds{30.0f};
};

HookState& state() {
    static HookState s;
    return s;
}

thread_local bool handOffFailed = false;

// Main thread: registry first, then the texture cache. Retained for the atlas page.
eng::Texture2D* takeTexture(const std::string& path) {
    eng::Texture2D* texture = _getSlotAttachmentTexture(path);
    if (!texture) {
        eng::TextureCache* cache = eng::Director::instance().getTextureCache();
        if (!cache) {
            ENG_LOGW(kTag, "atlas page '%s': no texture cache (director not started)", path.c_str());
            return nullptr;
        }
        texture = cache->addImage(path);
    }
    if (texture) texture->retain();
    return texture;
}

struct HandOff {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    eng::Texture2D* texture = nullptr;
};

eng::Texture2D* takeTextureFromMainThread(const std::string& path) {
    auto job = std::make_shared<HandOff>();
    eng::Director::instance().getScheduler().performInMainThread([job, path] {
        eng::Texture2D* texture = takeTexture(path);
        std::lock_guard<std::mutex> lock(job->mutex);
        if (job->abandoned) {
            if (texture) texture->release();
            return;
        }
        job->texture = texture;
        job->finished = true;
        job->done.notify_all();
    });
    std::unique_lock<std::mutex> lock(job->mutex);
    auto wait = std::chrono::duration<float>(state().timeoutSeconds.load());
    if (!job->done.wait_for(lock, wait, [&] { return job->finished; })) {
        job->abandoned = true;
        handOffFailed = true;
        ENG_LOGW(kTag, "atlas page '%s': the main thread did not supply the texture in time", path.c_str());
        return nullptr;
    }
    return job->texture;
}

}  // namespace

void KzAtlasPageHooks::install() {
    std::call_once(state().once, [] {
        state().mainThread = std::this_thread::get_id();
        eng::Atlas::setPageTextureHooks(&KzAtlasPageHooks::loadPage, &KzAtlasPageHooks::releasePage);
        state().installed = true;
    });
}

bool KzAtlasPageHooks::isInstalled() { return state().installed; }

bool KzAtlasPageHooks::onMainThread() { return state().installed && std::this_thread::get_id() == state().mainThread; }

eng::Texture2D* KzAtlasPageHooks::loadPage(const std::string& pagePath) {
    if (onMainThread()) return takeTexture(pagePath);
    return takeTextureFromMainThread(pagePath);
}

void KzAtlasPageHooks::releasePage(eng::Texture2D* texture) {
    if (!texture) return;
    if (onMainThread()) {
        texture->release();
        return;
    }
    eng::Director::instance().getScheduler().performInMainThread([texture] { texture->release(); });
}

void KzAtlasPageHooks::setHandOffTimeout(float seconds) { state().timeoutSeconds = seconds > 0 ? seconds : 0.001f; }

bool KzAtlasPageHooks::takeHandOffFailure() {
    bool failed = handOffFailed;
    handOffFailed = false;
    return failed;
}
