// Draws a posed Skeleton: every visible region attachment becomes two triangles
// in world space, coloured skeleton x slot x attachment x tint (premultiplied), with
// the slot's blend mode. Consecutive parts on the same page and blend go to the
// renderer in one submission; additive parts share the normal parts' blend (with
// a zero alpha), so a one-page skeleton is one submission and the renderer joins
// the skeletons drawn one after another into one draw call.
// Depends on the renderer contract and the skeleton pose; never changes the pose.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

class Skeleton;
class Texture2D;

class SkeletonRenderer {
public:
    // `toWorld` maps skeleton space to world (design points). Needs the skeleton's
    // world transforms to be up to date.
    void draw(Renderer& renderer, const Skeleton& skeleton, const AffineTransform& toWorld, Color4B tint);

    // The blend function for a slot blend mode on premultiplied textures (additive
    // parts are drawn with it and a zero vertex alpha).
    static BlendFunc blendFor(SlotBlend slotBlend);

private:
    void flush(Renderer& renderer);

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    Texture2D* texture_ = nullptr;
    BlendFunc blend_;
};

}  // namespace eng
