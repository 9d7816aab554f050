// A layer filled with one colour (with its own opacity); the base of the gradient
// layer, which only chooses different corner colours. Depends on Layer and the
// renderer; draws untextured quads only.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    static LayerColor* create();  // transparent black, full design size
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    void setColor(const Color3B& c) override;
    void setOpacity(uint8_t o) override;
    void changeWidth(float w) { setContentSize(Size(w, contentSize_.height)); }
    void changeHeight(float h) { setContentSize(Size(contentSize_.width, h)); }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) override;

protected:
    ENG_CREATABLE
    LayerColor() = default;
    // Corner colours (bl, br, tl, tr) before the displayed opacity is applied.
    virtual void updateColors();
    Color4B corners_[4];

private:
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace eng
