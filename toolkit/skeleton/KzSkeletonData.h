// KzSkeletonData: one loaded skeleton, the runtime's skeleton data together with
// the atlas it was read with, as a reference-counted engine object so that the
// shared cache and every node drawn from it can hold it. Destroying it disposes
// both (the atlas releases its page textures through the page hooks).
// Depends on the skeletal runtime. Never autoreleases itself: it may be made on the
// preloader's worker thread, where the autorelease pool must not be touched.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

class KzSkeletonData : public eng::Ref {
public:
    // A new wrapper holding one reference for the caller (not autoreleased); null
    // when `data` is null.
    static KzSkeletonData* wrap(std::unique_ptr<eng::SkeletonData> data, std::unique_ptr<eng::Atlas> atlas);
    // Reads the atlas, then the skeleton with it at `scale`; null, with a log line,
    // when either cannot be read. Same ownership as wrap().
    static KzSkeletonData* load(const std::string& jsonFile, const std::string& atlasFile, float scale = 1.0f);

    eng::SkeletonData* getSkeletonData() const { return data_.get(); }
    eng::Atlas* getAtlas() const { return atlas_.get(); }

private:
    KzSkeletonData() = default;
    ~KzSkeletonData() override;

    // The data refers into the atlas, so it goes first.
    std::unique_ptr<eng::Atlas> atlas_;
    std::unique_ptr<eng::SkeletonData> data_;
};

// Reads an atlas and a skeleton file into the two runtime objects (the pair both
// set, or both null with a log line). Shared by the cache and the nodes that own
// their data.
struct KzLoadedSkeleton {
    std::unique_ptr<eng::Atlas> atlas;
    std::unique_ptr<eng::SkeletonData> data;
};
KzLoadedSkeleton kzLoadSkeletonFiles(const std::string& jsonFile, const std::string& atlasFile, float scale);
