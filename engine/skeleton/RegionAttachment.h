// A picture attached to a slot: one atlas region drawn as a quad placed, turned and
// scaled in its bone's space. Computes its four corners (in bone space once, in
// world space per frame) and their texture coordinates, rotated regions included.
// Depends on the atlas and bone types; never draws and never owns its region.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Color.h"

namespace eng {

class Bone;
struct AtlasRegion;
struct AtlasPage;

class RegionAttachment {
public:
    // Corner order everywhere: bottom-left, bottom-right, top-right, top-left.
    enum Corner { BL = 0, BR = 1, TR = 2, TL = 3 };

    explicit RegionAttachment(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    std::string path;  // region name in the atlas
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color;

    // Takes the region's UVs and trimming; call updateOffsets() afterwards.
    void setRegion(const AtlasRegion* region, const AtlasPage* page);
    const AtlasRegion* region() const { return region_; }
    const AtlasPage* page() const { return page_; }

    // Recomputes the bone-space corners from position, size, scale and trimming.
    void updateOffsets();
    const float* offsets() const { return offsets_; }  // x, y per corner
    const float* uvs() const { return uvs_; }          // u, v per corner

    // Writes x, y per corner in skeleton space (8 floats).
    void computeWorldVertices(const Bone& bone, float* out) const;

private:
    std::string name_;
    const AtlasRegion* region_ = nullptr;
    const AtlasPage* page_ = nullptr;
    float offsets_[8] = {};
    float uvs_[8] = {};
};

}  // namespace eng
