// The preloader's two threads. The main-thread half runs from scheduler callbacks
// on the director's scheduler: a per-frame poll while requests are pending and a
// one-shot step on the frame after a request's last picture arrived.
#include "toolkit/preload/KzLayerJsonPreload.h"

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/PictureSheets.h"
#include "toolkit/preload/KzPreloadScan.h"
#include "toolkit/skeleton/KzAtlasPageHooks.h"
#include "toolkit/skeleton/KzSkeletonDataCache.h"

namespace {
// Passes each request back and forth between the main thread and one worker. The worker scans a
// posted request into a record, and the main thread hands the record's pictures to the texture
// cache. A record that names skeletons visits the worker a second time to load their data, and the
// callback comes last. The two queues are shared under their own locks, while the counters and the
// current record belong to the main thread.
const char* kTag = "KzLayerJsonPreload";
const char* kPollKey = "onCheckPreloadTimer";
const char* kAllLoadedKey = "onAsyncLoadImageAllCompleted";

eng::Scheduler& scheduler() { return eng::Director::instance().getScheduler(); }
}  // namespace

KzLayerJsonPreload* KzLayerJsonPreload::getInstance() {
    // Lives until the process ends, with its worker.
    static KzLayerJsonPreload* instance = [] {
        // The worker's atlases must get their page textures from the main thread.
        KzAtlasPageHooks::install();
        // The constructor starts the worker, so the hooks have to be installed before this line
        // runs.
        return new KzLayerJsonPreload();
    }();
    return instance;
}

// The members are initialised before the body runs, so the thread finds its queues ready. It is
// detached and keeps using this object, which therefore must not be deleted.
KzLayerJsonPreload::KzLayerJsonPreload() { std::thread(&KzLayerJsonPreload::parseJsonThreadRun, this).detach(); }

// ---- posting (main thread) ---------------------------------------------------------------------

void KzLayerJsonPreload::asyncPreload(const std::string& jsonFile, void* userData, KzPreloadCallback callback) {
    auto* info = new PreloadInfo();
    info->jsonFile = jsonFile;
    info->userData = userData;
    info->callback = std::move(callback);
    asyncPreload(info);
}

void KzLayerJsonPreload::asyncPreloadSpine(const std::string& jsonFile, const std::string& atlasFile, void* userData,
                                           KzPreloadCallback callback) {
    auto* info = new PreloadInfo();
    info->jsonFile = jsonFile;
    info->atlasFile = atlasFile;
    info->userData = userData;
    info->callback = std::move(callback);
    asyncPreload(info);
}

void KzLayerJsonPreload::asyncPreload(PreloadInfo* info) {
    if (!info) {
        ENG_LOGW(kTag, "asyncPreload: no request");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(requestLock_);
        requests_.push_back(info);
    }
    // The request is queued before the signal, and the worker tests the queue under the lock, so a
    // signal sent while it is busy is not lost.
    wakeUp_.notify_one();
    ++pendingCount_;
    ensurePolling();
}

void KzLayerJsonPreload::ensurePolling() {
    // Also re-arms the poll when the director's scheduler was replaced meanwhile.
    if (pendingCount_ > 0 && !scheduler().isScheduled(kPollKey, this))
        scheduler().schedule([this](float dt) { onCheckPreloadTimer(dt); }, this, kPollKey, 0);
}

// ---- the worker --------------------------------------------------------------------------------

void KzLayerJsonPreload::parseJsonThreadRun() {
    for (;;) {
        PreloadInfo* request = nullptr;
        {
            std::unique_lock<std::mutex> lock(requestLock_);
            wakeUp_.wait(lock, [this] { return !requests_.empty(); });
            request = requests_.front();
            requests_.pop_front();
        }
        PreloadJsonResourceInfo* result = handleOnWorker(request);
        std::lock_guard<std::mutex> lock(resultLock_);
        results_.push_back(result);
    }
}

