// The other drawing nodes on screen: colour and gradient layers, draw nodes,
// progress timers, render textures, and opacity cascading.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/SceneTestEnv.h"

namespace eng::test {
namespace {

// Draws nodes on the headless screen and compares single pixels with the expected colours. Each
// drawing test adds nodes to the fixture's running scene, calls draw() to run a frame and store
// the screen, and then probes the stored picture through at(), which takes design points. Frame
// and design are both 256 x 256, so one point is one pixel and expected positions can be worked
// out directly. Uncovered screen reads as opaque black, so blended results keep alpha 255. A
// change to a node shows up only after another draw().
const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255);

class DrawingTest : public SceneTest {
protected:
    void SetUp() override {
        // The base has to run first: it makes the GL context current and starts the director,
        // which the scene and the texture need.
        SceneTest::SetUp();
        scene = runEmptyScene();
        white = makeCheckerTexture({kWhite}, 1, 1, 64);
    }
    // The result refers to the one stored picture, which the next call replaces, so pixel pointers
    // from an earlier draw must not be kept.
    const Image& draw() {
        frame();
        shot = screen();
        return shot;
    }

    Scene* scene = nullptr;
    RefPtr<Texture2D> white;
    Image shot;
};

TEST_F(DrawingTest, ColourLayerFillsItsRectangleOnly) {
    LayerColor* l = LayerColor::create(Color4B(255, 0, 0, 255), 100, 50);
    l->setPosition(20, 30);
    scene->addChild(l);
    draw();
    // The layer covers x 20 to 120 and y 30 to 80. The probes lie a point or two inside or outside
    // those edges, which also shows that its position is the bottom-left corner.
    EXPECT_TRUE(pixelNear(at(shot, 21, 31), kRed));
    EXPECT_TRUE(pixelNear(at(shot, 118, 78), kRed));
    EXPECT_TRUE(pixelNear(at(shot, 122, 78), kBlack));
    EXPECT_TRUE(pixelNear(at(shot, 60, 82), kBlack));
    l->setOpacity(0);
    draw();
    EXPECT_TRUE(pixelNear(at(shot, 60, 50), kBlack));
}

TEST_F(DrawingTest, GradientRunsAlongItsVector) {
    LayerGradient* g = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));  // top to bottom
    scene->addChild(g);
    draw();
    EXPECT_TRUE(pixelNear(at(shot, 128, 254), kRed, 6));
    EXPECT_TRUE(pixelNear(at(shot, 128, 1), kBlue, 6));
    // Halfway along, each colour contributes half of 255, about 128.
    EXPECT_TRUE(pixelNear(at(shot, 128, 128), Color4B(128, 0, 128, 255), 6));

    g->setVector(Vec2(1, 0));  // left to right
    draw();
    EXPECT_TRUE(pixelNear(at(shot, 1, 128), kRed, 6));
    EXPECT_TRUE(pixelNear(at(shot, 254, 128), kBlue, 6));

    g->setEndOpacity(0);  // fades out towards the right
    draw();
    EXPECT_TRUE(pixelNear(at(shot, 1, 128), kRed, 6));
    EXPECT_TRUE(pixelNear(at(shot, 254, 128), kBlack, 6));
    // Premultiplied: the transparent blue end adds no blue on the way.
    EXPECT_TRUE(pixelNear(at(shot, 128, 128), Color4B(128, 0, 0, 255), 6));

    captureWarnings();
    g->setVector(Vec2(0, 0));
    EXPECT_TRUE(warned("zero vector"));
    // The refused vector must not overwrite the last good one, since a zero vector gives no
    // direction to run along.
    EXPECT_EQ(g->getVector(), Vec2(1, 0));
}

TEST_F(DrawingTest, DrawNodeShapes) {
    DrawNode* d = DrawNode::create();
    d->drawDot(Vec2(40, 40), 10, Color4F(1, 0, 0, 1));
    // A radius of 5 covers y 95 to 105, and the round cap reaches x = 205; a flat end at 200 would
    // miss the probe at 203.
    d->drawSegment(Vec2(100, 100), Vec2(200, 100), 5, Color4F(0, 0, 1, 1));
    d->drawPolygon({Vec2(20, 150), Vec2(80, 150), Vec2(80, 210), Vec2(20, 210)}, Color4F(1, 1, 1, 1), 4,
                   Color4F(1, 0, 0, 1));
    scene->addChild(d);
    draw();
    struct Probe {
        int x, y;
        Color4B want;
        const char* what;
    };
    for (Probe p : {Probe{40, 40, kRed, "dot centre"}, Probe{40, 48, kRed, "inside the dot"},
                    Probe{40, 53, kBlack, "beyond the dot"}, Probe{150, 103, kBlue, "segment body"},
                    Probe{150, 108, kBlack, "beyond the segment's radius"}, Probe{203, 100, kBlue, "round end"},
                    Probe{50, 180, kWhite, "polygon fill"}, Probe{20, 180, kRed, "polygon border"},
                    Probe{10, 180, kBlack, "outside the border"}})
        EXPECT_TRUE(pixelNear(at(shot, p.x, p.y), p.want)) << p.what;

    d->clear();
    // clear() empties the node's geometry at once, but the pixels follow only with the next frame.
    EXPECT_EQ(d->vertexCount(), 0u);
    draw();
    EXPECT_TRUE(pixelNear(at(shot, 40, 40), kBlack));
}

