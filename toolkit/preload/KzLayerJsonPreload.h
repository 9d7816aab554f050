// KzLayerJsonPreload: warms the texture cache and the skeleton data cache before a
// scene or a skeleton is built, without blocking the main thread. A process-wide
// object with one worker thread: requests go into a request queue (request lock,
// a condition variable wakes the worker), the worker reads the files and posts what
// each request needs to a result queue (result lock); the main thread polls that
// queue every frame while requests are pending, has the texture cache load the
// pictures in the background, sends requests with skeletons back to the worker to
// load their data, and calls each request's callback on the main thread, one
// request at a time in posting order.
// Depends on the scan functions, KzSkeletonDataCache, the director's scheduler and
// texture cache. The worker never creates GL objects or touches the texture cache;
// no lock is held while files are read or callbacks run. Never stopped.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "engine/core/Ref.h"
#include "toolkit/preload/PreloadInfo.h"

class KzLayerJsonPreload : public eng::Ref {
public:
    // The single instance, made with its worker on first use; main thread.
    static KzLayerJsonPreload* getInstance();

    // Posts a scene request.
    void asyncPreload(const std::string& jsonFile, void* userData, KzPreloadCallback callback);
    // Posts a skeleton request.
    void asyncPreloadSpine(const std::string& jsonFile, const std::string& atlasFile, void* userData,
                           KzPreloadCallback callback);
    // Posts a made request and takes ownership of it; null is ignored with a log line.
    void asyncPreload(PreloadInfo* info);

    // Requests posted and not yet taken from the result queue (main thread).
    int getPendingCount() const { return pendingCount_; }
    // Whether a request's pictures are loading now (main thread).
    bool isBusy() const { return busy_; }

private:
    KzLayerJsonPreload();
    ~KzLayerJsonPreload() override = default;

    void parseJsonThreadRun();
    // One request through the worker: the second stage loads skeleton data, a new
    // request is scanned. Returns the record for the result queue.
    PreloadJsonResourceInfo* handleOnWorker(PreloadInfo* request);
    void ensurePolling();
    void onCheckPreloadTimer(float dt);
    void onAsyncLoadImageCallback();
    void onAsyncLoadImageAllCompleted(float dt);
    void doCallback(PreloadJsonResourceInfo* resource);

    std::mutex requestLock_;
    std::condition_variable wakeUp_;
    std::deque<PreloadInfo*> requests_;
    std::mutex resultLock_;
    std::deque<PreloadJsonResourceInfo*> results_;

    // Main thread only.
    int pendingCount_ = 0;
    bool busy_ = false;
    size_t loadedImageCount_ = 0;
    PreloadJsonResourceInfo* currentResource_ = nullptr;
};
