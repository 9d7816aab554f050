// KzSkeletonDataCache: the process-wide map from skeleton JSON file name to the
// shared KzSkeletonData loaded from it, each entry holding one reference. One mutex
// guards every access to the map; the files are read outside it. Filled from the
// main thread and from the preloader's worker, read on the main thread.
// Depends on KzSkeletonData. Never destroyed (it lives for the process, like the
// preloader), never reads files while holding its lock, never autoreleases.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "toolkit/skeleton/KzSkeletonData.h"

class KzSkeletonDataCache {
public:
    using AsyncCallback =
        std::function<void(const std::string& jsonFile, const std::string& atlasFile, void* userData)>;

    // The single cache; the first call may come from any thread.
    static KzSkeletonDataCache* getInstance();

    // The stored data, or null.
    KzSkeletonData* getSkeletonData(const std::string& jsonFile);
    // The stored data; otherwise reads the files (atlas, then skeleton at scale 1)
    // and stores the result. When another thread stored the same file meanwhile,
    // that entry is kept and returned and the new data is disposed. Null, with a
    // log line, when the files cannot be read (nothing is stored).
    KzSkeletonData* addSkeletonData(const std::string& jsonFile, const std::string& atlasFile);
    // Stores data the caller loaded. False when the file is already stored or the
    // data is null; the caller's pointers are then left untouched.
    bool addSkeletonData(const std::string& jsonFile, std::unique_ptr<eng::SkeletonData>& data,
                         std::unique_ptr<eng::Atlas>& atlas);
    // Loads on the preloader's worker; `callback` runs on the main thread when the
    // data is stored (main thread only; provided by the preload module).
    void addSkeletonDataAsync(const std::string& jsonFile, const std::string& atlasFile, void* userData,
                              AsyncCallback callback);
    // Releases and removes every entry that nobody but the cache references.
    void removeUnusedSkeletonData();

    size_t size();

private:
    KzSkeletonDataCache() = default;
    ~KzSkeletonDataCache();

    std::mutex mutex_;
    std::map<std::string, KzSkeletonData*> entries_;
};