TEST_F(DrawingTest, DrawNodeRefusesBadShapes) {
    captureWarnings();
    DrawNode* d = DrawNode::create();
    d->drawPolygon({Vec2(0, 0), Vec2(1, 1)}, Color4F(), 1, Color4F());
    EXPECT_TRUE(warned("2 points is not a polygon"));
    d->drawDot(Vec2(), -1, Color4F());
    EXPECT_TRUE(warned("drawDot: radius"));
    // Both calls must be turned away before any vertex is added, or a later draw would show part
    // of a shape.
    EXPECT_EQ(d->vertexCount(), 0u);
}

struct BarCase {
    const char* name;
    Vec2 midpoint, rate;
    float percent;
    int inX, inY, outX, outY;  // a point shown and a point hidden (design points)
};

class ProgressBarTest : public DrawingTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBarTest, ShowsThePartThePercentageAsks) {
    const BarCase& c = GetParam();
    ProgressTimer* p = ProgressTimer::create(Sprite::createWithTexture(white.get()));
    p->setType(ProgressTimer::Type::Bar);
    // The midpoint names the place the bar grows from and the change rate the axes that follow the
    // percentage: (0, 0.5) with (1, 0) pins the left edge and changes the width alone.
    p->setMidpoint(c.midpoint);
    p->setBarChangeRate(c.rate);
    p->setPercentage(c.percent);
    p->setPosition(128, 128);  // covers 96..160
    scene->addChild(p);
    draw();
    EXPECT_TRUE(pixelNear(at(shot, c.inX, c.inY), kWhite)) << "shown";
    EXPECT_TRUE(pixelNear(at(shot, c.outX, c.outY), kBlack)) << "hidden";
}

