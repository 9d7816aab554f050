// LayerColor: one coloured quad over the content size.
#include "engine/scene/LayerColor.h"

#include "engine/scene/Director.h"
#include "engine/scene/QuadMath.h"

namespace eng {

// Fills the layer's content area with a single untextured quad. Colour and opacity live in the
// node's own fields, and updateColors() derives four corner colours from them. That method is
// virtual, so a subclass can supply different corners and reuse draw(), which applies the
// displayed opacity afresh on every call.
LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::instance().getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith<LayerColor>([&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

bool LayerColor::init() {
    Size s = Director::instance().getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
    // Set after Layer::init(), which sizes the layer to the design area and would otherwise
    // override the requested size.
    setContentSize(Size(width, height));
    updateColors();
    return true;
}

void LayerColor::setColor(const Color3B& c) {
    Layer::setColor(c);
    updateColors();
}

void LayerColor::setOpacity(uint8_t o) {
    Layer::setOpacity(o);
    updateColors();
}

void LayerColor::updateColors() {
    // Alpha stays at 255 because opacity_ reaches the quad through displayedOpacity in draw();
    // storing it here too would apply it twice.
    for (auto& c : corners_) c = Color4B(color_, 255);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) {
    if (displayedOpacity == 0 || contentSize_.isEmpty()) return;
    Color4B shown[4];
    for (int i = 0; i < 4; ++i) shown[i] = vertexColor(corners_[i], displayedOpacity);
    Quad q = colorQuad(toWorld, Rect(0, 0, contentSize_.width, contentSize_.height), shown);
    renderer.drawQuads(&q, 1, nullptr, blend_, ShaderProgram::Color);
}

}  // namespace eng
