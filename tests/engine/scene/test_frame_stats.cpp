// The director's frame statistics: draw calls and vertices include what an update
// drew into a render texture, and the four CPU phases are each counted once, so
// together they never exceed the frame's own wall time.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Stopwatch.h"
#include "engine/scene/DrawTiming.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/SceneTestEnv.h"

namespace eng::test {
namespace {

class FrameStatsTest : public SceneTest {
protected:
    void TearDown() override {
        DrawTiming::setEnabled(false);
        SceneTest::TearDown();
    }
    // `count` sprites of one texture (one draw call, four vertices each).
    Scene* sceneOfSprites(int count) {
        Scene* scene = runEmptyScene();
        Texture2D* tex = makeCheckerTexture({Color4B(255, 0, 0, 255)}, 1, 1, 8);
        for (int i = 0; i < count; ++i) {
            Sprite* s = Sprite::createWithTexture(tex);
            s->setPosition(Vec2(float(8 + i % 30 * 8), float(8 + i / 30 * 8)));
            scene->addChild(s);
        }
        return scene;
    }
};

TEST_F(FrameStatsTest, DrawingIntoARenderTextureFromAnUpdateCountsInTheFrame) {
    Scene* scene = sceneOfSprites(3);
    RenderTexture* rt = RenderTexture::create(32, 32);
    ASSERT_NE(rt, nullptr);
    rt->setVisible(false);  // drawn into only; its own picture is not on screen
    scene->addChild(rt);
    Texture2D* other = makeCheckerTexture({Color4B(0, 0, 255, 255)}, 1, 1, 4);
    RefPtr<Sprite> stamp(Sprite::createWithTexture(other));
    bool drawOffScreen = false;
    rt->schedule(
        [&](float) {
            if (!drawOffScreen) return;
            rt->begin();
            rt->visitNode(stamp.get());
            rt->end();
        },
        "stamp");
    frame();
    const Director::FrameStats plain = director().lastFrameStats();
    EXPECT_EQ(plain.drawCalls, 1);
    EXPECT_EQ(plain.vertices, 12);
    drawOffScreen = true;
    for (int i = 0; i < 2; ++i) {  // twice: the frame before must not count again
        frame();
        const Director::FrameStats& withStamp = director().lastFrameStats();
        EXPECT_EQ(withStamp.drawCalls, 2) << "frame " << i;
        EXPECT_EQ(withStamp.vertices, 16) << "frame " << i;
        EXPECT_EQ(director().drawCallsLastFrame(), 1) << "the screen alone";
    }
}

TEST_F(FrameStatsTest, BatchingIsTimedOnlyWhenAskedFor) {
    sceneOfSprites(200);
    frame();
    EXPECT_EQ(director().lastFrameStats().batchNanos, 0);
    DrawTiming::setEnabled(true);
    frame();
    EXPECT_GT(director().lastFrameStats().batchNanos, 0);
}

// A sprite that hands its batch to GL while drawing, as a scissor or target change does.
class FlushingSprite : public Sprite {
public:
    static FlushingSprite* create(Texture2D* tex) {
        auto* s = createAutoreleased<FlushingSprite>();
        s->initWithTexture(tex);
        return s;
    }
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override {
        Sprite::draw(renderer, toWorld, opacity);
        renderer.flush();
    }

protected:
    ENG_CREATABLE
    FlushingSprite() = default;
};

TEST_F(FrameStatsTest, PhasesAreEachCountedOnceWithinTheFrame) {
    Scene* scene = sceneOfSprites(100);
    Texture2D* tex = makeCheckerTexture({Color4B(0, 255, 0, 255)}, 1, 1, 8);
    for (int i = 0; i < 100; ++i) scene->addChild(FlushingSprite::create(tex));
    scene->schedule([&](float) { scene->sortAllChildren(); }, "busy");
    DrawTiming::setEnabled(true);
    for (int i = 0; i < 5; ++i) {
        Clock::instance().advanceMs(16);
        const int64_t start = monotonicNanos();
        director().mainLoop();
        const int64_t wall = monotonicNanos() - start;
        const Director::FrameStats& s = director().lastFrameStats();
        EXPECT_GT(s.submitNanos, 0);
        EXPECT_GT(s.batchNanos, 0);
        EXPECT_GE(s.updateNanos, 0);
        EXPECT_GT(s.traverseNanos, 0);
        EXPECT_LE(s.updateNanos + s.traverseNanos + s.batchNanos + s.submitNanos, wall) << "frame " << i;
        // The first flushing sprite joins the plain sprites' draw call; each later one has its own.
        EXPECT_EQ(s.drawCalls, 100);
    }
}

}  // namespace
}  // namespace eng::test
