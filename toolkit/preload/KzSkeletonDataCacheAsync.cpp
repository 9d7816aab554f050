// KzSkeletonDataCache::addSkeletonDataAsync lives with the preloader it is built on,
// so the cache module does not depend on the preloader (which depends on the cache).
// Whoever calls it links toolkit_preload.
#include "toolkit/preload/KzLayerJsonPreload.h"
#include "toolkit/skeleton/KzSkeletonDataCache.h"

void KzSkeletonDataCache::addSkeletonDataAsync(const std::string& jsonFile, const std::string& atlasFile,
                                               void* userData, AsyncCallback callback) {
    KzPreloadCallback done;
    if (callback)
        done = [callback = std::move(callback), atlasFile](const std::string& file, void* data) {
            callback(file, atlasFile, data);
        };
    KzLayerJsonPreload::getInstance()->asyncPreloadSpine(jsonFile, atlasFile, userData, std::move(done));
}
