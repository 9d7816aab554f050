// Every physics-shape list of the manifest loads through the game's shape
// cache with every body the generator says it holds, and each body makes
// fixtures on a Box2D body.
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "tests/assets/ValidatorTest.h"
#include "toolkit/physics/KzShapeCache.h"

namespace assetcheck {
namespace {

class AssetValidatorShapes : public ValidatorTest {};

TEST_F(AssetValidatorShapes, ShapeListsLoadWithTheirBodies) {
    FaultList faults;
    for (const ManifestEntry* e : entriesOf("shapes")) {
        KzShapeCache cache;
        if (!cache.addShapesWithFile(manifest().fullPath(e->path))) {
            faults.add(e->path, "is refused by the shape cache");
            continue;
        }
        b2World world(b2Vec2(0, 0));
        for (const auto& name : e->details.value("bodies", nlohmann::json::array())) {
            b2BodyDef def;
            b2Body* body = world.CreateBody(&def);
            if (!cache.addFixturesToBody(body, name.get<std::string>()) || !body->GetFixtureList())
                faults.add(e->path, "has no usable body \"" + name.get<std::string>() + "\"");
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.report();
}

}  // namespace
}  // namespace assetcheck
