// SpriteBatchNode: gathers the quads of a sprite subtree in drawing order.
#include "engine/scene/SpriteBatchNode.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawTiming.h"

namespace eng {

// Collects the quads of a sprite subtree into one list and submits them in a single draw. Both
// factories end in initWithTexture, which settles the texture and blend mode; addChild compares a
// new child with that texture, and visit walks the tree while a sink diverts the sprites' quads
// into the list.
SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture) {
    return createWith<SpriteBatchNode>([&](SpriteBatchNode* b) { return b->initWithTexture(texture); });
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file) {
    TextureCache* cache = Director::instance().getTextureCache();
    Texture2D* tex = cache ? cache->addImage(file) : nullptr;
    if (!tex) {
        ENG_LOGW("SpriteBatchNode", "'%s': no such picture", file.c_str());
        return nullptr;
    }
    return createWithTexture(tex);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture) {
    if (!texture) {
        ENG_LOGW("SpriteBatchNode", "null texture");
        return false;
    }
    texture_ = texture;
    // Only a starting value derived from the texture's alpha: setBlendFunc can replace it
    // afterwards.
    blend_ = texture->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::straight();
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        ENG_LOGW("SpriteBatchNode", "addChild: only sprites can be batched");
        return;
    }
    if (sprite->getTexture() != texture_.get()) {
        ENG_LOGW("SpriteBatchNode", "addChild: the sprite uses another texture");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    // The ordinary walk, with the sprites' quads collected instead of drawn.
    quads_.clear();
    Sprite::QuadSink sink{texture_.get(), &quads_};
    // The sink lives on this stack frame, so it must not stay installed after the walk. Putting
    // the previous one back also lets an outer collector carry on where it was.
    Sprite::QuadSink* outer = Sprite::setQuadSink(&sink);
    Node::visit(renderer, parentToWorld, parentOpacity);
    Sprite::setQuadSink(outer);
    if (quads_.empty()) return;
    DrawTiming::run(
        renderer, [&] { renderer.drawQuads(quads_.data(), static_cast<int>(quads_.size()), texture_.get(), blend_); });
}

}  // namespace eng
