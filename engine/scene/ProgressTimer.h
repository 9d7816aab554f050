// Shows part of a sprite by a percentage: as a bar that grows from a midpoint at
// a rate per axis, or as a radial sweep clockwise from twelve o'clock around the
// midpoint. The sprite is held, not a child; its texture, rectangle, flips and
// colour are used. Depends on Sprite and the renderer.
#pragma once

#include <vector>

#include "engine/scene/Sprite.h"

namespace eng {

class ProgressTimer : public Node {
public:
    enum class Type { Bar, Radial };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    // 0..100; values outside are clamped.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    // Normalised point the bar grows from, or the centre of the sweep.
    void setMidpoint(const Vec2& m);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Per axis, 0 = always whole, 1 = grows fully with the percentage.
    void setBarChangeRate(const Vec2& r);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool r) { reverse_ = r; }
    bool isReverseDirection() const { return reverse_; }

    // The shown outline in normalised sprite coordinates (for the bar: 4 corners
    // bl, br, tr, tl; for the sweep: the centre then the rim points in order).
    std::vector<Vec2> shownOutline() const;

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity) override;

protected:
    ENG_CREATABLE
    ProgressTimer() = default;

private:
    std::vector<Vec2> barOutline() const;
    std::vector<Vec2> radialOutline() const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_ = Vec2(0.5f, 0.5f);
    Vec2 barChangeRate_ = Vec2(1, 1);
    bool reverse_ = false;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace eng
