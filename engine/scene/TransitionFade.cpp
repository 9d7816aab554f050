// TransitionFade: a full-screen veil whose opacity rises then falls.
#include "engine/scene/TransitionFade.h"

#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

namespace eng {

// Lays a single-colour layer over whichever scene is showing, taking its opacity from the
// transition's progress at every draw, so the fade keeps no clock of its own.
TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleased<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!initWithDuration(duration, scene)) return false;
    Director& d = Director::instance();
    veil_ = LayerColor::create(Color4B(color, 0), d.getVisibleSize().width, d.getVisibleSize().height);
    if (!veil_) return false;
    // The layer is never added to a node tree, so this reference keeps it alive until the
    // destructor.
    veil_->retain();
    veil_->setPosition(d.getVisibleOrigin());
    return true;
}

TransitionFade::~TransitionFade() {
    if (veil_) veil_->release();
}

uint8_t TransitionFade::veilOpacity() const {
    float t = getProgress();
    // At t = 0.25, v is 0.5 and 127.5 rounds to 128; t = 0.75 gives the same on the way down.
    float v = t < 0.5f ? t * 2 : (1 - t) * 2;
    return static_cast<uint8_t>(std::lround(clampf(v, 0, 1) * 255));
}

void TransitionFade::drawOverlay(Renderer& renderer) {
    veil_->setOpacity(veilOpacity());
    veil_->visit(renderer, AffineTransform::identity(), 255);
}

}  // namespace eng
