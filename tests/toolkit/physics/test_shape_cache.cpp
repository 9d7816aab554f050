// Shapes from the cache made into Box2D fixtures: the sizes a body gets, the
// shape missing or scaled flat, a file loaded once, and a wall from the file
// that really stops a body.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/io/FileUtils.h"
#include "tests/harness/LogCapture.h"
#include "tests/toolkit/physics/ShapeListBuilder.h"
#include "toolkit/physics/KzShapeCache.h"

namespace {

class ShapeCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShapeListBuilder list(32);
        eng::Value wall = ShapeListBuilder::polygonFixture({boxPoints()});
        wall.set("friction", 0.7);
        list.body("wall", {wall}).body("ball", {ShapeListBuilder::circleFixture(16, "{8,0}")});
        xml = list.xml();
        ASSERT_TRUE(cache.addShapesWithData(xml.data(), xml.size(), "mem.plist"));
    }
    b2Body* makeBody(b2BodyType type, b2Vec2 at) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        return world.CreateBody(&def);
    }
    bool logged(const std::string& part) const { return log.contains(part); }

    eng::test::LogCapture log;  // from before the cache's first line to the end of the test
    KzShapeCache cache;
    b2World world{b2Vec2(0, 0)};
    std::string xml;
};

TEST_F(ShapeCacheTest, FixturesTakeTheFileSizesInMetres) {
    b2Body* wall = makeBody(b2_staticBody, b2Vec2(0, 0));
    ASSERT_TRUE(cache.addFixturesToBody(wall, "wall"));
    b2Fixture* f = wall->GetFixtureList();
    ASSERT_NE(f, nullptr);
    // The list gives the wall one polygon, and one polygon must become exactly one fixture.
    EXPECT_EQ(f->GetNext(), nullptr);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.7f);
    // 64 x 32 pixels at 32 per metre: a 2 x 1 metre box.
    EXPECT_TRUE(f->TestPoint(b2Vec2(0.95f, 0.45f)));
    // These points lie 0.05 outside the faces at x = 1 and y = 0.5. Together with the inner point
    // above they fix the size of the box from both sides.
    EXPECT_FALSE(f->TestPoint(b2Vec2(1.05f, 0)));
    EXPECT_FALSE(f->TestPoint(b2Vec2(0, 0.55f)));

    b2Body* ball = makeBody(b2_dynamicBody, b2Vec2(0, 0));
    // The scale applies to the centre as well as the radius: 8 px / 32 * 2 = 0.5.
    ASSERT_TRUE(cache.addFixturesToBody(ball, "ball", 2.0f));
    auto* circle = static_cast<b2CircleShape*>(ball->GetFixtureList()->GetShape());
    EXPECT_FLOAT_EQ(circle->m_radius, 1.0f);  // 16 px / 32, twice
    EXPECT_FLOAT_EQ(circle->m_p.x, 0.5f);
    // density 2 over a circle of radius 1
    EXPECT_NEAR(ball->GetMass(), 2.0f * b2_pi, 1e-4);
}

TEST_F(ShapeCacheTest, AMissingShapeOrBadScaleAddsNothing) {
    b2Body* body = makeBody(b2_dynamicBody, b2Vec2(0, 0));
    EXPECT_FALSE(cache.addFixturesToBody(body, "worm"));
    EXPECT_TRUE(logged("no shape \"worm\""));
    EXPECT_FALSE(cache.addFixturesToBody(nullptr, "wall"));
    // 0.001 is positive but shrinks the 2 x 1 metre box to 2 x 1 millimetres, too small for a
    // usable polygon, so it has to be refused like zero and negative scales.
    for (float scale : {0.0f, -1.0f, 0.001f}) {
        SCOPED_TRACE(scale);
        EXPECT_FALSE(cache.addFixturesToBody(body, "wall", scale));
    }
    EXPECT_FALSE(cache.addFixturesToBody(body, "ball", 0.001f));
    // Checked once after all the refusals: a failed call must not leave a part of a shape on the
    // body.
    EXPECT_EQ(body->GetFixtureList(), nullptr);
    EXPECT_FLOAT_EQ(cache.anchorPointForShape("worm").x, 0);
    EXPECT_FLOAT_EQ(cache.anchorPointForShape("wall").x, 0.5f);
}

