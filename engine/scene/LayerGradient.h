// A colour layer whose colour runs from a start colour and opacity to an end
// colour and opacity along a direction vector (by default from top to bottom).
// Built on LayerColor; it asks the Director for the window size, which a new
// layer covers.
#pragma once

#include "engine/scene/LayerColor.h"

namespace eng {

class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& direction = Vec2(0, -1));
    bool initWithColors(const Color4B& start, const Color4B& end, const Vec2& direction);

    void setStartColor(const Color3B& c) {
        startColor_ = c;
        updateColors();
    }
    const Color3B& getStartColor() const { return startColor_; }
    void setEndColor(const Color3B& c) {
        endColor_ = c;
        updateColors();
    }
    const Color3B& getEndColor() const { return endColor_; }
    void setStartOpacity(uint8_t o) {
        startOpacity_ = o;
        updateColors();
    }
    uint8_t getStartOpacity() const { return startOpacity_; }
    void setEndOpacity(uint8_t o) {
        endOpacity_ = o;
        updateColors();
    }
    uint8_t getEndOpacity() const { return endOpacity_; }
    // From the start colour towards the end colour; a zero vector is refused.
    void setVector(const Vec2& direction);
    const Vec2& getVector() const { return direction_; }

protected:
    ENG_CREATABLE
    LayerGradient() = default;
    void updateColors() override;

private:
    Color3B startColor_, endColor_;
    uint8_t startOpacity_ = 255, endOpacity_ = 255;
    Vec2 direction_ = Vec2(0, -1);
};

}  // namespace eng
