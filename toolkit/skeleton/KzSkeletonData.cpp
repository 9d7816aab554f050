// Loading and disposal of one skeleton. The page hooks are installed before any
// atlas is read so page textures never come from the runtime's own loader (which
// would make GL objects on whichever thread reads the files). The first load of the
// process must therefore happen on the main thread, or KzAtlasPageHooks::install()
// be called there before (the preloader and the skeleton node both do).
#include "toolkit/skeleton/KzSkeletonData.h"

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonJson.h"
#include "toolkit/skeleton/KzAtlasPageHooks.h"

KzSkeletonData* KzSkeletonData::wrap(std::unique_ptr<eng::SkeletonData> data, std::unique_ptr<eng::Atlas> atlas) {
    if (!data) {
        ENG_LOGW("KzSkeleton", "KzSkeletonData: no skeleton data to wrap");
        return nullptr;
    }
    auto* wrapper = new KzSkeletonData();
    wrapper->atlas_ = std::move(atlas);
    wrapper->data_ = std::move(data);
    return wrapper;
}

KzSkeletonData* KzSkeletonData::load(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    KzLoadedSkeleton loaded = kzLoadSkeletonFiles(jsonFile, atlasFile, scale);
    if (!loaded.data) return nullptr;
    return wrap(std::move(loaded.data), std::move(loaded.atlas));
}

KzSkeletonData::~KzSkeletonData() {
    data_.reset();
    atlas_.reset();
}

KzLoadedSkeleton kzLoadSkeletonFiles(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    KzLoadedSkeleton out;
    // The toolkit's entry points on the main thread install the hooks first; this
    // covers a first load made directly on the main thread.
    KzAtlasPageHooks::install();
    KzAtlasPageHooks::takeHandOffFailure();
    out.atlas = eng::Atlas::createFromFile(atlasFile);
    if (out.atlas && KzAtlasPageHooks::takeHandOffFailure()) {
        // Stored in the cache, an atlas without its pages would draw nothing for
        // the rest of the run; a later load on the main thread can still succeed.
        ENG_LOGW("KzSkeleton", "skeleton '%s' not loaded: its atlas pages could not be had from the main thread",
                 jsonFile.c_str());
        out.atlas.reset();
        return out;
    }
    if (!out.atlas) {
        ENG_LOGW("KzSkeleton", "skeleton '%s' not loaded: atlas '%s' missing or broken", jsonFile.c_str(),
                 atlasFile.c_str());
        return out;
    }
    out.data = eng::SkeletonJson(out.atlas.get(), scale).readFile(jsonFile);
    if (!out.data) {
        ENG_LOGW("KzSkeleton", "skeleton file '%s' missing or broken", jsonFile.c_str());
        out.atlas.reset();
    }
    return out;
}