TEST_F(ShapeCacheTest, ABrokenListKeepsTheShapesAlreadyLoaded) {
    ShapeListBuilder broken(32);
    // The broken body reuses the name "wall" as a circle with radius 0. Had it replaced the loaded
    // shape, the type check at the end would find a circle instead of a polygon.
    broken.body("wall", {ShapeListBuilder::circleFixture(0)});
    const std::string text = broken.xml();
    EXPECT_FALSE(cache.addShapesWithData(text.data(), text.size(), "broken.plist"));
    EXPECT_FALSE(cache.addShapesWithData("not xml", 7, "junk.plist"));
    EXPECT_TRUE(logged("junk.plist: not a property list"));
    ASSERT_NE(cache.find("wall"), nullptr);
    EXPECT_EQ(cache.find("wall")->fixtures[0].type, KzShapeFixture::Type::Polygon);
}

TEST_F(ShapeCacheTest, AFileIsReadOnceAndAMissingOneIsALogLine) {
    const std::string path = ::testing::TempDir() + "shapes_once.plist";
    { std::ofstream(path) << xml; }
    // A new cache starts without the shapes from SetUp, so what it finds must have come from the
    // file.
    KzShapeCache fresh;
    EXPECT_TRUE(fresh.addShapesWithFile(path));
    // With the file gone the next call can only succeed if the cache remembers the path and does
    // not read it again.
    std::remove(path.c_str());
    EXPECT_TRUE(fresh.addShapesWithFile(path));  // already in the cache
    EXPECT_NE(fresh.find("ball"), nullptr);
    EXPECT_FALSE(fresh.addShapesWithFile(::testing::TempDir() + "no_such_shapes.plist"));
    EXPECT_TRUE(logged("no_such_shapes.plist: cannot be read"));
    fresh.reset();
    EXPECT_EQ(fresh.find("ball"), nullptr);
}

// A body pushed hard at a wall from the file stops at the wall's face.
TEST_F(ShapeCacheTest, AWallFromTheFileStopsABody) {
    b2Body* wall = makeBody(b2_staticBody, b2Vec2(5, 0));  // spans x 4..6
    ASSERT_TRUE(cache.addFixturesToBody(wall, "wall"));
    b2Body* ball = makeBody(b2_dynamicBody, b2Vec2(0, 0));
    ASSERT_TRUE(cache.addFixturesToBody(ball, "ball"));  // radius 0.5 centred 0.5 right of the body
    ball->SetLinearVelocity(b2Vec2(20, 0));
    for (int i = 0; i < 120; ++i) {
        // The speed is set again before each step, so the ball keeps pushing however much the
        // contact slows it. At 20 metres a second it covers a third of a metre per step, less than
        // the wall's 2 metres, and without a wall it would end some 40 metres away.
        ball->SetLinearVelocity(b2Vec2(20, 0));
        world.Step(1.0f / 60, 8, 1);
    }
    const auto* circle = static_cast<b2CircleShape*>(ball->GetFixtureList()->GetShape());
    // The circle's centre is stored relative to the body, so it is turned into world coordinates
    // before the radius is added to get the rightmost point.
    const float ballRight = ball->GetWorldPoint(circle->m_p).x + circle->m_radius;
    // The solver permits a slight overlap, hence 0.02 past the face at x = 4. The lower limit
    // shows that the ball really reached the wall and did not stop early.
    EXPECT_LE(ballRight, 4.0f + 0.02f);
    EXPECT_GE(ballRight, 4.0f - 0.05f);
}

}  // namespace
