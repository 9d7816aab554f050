// The fade through a colour: the outgoing scene fades to the colour in the first
// half, the incoming one fades in from it in the second half.
// Depends on TransitionScene and LayerColor (the veil drawn on top).
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/TransitionScene.h"

namespace eng {

class LayerColor;

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());
    using TransitionScene::init;  // the plain scene init stays callable beside this one
    bool init(float duration, Scene* scene, const Color3B& color);
    // Opacity of the veil now: 0 at the ends, 255 at the middle.
    uint8_t veilOpacity() const;

protected:
    ENG_CREATABLE
    TransitionFade() = default;
    ~TransitionFade() override;
    void drawOverlay(Renderer& renderer) override;

private:
    LayerColor* veil_ = nullptr;
};

}  // namespace eng
