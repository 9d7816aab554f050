// KzSpriteTile: a KzSprite whose picture repeats across a texture rectangle larger
// than the picture (a floor, a wallpaper). Its texture is switched to linear
// filtering and repeat wrapping; the graphics library repeats only textures whose
// sides are powers of two, so other pictures are clamped (the texture logs it).
// Depends on KzSprite and Texture2D. Changes the shared cached texture's wrapping,
// never its pixels.
#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "toolkit/nodes/KzSprite.h"

class KzSpriteTile : public KzSprite {
public:
    // `rect` is in the picture's pixels; null when the picture cannot be loaded.
    static KzSpriteTile* create(const std::string& file, const eng::Rect& rect);

protected:
    ENG_CREATABLE
    KzSpriteTile() = default;
};
