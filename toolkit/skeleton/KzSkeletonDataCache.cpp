// The cache's lock is held only for map work: reading and parsing a pet takes many
// milliseconds, and the main thread's getSkeletonData must not wait for that.
#include "toolkit/skeleton/KzSkeletonDataCache.h"

#include "engine/core/Log.h"

KzSkeletonDataCache* KzSkeletonDataCache::getInstance() {
    // A function-local static is initialised exactly once even when two threads
    // arrive together; the object is never destroyed, so no thread can see it go.
    static KzSkeletonDataCache* instance = new KzSkeletonDataCache();
    return instance;
}

KzSkeletonDataCache::~KzSkeletonDataCache() { removeUnusedSkeletonData(); }

KzSkeletonData* KzSkeletonDataCache::getSkeletonData(const std::string& jsonFile) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(jsonFile);
    return it == entries_.end() ? nullptr : it->second;
}

KzSkeletonData* KzSkeletonDataCache::addSkeletonData(const std::string& jsonFile, const std::string& atlasFile) {
    if (KzSkeletonData* stored = getSkeletonData(jsonFile)) return stored;
    KzSkeletonData* loaded = KzSkeletonData::load(jsonFile, atlasFile, 1.0f);
    if (!loaded) {
        ENG_LOGW("KzSkeleton", "skeleton cache: nothing stored for '%s'", jsonFile.c_str());
        return nullptr;
    }
    KzSkeletonData* result = loaded;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto inserted = entries_.emplace(jsonFile, loaded);
        if (!inserted.second) result = inserted.first->second;
    }
    // Lost the race: dispose our copy outside the lock (its atlas posts its texture
    // releases to the main thread when this is a worker).
    if (result != loaded) loaded->release();
    return result;
}

bool KzSkeletonDataCache::addSkeletonData(const std::string& jsonFile, std::unique_ptr<eng::SkeletonData>& data,
                                          std::unique_ptr<eng::Atlas>& atlas) {
    if (!data) {
        ENG_LOGW("KzSkeleton", "skeleton cache: no data given for '%s'", jsonFile.c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (entries_.count(jsonFile)) return false;
    entries_.emplace(jsonFile, KzSkeletonData::wrap(std::move(data), std::move(atlas)));
    return true;
}

void KzSkeletonDataCache::removeUnusedSkeletonData() {
    std::map<std::string, KzSkeletonData*> unused;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second->referenceCount() == 1) {
                unused.insert(*it);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& entry : unused) entry.second->release();
}

size_t KzSkeletonDataCache::size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}