// The sprite spans 64 points, so 25 percent is 16: from the left 96 to 112 shows, from the right
// 144 to 160. Half from the bottom shows y 96 to 128, and half both ways leaves the middle square
// from 112 to 144.
INSTANTIATE_TEST_SUITE_P(Bars, ProgressBarTest,
                         ::testing::Values(BarCase{"fromLeftQuarter", {0, 0.5f}, {1, 0}, 25, 100, 128, 116, 128},
                                           BarCase{"fromRightQuarter", {1, 0.5f}, {1, 0}, 25, 156, 128, 140, 128},
                                           BarCase{"fromBottomHalf", {0.5f, 0}, {0, 1}, 50, 128, 100, 128, 135},
                                           BarCase{"centreHalfBothWays", {0.5f, 0.5f}, {1, 1}, 50, 128, 128, 100, 100}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DrawingTest, RadialSweepGoesClockwiseFromTwelve) {
    // No type is set, so this also relies on a new timer being radial.
    ProgressTimer* p = ProgressTimer::create(Sprite::createWithTexture(white.get()));
    p->setPosition(128, 128);
    p->setPercentage(25);  // the top-right quarter
    scene->addChild(p);
    draw();
    // The probes sit 17 points from the centre along the diagonals, one in each quarter, well away
    // from the sweep's straight edges.
    EXPECT_TRUE(pixelNear(at(shot, 145, 145), kWhite)) << "top-right";
    EXPECT_TRUE(pixelNear(at(shot, 111, 145), kBlack)) << "top-left";
    EXPECT_TRUE(pixelNear(at(shot, 145, 111), kBlack)) << "bottom-right";
    p->setPercentage(75);
    draw();
    EXPECT_TRUE(pixelNear(at(shot, 145, 111), kWhite)) << "bottom-right";
    EXPECT_TRUE(pixelNear(at(shot, 111, 111), kWhite)) << "bottom-left";
    EXPECT_TRUE(pixelNear(at(shot, 111, 145), kBlack)) << "top-left";
    // At 75 percent the sweep ends at the middle of the left side, having passed the top-right,
    // bottom-right and bottom-left corners: 1 + 1 + 3 + 1 = 6 points.
    EXPECT_EQ(p->shownOutline().size(), 6u) << "centre, top, three corners, end";
    p->setPercentage(250);
    // Values above 100 are clamped, not refused.
    EXPECT_EQ(p->getPercentage(), 100);
}

TEST_F(DrawingTest, RenderTextureHoldsWhatWasDrawnTheRightWayUp) {
    RenderTexture* rt = RenderTexture::create(64, 64);
    ASSERT_NE(rt, nullptr);
    LayerColor* square = LayerColor::create(Color4B(255, 0, 0, 255), 16, 16);
    square->setPosition(8, 40);  // near the top-left of the texture
    rt->beginWithClear(0, 0, 1, 1);
    // The square has no parent and is not in the scene; visitNode() draws it straight into the
    // texture between begin and end.
    rt->visitNode(square);
    rt->end();

    Image img = rt->newImage();
    ASSERT_EQ(img.width(), 64);
    // The square covers x 8 to 24 and y 40 to 56 from the bottom. The point (16, 48) inside it is
    // therefore picture row 64 - 48 = 16; an upside-down picture would have blue there.
    EXPECT_TRUE(pixelNear(img.pixel(16, 64 - 48), kRed)) << "picture rows run top to bottom";
    EXPECT_TRUE(pixelNear(img.pixel(48, 48), kBlue));

    rt->setPosition(128, 128);  // the texture covers 96..160 on screen
    scene->addChild(rt);
    draw();
    EXPECT_TRUE(pixelNear(at(shot, 96 + 16, 96 + 48), kRed)) << "its sprite shows it upright";
    EXPECT_TRUE(pixelNear(at(shot, 96 + 48, 96 + 16), kBlue));

    rt->clear(0, 1, 0, 1);  // outside begin/end it brackets itself
    EXPECT_FALSE(rt->isDrawing());
    img = rt->newImage();
    // This pixel was red before, so green shows that the clear reached the texture and replaced
    // the old picture.
    EXPECT_TRUE(pixelNear(img.pixel(16, 16), Color4B(0, 255, 0, 255)));
}

// Drawn into every frame (the show stage's theme change), a render texture binds
// one framebuffer for its whole life rather than making and deleting one around
// each begin and end; after end() the screen's framebuffer is bound again.
TEST_F(DrawingTest, RenderTextureKeepsOneFramebufferForItsLife) {
    RenderTexture* rt = RenderTexture::create(16, 16);
    ASSERT_NE(rt, nullptr);
    GLint screenFramebuffer = -1;
    // The screen's framebuffer name is asked for rather than taken to be 0, since a headless
    // context may draw into a framebuffer object of its own.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenFramebuffer);
    GLint drawnInto[2] = {0, 0};
    for (GLint& name : drawnInto) {
        rt->beginWithClear(1, 0, 0, 1);
        // Read between begin and end, while the texture's framebuffer is bound; the loop variable
        // is a reference, so the name lands in the array.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
        rt->end();
        GLint after = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
        EXPECT_EQ(after, screenFramebuffer);
        // Equal names alone would not prove that the framebuffer was kept, because GL may hand out
        // a deleted name again. It must still exist after end().
        EXPECT_TRUE(glIsFramebuffer(static_cast<GLuint>(name))) << "the framebuffer outlives end()";
    }
    EXPECT_NE(drawnInto[0], screenFramebuffer);
    EXPECT_EQ(drawnInto[0], drawnInto[1]);
    EXPECT_TRUE(pixelNear(rt->newImage().pixel(8, 8), kRed));
}

TEST_F(DrawingTest, RenderTextureRefusesMisuse) {
    captureWarnings();
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_TRUE(warned("size 0 x 10 refused"));
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->visitNode(Node::create());
    EXPECT_TRUE(warned("call begin() first"));
    // The refused visitNode() must not have opened a drawing pass, so this end() has nothing to
    // close and warns too.
    rt->end();
    EXPECT_TRUE(warned("begin() was not called"));
}

TEST_F(DrawingTest, OpacityCascadesOnlyWhenAsked) {
    Node* parent = Node::create();
    parent->setOpacity(128);
    LayerColor* child = LayerColor::create(Color4B(255, 255, 255, 255), 50, 50);
    parent->addChild(child);
    scene->addChild(parent);
    draw();
    EXPECT_TRUE(pixelNear(at(shot, 25, 25), kWhite));
    EXPECT_EQ(child->getDisplayedOpacity(), 255);

    parent->setCascadeOpacityEnabled(true);
    draw();
    // The child's own 255 is scaled by the parent's 128 / 255, and white at that opacity over
    // black reads 128 in each colour channel.
    EXPECT_TRUE(pixelNear(at(shot, 25, 25), Color4B(128, 128, 128, 255)));
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

}  // namespace
}  // namespace eng::test
