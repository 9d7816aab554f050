// A parent for many sprites of one texture that submits all their quads to the
// renderer at once (one draw call whatever the count). Children must be sprites of
// that texture; anything else is refused with a log line. Depends on Sprite.
#pragma once

#include <vector>

#include "engine/scene/Sprite.h"

namespace eng {

class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* createWithTexture(Texture2D* texture);
    static SpriteBatchNode* create(const std::string& file);  // through the texture cache
    bool initWithTexture(Texture2D* texture);

    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;

protected:
    ENG_CREATABLE
    SpriteBatchNode() = default;

private:
    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::premultiplied();
    std::vector<Quad> quads_;  // reused from frame to frame
};

}  // namespace eng
