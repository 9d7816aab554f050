// Skeleton drawing. The vertex and index buffers are kept between frames so a
// steady scene does not allocate.
#include "engine/skeleton/SkeletonRenderer.h"

#include <limits>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"

namespace eng {

BlendFunc SkeletonRenderer::blendFor(SlotBlend slotBlend) {
    switch (slotBlend) {
        // On premultiplied colour, "over" with a source alpha of zero adds the colour
        // and keeps what is below: the same picture as (one, one), in the same state
        // as the normal parts, so a glow slot does not split a herd of skeletons into
        // one draw call per part. (The target's own alpha is left as it was, where
        // (one, one) would have raised it.)
        case SlotBlend::Additive: return BlendFunc::premultiplied();
        case SlotBlend::Multiply: return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
        case SlotBlend::Screen: return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
        case SlotBlend::Normal: break;
    }
    return BlendFunc::premultiplied();
}

void SkeletonRenderer::draw(Renderer& renderer, const Skeleton& skeleton, const AffineTransform& toWorld,
                            Color4B tint) {
    const Color4F t(tint);
    const Color4F& sc = skeleton.color;
    float world[8];
    for (int index : skeleton.drawOrder()) {
        const Slot& slot = skeleton.slots()[index];
        const RegionAttachment* att = slot.attachment;
        if (!att || !att->page() || !att->page()->texture) continue;
        const Color4F& ac = att->color;
        float a = sc.a * slot.color.a * ac.a * t.a;
        if (a <= 0) continue;
        const bool additive = slot.data->blend == SlotBlend::Additive;
        Texture2D* texture = att->page()->texture;
        BlendFunc blend = blendFor(slot.data->blend);
        if (texture != texture_ || blend != blend_ || vertices_.size() + 4 > std::numeric_limits<uint16_t>::max()) {
            flush(renderer);
            texture_ = texture;
            blend_ = blend;
        }
        // Premultiplied: colour channels carry the alpha.
        Color4B color = Color4F(sc.r * slot.color.r * ac.r * t.r * a, sc.g * slot.color.g * ac.g * t.g * a,
                                sc.b * slot.color.b * ac.b * t.b * a, additive ? 0.0f : a)
                            .toColor4B();
        att->computeWorldVertices(skeleton.bones()[slot.data->bone], world);
        const float* uv = att->uvs();
        const uint16_t base = static_cast<uint16_t>(vertices_.size());
        for (int i = 0; i < 4; ++i) {
            Vec2 p = toWorld.apply(Vec2(world[i * 2], world[i * 2 + 1]));
            vertices_.push_back(Vertex{p.x, p.y, color, uv[i * 2], uv[i * 2 + 1]});
        }
        const uint16_t quad[6] = {0, 1, 2, 2, 3, 0};
        for (uint16_t q : quad) indices_.push_back(static_cast<uint16_t>(base + q));
    }
    flush(renderer);
}

void SkeletonRenderer::flush(Renderer& renderer) {
    // The first flush of a draw may find nothing waiting, in which case no call is made.
    if (!indices_.empty() && texture_) {
        renderer.drawTriangles(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size()), texture_, blend_);
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace eng
