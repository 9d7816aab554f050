// KzSpriteTile: a repeating texture rectangle.
#include "toolkit/widgets/KzSpriteTile.h"

#include "engine/render/Texture2D.h"

// Loads the picture before adjusting its texture, so a failed load returns before the texture is
// used.
KzSpriteTile* KzSpriteTile::create(const std::string& file, const eng::Rect& rect) {
    return eng::createWith<KzSpriteTile>([&](KzSpriteTile* s) {
        if (!s->initWithFile(file, rect)) return false;
        eng::Texture2D* texture = s->getTexture();
        texture->setAntiAlias(true);
        // With a 256-pixel-wide rect, a 64-pixel-wide picture shows four times across.
        texture->setRepeat(true);
        return true;
    });
}