PreloadJsonResourceInfo* KzLayerJsonPreload::handleOnWorker(PreloadInfo* request) {
    // A set resourceInfo marks the second stage: only the small stage request is deleted, and the
    // record goes back still holding its original request and callback.
    if (PreloadJsonResourceInfo* resource = request->resourceInfo) {
        for (const auto& skeleton : resource->skeletons)
            KzSkeletonDataCache::getInstance()->addSkeletonData(skeleton.first, skeleton.second);
        resource->skeletonsLoaded = true;
        delete request;
        return resource;
    }
    auto* resource = new PreloadJsonResourceInfo(std::unique_ptr<PreloadInfo>(request));
    // The atlas name alone selects the scan, so a skeleton request posted with an empty one is
    // read as a scene.
    if (!request->atlasFile.empty()) kzpreload::parseSpineJson(request->jsonFile, request->atlasFile, *resource);
    else
        kzpreload::parseJson(request->jsonFile, *resource);
    return resource;
}

// ---- polling and pictures (main thread) ----------------------------------------------------------

void KzLayerJsonPreload::onCheckPreloadTimer(float /*dt*/) {
    // While pictures load, finished results wait in the queue, because the counter and the current
    // record serve one request at a time.
    if (busy_) return;
    PreloadJsonResourceInfo* result = nullptr;
    {
        std::lock_guard<std::mutex> lock(resultLock_);
        if (results_.empty()) return;
        result = results_.front();
        results_.pop_front();
    }
    if (result->skeletonsLoaded) {
        doCallback(result);
    } else {
        busy_ = true;
        loadedImageCount_ = 0;
        currentResource_ = result;
        eng::TextureCache* cache = eng::Director::instance().getTextureCache();
        if (result->images.empty() || !cache) {
            if (!cache && !result->images.empty())
                ENG_LOGW(kTag, "no texture cache: pictures of '%s' not preloaded",
                         result->preloadInfo->jsonFile.c_str());
            // Makes the single direct call below enough to finish: with 3 pictures and no cache
            // the count goes from 3 to 4, which passes the test 4 >= 3.
            loadedImageCount_ = result->images.size();
            onAsyncLoadImageCallback();
        } else {
            // A picture that fails to load is delivered as null and still counts, so
            // one missing file cannot hold up every later request.
            // A picture packed into a sheet is drawn from the sheet, so the sheet is what is warmed.
            eng::PictureSheets& sheets = eng::PictureSheets::instance();
            // The count goes by pictures, not by sheets: two pictures packed in one sheet request
            // it twice and count as two.
            for (const std::string& image : result->images) {
                const std::string sheet = sheets.sheetPictureOf(image);
                cache->addImageAsync(sheet.empty() ? image : sheet,
                                     [this](eng::Texture2D*) { onAsyncLoadImageCallback(); });
            }
        }
    }
    // Counted down after doCallback, so a request posted from inside the callback first raises 1
    // to 2 and the poll stays scheduled.
    if (--pendingCount_ == 0) scheduler().unschedule(kPollKey, this);
}

void KzLayerJsonPreload::onAsyncLoadImageCallback() {
    if (!busy_ || !currentResource_) return;
    if (!currentResource_->images.empty()) ++loadedImageCount_;
    if (loadedImageCount_ >= currentResource_->images.size())
        scheduler().scheduleOnce([this](float dt) { onAsyncLoadImageAllCompleted(dt); }, this, kAllLoadedKey, 0);
}

void KzLayerJsonPreload::onAsyncLoadImageAllCompleted(float /*dt*/) {
    PreloadJsonResourceInfo* resource = currentResource_;
    busy_ = false;
    currentResource_ = nullptr;
    if (!resource) return;
    if (!resource->skeletons.empty()) {
        // The stage joins the back of the request queue, so requests already waiting there are
        // handled before it. asyncPreload counts it as pending and restarts the poll if that had
        // stopped.
        auto* stage = new PreloadInfo();
        stage->resourceInfo = resource;
        asyncPreload(stage);
    } else {
        doCallback(resource);
    }
}

// Also reached for a file that could not be read, since the worker returns a record either way, so
// a callback does not prove that anything was loaded.
void KzLayerJsonPreload::doCallback(PreloadJsonResourceInfo* resource) {
    if (resource->preloadInfo && resource->preloadInfo->callback) {
        const std::string file = resource->preloadInfo->jsonFile;
        resource->preloadInfo->callback(file, resource->preloadInfo->userData);
    }
    delete resource;
}
