// Building the stress scene.
#include "host/demo/SpriteField.h"

#include <cstdint>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace eng::host {
namespace {

// A small linear congruential generator: the same layout on every machine.
struct Lcg {
    // Must be seeded before next is called; the same seed gives the same sequence of values.
    uint32_t state;
    float next() {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result is at least 0 and below 1. Seed 12345
        // steps to state 87628868, which gives 342300 / 16777216, about 0.02.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

}  // namespace

Scene* createSpriteField(const SpriteFieldSpec& spec) {
    Director& d = Director::instance();
    Texture2D* texture = d.getTextureCache() ? d.getTextureCache()->addImage(spec.picture) : nullptr;
    if (!texture) {
        ENG_LOGW("Demo", "sprite field: no picture %s", spec.picture.c_str());
        return nullptr;
    }
    Scene* scene = Scene::create();
    Size area = d.getWinSize();
    Lcg rng{12345u};
    for (int i = 0; i < spec.count; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(Vec2(rng.next() * area.width, rng.next() * area.height));
        s->setScale(0.3f + 0.5f * rng.next());
        // Each channel starts at 150 and gains at most 105, so it fits a byte and the tints stay
        // light.
        s->setColor(Color3B(static_cast<uint8_t>(150 + 105 * rng.next()), static_cast<uint8_t>(150 + 105 * rng.next()),
                            static_cast<uint8_t>(150 + 105 * rng.next())));
        // Testing movingEvery first avoids a remainder by zero. With 4, sprites 0, 4, 8 and so on
        // move.
        if (spec.movingEvery > 0 && i % spec.movingEvery == 0) {
            // Each part of the hop lies between -30 and 30; the opposite move after it brings the
            // sprite back, so it never drifts away.
            Vec2 hop(60 * (rng.next() - 0.5f), 60 * (rng.next() - 0.5f));
            s->runAction(
                RepeatForever::create(Sequence::create(MoveBy::create(1.0f, hop), MoveBy::create(1.0f, -hop))));
            s->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
        }
        scene->addChild(s);
    }
    return scene;
}

}  // namespace eng::host
