// Sprites that share a texture cost one draw call, however many there are, and
// the demo scene draws (pets, canvas, buttons) at its design places.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "host/demo/DemoScene.h"
#include "host/demo/SpriteField.h"
#include "tests/harness/HeadlessTest.h"

namespace eng::test {
namespace {

// WithParamInterface rather than TestWithParam, because HeadlessTest already brings in
// testing::Test and a second copy of that base would make its members ambiguous.
class SpriteBatchingTest : public HeadlessTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpriteBatchingTest, OneTextureIsOneDrawCall) {
    host::SpriteFieldSpec spec;
    spec.count = GetParam();
    Scene* field = host::createSpriteField(spec);
    ASSERT_NE(field, nullptr);
    runScene(field);
    advance(0.25);  // moving sprites too
    EXPECT_EQ(Director::instance().drawCallsLastFrame(), 1);
}

// One sprite gives the base case; at 1000 and 5000 any cost per sprite, or a batch split by size,
// would show as more than one call.
INSTANTIATE_TEST_SUITE_P(Counts, SpriteBatchingTest, ::testing::Values(1, 1000, 5000));

TEST(SpriteBatchingBadInput, MissingPictureIsALogLineAndNoScene) {
    // No director fixture needed: the texture cache answers null first.
    host::SpriteFieldSpec spec;
    spec.picture = "no/such/picture.png";
    // The capture must exist before the call, or the line would be logged unheard.
    LogCapture log;
    EXPECT_EQ(host::createSpriteField(spec), nullptr);
    EXPECT_TRUE(log.contains("sprite field: no picture no/such/picture.png")) << log.last();
}

class DemoSceneTest : public HeadlessTest {};

TEST_F(DemoSceneTest, DragsTheBadgeAndCheers) {
    Scene* scene = host::DemoLayer::scene();
    runScene(scene);
    auto* demo = dynamic_cast<host::DemoLayer*>(scene->getChildren().front());
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(demo->pets().size(), 3u);
    ASSERT_NE(demo->badge(), nullptr);
    // A copy taken before the drag, as the badge's own position changes with it.
    Vec2 from = demo->badge()->getPosition();
    drag({from, from + Vec2(-200, 150)}, 0.5);
    EXPECT_TRUE(demo->badge()->getPosition().fuzzyEquals(from + Vec2(-200, 150), 1.0f));

    host::PetView* pet = demo->pets()[1];
    tap(pet->getPosition() + Vec2(0, 100));
    EXPECT_EQ(demo->cheers(), 1);
    // Calling back() on an empty list is undefined, so the test stops here if no sound was asked
    // for.
    ASSERT_FALSE(audio().calls().empty());
    EXPECT_EQ(audio().calls().back().op, "playEffect");
    EXPECT_EQ(audio().calls().back().path, "sound/button.mp3");
}

TEST_F(DemoSceneTest, PaintsWhereTheFingerGoes) {
    Scene* scene = host::DemoLayer::scene();
    runScene(scene);
    auto* demo = dynamic_cast<host::DemoLayer*>(scene->getChildren().front());
    ASSERT_NE(demo, nullptr);
    Vec2 canvasMid = demo->canvas()->getPosition() + Vec2(200, 150);
    drag({canvasMid, canvasMid + Vec2(200, 0)}, 0.3);
    Image shot = screenshot();
    // The expected colour is read from the canvas, so a new default colour does not break the
    // test.
    Color4B paint = Color4B(demo->canvas()->currentColor(), 255);
    // The stroke runs 200 points sideways, so +100 is its middle. The second sample lies 60 points
    // off that line and must still show paper, which proves that the stroke did not flood the
    // canvas.
    EXPECT_TRUE(expectPixelNear(shot, canvasMid + Vec2(100, 0), paint, 40));
    EXPECT_TRUE(expectPixelNear(shot, canvasMid + Vec2(100, 60), Color4B(255, 250, 235, 255), 10))
        << "paper beside the stroke";
}

}  // namespace
}  // namespace eng::test
