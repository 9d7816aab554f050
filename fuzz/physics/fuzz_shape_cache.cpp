// libFuzzer target for the physics-shape reader: any bytes must load or be
// refused cleanly, and every shape that loads must make fixtures Box2D accepts
// and can step without a trap.
#include <cstddef>
#include <cstdint>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "toolkit/physics/KzShapeCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KzShapeCache cache;
    const char* text = reinterpret_cast<const char*>(data);
    if (!cache.addShapesWithData(text, size, "fuzz.plist")) return 0;
    b2World world(b2Vec2(0, 0));
    b2BodyDef wallDef;
    b2Body* wall = world.CreateBody(&wallDef);
    cache.addFixturesToBody(wall, "maze");
    for (const char* name : {"worm", "maze"}) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2Body* body = world.CreateBody(&def);
        cache.addFixturesToBody(body, name, 0.5f);
        cache.addFixturesToBody(body, name, 3.0f);
    }
    world.Step(1.0f / 60, 8, 1);
    return 0;
}
