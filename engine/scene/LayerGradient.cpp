// LayerGradient: corner colours from the projection of each corner on the vector.
#include "engine/scene/LayerGradient.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace eng {

// Computes four corner colours for the colour layer to draw, blending start to end by how far each
// corner lies along the direction. Setup stores both ends and the direction, then hands over to
// initWithColor() with the window size. Later changes store their value and call updateColors(),
// which recomputes all four corners.
LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    return createWith<LayerGradient>([&](LayerGradient* l) { return l->initWithColors(start, end, direction); });
}

bool LayerGradient::initWithColors(const Color4B& start, const Color4B& end, const Vec2& direction) {
    startColor_ = Color3B(start.r, start.g, start.b);
    endColor_ = Color3B(end.r, end.g, end.b);
    startOpacity_ = start.a;
    endOpacity_ = end.a;
    // A zero vector leaves direction_ alone, which on a new layer is (0, -1).
    if (direction.lengthSquared() > 0) direction_ = direction;
    else
        ENG_LOGW("LayerGradient", "zero direction, using top to bottom");
    Size s = Director::instance().getWinSize();
    return initWithColor(Color4B(255, 255, 255, 255), s.width, s.height);
}

void LayerGradient::setVector(const Vec2& direction) {
    if (direction.lengthSquared() <= 0) {
        ENG_LOGW("LayerGradient", "setVector: zero vector ignored");
        return;
    }
    direction_ = direction;
    updateColors();
}

void LayerGradient::updateColors() {
    Vec2 u = direction_.normalized();
    // This is the extent of the unit square along u, so dividing by it puts the extreme corners at
    // exactly -0.5 and 0.5. For direction (1, 1), u is about (0.707, 0.707) and span 1.414: bottom
    // left gets t = 0, top right 1 and the other two 0.5.
    float span = std::fabs(u.x) + std::fabs(u.y);
    const Vec2 corner[4] = {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(-0.5f, 0.5f), Vec2(0.5f, 0.5f)};
    // The subtraction is done in int, so falling values work: 200 to 100 at t = 0.5 gives 150.
    auto mix = [](uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
    for (int i = 0; i < 4; ++i) {
        // 0 at the corner the vector starts from, 1 at the one it points to.
        float t = clampf(0.5f + corner[i].dot(u) / span, 0, 1);
        Color3B c(mix(startColor_.r, endColor_.r, t), mix(startColor_.g, endColor_.g, t),
                  mix(startColor_.b, endColor_.b, t));
        uint8_t a = mix(startOpacity_, endOpacity_, t);
        // The layer's own colour and opacity tint the gradient.
        corners_[i] = Color4B(static_cast<uint8_t>(c.r * color_.r / 255), static_cast<uint8_t>(c.g * color_.g / 255),
                              static_cast<uint8_t>(c.b * color_.b / 255), a);
    }
}

}  // namespace eng
