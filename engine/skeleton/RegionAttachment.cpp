// Corner geometry of a region attachment. The drawn rectangle is the original
// (untrimmed) picture scaled to width x height; a trimmed region covers only its
// part of it, so trimming never moves the picture.
#include "engine/skeleton/RegionAttachment.h"

#include <cmath>

#include "engine/core/Geometry.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Bone.h"

namespace eng {

// Builds a textured quad from an atlas region and a local placement, in stages that must run in
// order. setRegion keeps the region pointer and lays out the texture corners, updateOffsets bakes
// trimming and placement into offsets_, and computeWorldVertices only multiplies those offsets by
// a bone's matrix. A changed size, scale, rotation or position therefore shows only after another
// updateOffsets, which also reads the region again, so the region must still be alive then.
void RegionAttachment::setRegion(const AtlasRegion* region, const AtlasPage* page) {
    region_ = region;
    page_ = page;
    if (!region) return;
    const AtlasRegion& r = *region;
    if (r.rotated) {
        // Stored turned clockwise: the upright bottom-left sits at the footprint's top-left.
        uvs_[BL * 2] = r.u;
        uvs_[BL * 2 + 1] = r.v;
        uvs_[BR * 2] = r.u;
        uvs_[BR * 2 + 1] = r.v2;
        uvs_[TR * 2] = r.u2;
        uvs_[TR * 2 + 1] = r.v2;
        uvs_[TL * 2] = r.u2;
        uvs_[TL * 2 + 1] = r.v;
    } else {
        uvs_[BL * 2] = r.u;
        uvs_[BL * 2 + 1] = r.v2;
        uvs_[BR * 2] = r.u2;
        uvs_[BR * 2 + 1] = r.v2;
        uvs_[TR * 2] = r.u2;
        uvs_[TR * 2 + 1] = r.v;
        uvs_[TL * 2] = r.u;
        uvs_[TL * 2 + 1] = r.v;
    }
}

void RegionAttachment::updateOffsets() {
    float origW = width, origH = height, storedW = width, storedH = height, offX = 0, offY = 0;
    if (region_ && region_->originalWidth > 0 && region_->originalHeight > 0) {
        origW = static_cast<float>(region_->originalWidth);
        origH = static_cast<float>(region_->originalHeight);
        storedW = static_cast<float>(region_->width);
        storedH = static_cast<float>(region_->height);
        offX = region_->offsetX;
        offY = region_->offsetY;
    }
    // Atlas pixels to drawn units. With originalWidth 100, width 50 and scaleX 2, kx is 1; offsetX
    // 10 and a stored width of 60 then give left -40 and right 20 inside a full box of -50 to 50.
    float kx = origW > 0 ? width / origW * scaleX : 0;
    float ky = origH > 0 ? height / origH * scaleY : 0;
    float left = -width * 0.5f * scaleX + offX * kx;
    float bottom = -height * 0.5f * scaleY + offY * ky;
    float right = left + storedW * kx;
    float top = bottom + storedH * ky;
    float rad = degreesToRadians(rotation);
    float cs = std::cos(rad), sn = std::sin(rad);
    const float corners[8] = {left, bottom, right, bottom, right, top, left, top};
    for (int i = 0; i < 4; ++i) {
        float px = corners[i * 2], py = corners[i * 2 + 1];
        // Scale is already in the corners, so the turn comes next and x, y last, which keeps the
        // position itself unscaled and unturned.
        offsets_[i * 2] = px * cs - py * sn + x;
        offsets_[i * 2 + 1] = px * sn + py * cs + y;
    }
}

void RegionAttachment::computeWorldVertices(const Bone& bone, float* out) const {
    for (int i = 0; i < 4; ++i) {
        float px = offsets_[i * 2], py = offsets_[i * 2 + 1];
        out[i * 2] = bone.a * px + bone.b * py + bone.worldX;
        out[i * 2 + 1] = bone.c * px + bone.d * py + bone.worldY;
    }
}

}  // namespace eng
