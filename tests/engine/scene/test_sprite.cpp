// Sprites on screen: the right pixels in the right place with flips, colour,
// opacity, texture rectangles and rotated frames; frame animation; batching of
// a thousand sprites into one draw call; cells drawn a generation at a time;
// sprites off the screen skipped; bad input refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/scene/Animate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "tests/engine/scene/SceneTestEnv.h"
#include "tests/harness/TempFolder.h"

namespace eng::test {
namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255),
    kBlack(0, 0, 0, 255);

class SpriteTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = runEmptyScene();
        // 2 x 2 cells of 8 pixels: red top-left, green top-right, blue bottom-left, white bottom-right.
        quadrants = makeCheckerTexture({kRed, kGreen, kBlue, kWhite}, 2, 2, 8);
        ASSERT_NE(quadrants.get(), nullptr);
    }
    // Puts `s` at the centre of the screen, scaled.
    Sprite* show(Sprite* s, float scale) {
        s->setPosition(128, 128);
        s->setScale(scale);
        scene->addChild(s);
        return s;
    }
    // The 16 x 16 picture scaled 4 times: it covers 96..160.
    Sprite* bigSprite() { return show(Sprite::createWithTexture(quadrants.get()), 4); }
    const Image& draw() {
        frame();
        shot = screen();
        return shot;
    }
    // Colours at the centres of the sprite's four quarters: tl, tr, bl, br.
    std::vector<const uint8_t*> quarters() {
        shot = screen();
        return {at(shot, 112, 144), at(shot, 144, 144), at(shot, 112, 112), at(shot, 144, 112)};
    }

    Scene* scene = nullptr;
    RefPtr<Texture2D> quadrants;
    Image shot;
};

struct FlipCase {
    const char* name;
    bool flipX, flipY;
    Color4B tl, tr, bl, br;
};

class SpriteFlipTest : public SpriteTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlipTest, QuartersLandWhereTheFlipsPutThem) {
    const FlipCase& c = GetParam();
    Sprite* s = bigSprite();
    s->setFlipX(c.flipX);
    s->setFlipY(c.flipY);
    frame();
    auto q = quarters();
    EXPECT_TRUE(pixelNear(q[0], c.tl)) << "top-left";
    EXPECT_TRUE(pixelNear(q[1], c.tr)) << "top-right";
    EXPECT_TRUE(pixelNear(q[2], c.bl)) << "bottom-left";
    EXPECT_TRUE(pixelNear(q[3], c.br)) << "bottom-right";
    EXPECT_TRUE(pixelNear(at(shot, 90, 128), kBlack)) << "outside the sprite";
}

INSTANTIATE_TEST_SUITE_P(Flips, SpriteFlipTest,
                         ::testing::Values(FlipCase{"none", false, false, kRed, kGreen, kBlue, kWhite},
                                           FlipCase{"x", true, false, kGreen, kRed, kWhite, kBlue},
                                           FlipCase{"y", false, true, kBlue, kWhite, kRed, kGreen},
                                           FlipCase{"both", true, true, kWhite, kBlue, kGreen, kRed}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpriteTest, ColourTintsAndOpacityFades) {
    Sprite* s = bigSprite();
    s->setColor(Color3B(255, 0, 0));
    frame();
    auto q = quarters();
    EXPECT_TRUE(pixelNear(q[3], kRed)) << "white tinted red";
    EXPECT_TRUE(pixelNear(q[1], kBlack)) << "green tinted red";

    s->setColor(Color3B::white());
    s->setOpacity(128);
    frame();
    q = quarters();
    EXPECT_TRUE(pixelNear(q[3], Color4B(128, 128, 128, 255)));
}

TEST_F(SpriteTest, TextureRectShowsOnePart) {
    Sprite* s = show(Sprite::createWithTexture(quadrants.get(), Rect(8, 0, 8, 8)), 4);  // the green cell
    EXPECT_EQ(s->getContentSize(), Size(8, 8));
    draw();
    EXPECT_TRUE(pixelNear(at(shot, 128, 128), kGreen));
    EXPECT_TRUE(pixelNear(at(shot, 128, 150), kBlack)) << "only 32 points tall";
}

TEST_F(SpriteTest, RotatedFrameShowsUpright) {
    // The sheet holds a 2-wide, 1-high picture (red left, green right) turned
    // clockwise: 1 wide, 2 high, red on top.
    RefPtr<Texture2D> sheet(makeCheckerTexture({kRed, kGreen}, 1, 2, 8));
    SpriteFrame* f = SpriteFrame::create(sheet.get(), Rect(0, 0, 16, 8), true);
    Sprite* s = show(Sprite::createWithSpriteFrame(f), 4);
    EXPECT_EQ(s->getContentSize(), Size(16, 8));
    draw();
    EXPECT_TRUE(pixelNear(at(shot, 110, 128), kRed));
    EXPECT_TRUE(pixelNear(at(shot, 146, 128), kGreen));
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffset) {
    // An 8 x 8 piece of a 32 x 32 picture, 8 points right of the centre.
    SpriteFrame* f = SpriteFrame::create(quadrants.get(), Rect(0, 0, 8, 8), false, Vec2(8, 0), Size(32, 32));
    Sprite* s = show(Sprite::createWithSpriteFrame(f), 1);
    EXPECT_EQ(s->getContentSize(), Size(32, 32));
    draw();
    EXPECT_TRUE(pixelNear(at(shot, 136, 128), kRed));
    EXPECT_TRUE(pixelNear(at(shot, 128, 128), kBlack));
}

TEST_F(SpriteTest, AnimateStepsThroughFramesAndLoops) {
    std::vector<SpriteFrame*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(SpriteFrame::create(quadrants.get(), Rect((i % 2) * 8.f, (i / 2) * 8.f, 8, 8)));
    Animation* anim = Animation::create(cells, 0.1f, 2);
    anim->setRestoreOriginalFrame(true);
    ASSERT_NEAR(anim->getDuration(), 0.4f, 1e-6f);
    RefPtr<SpriteFrame> original(cells[3]);  // compared with after the animation let go
    Sprite* s = Sprite::createWithSpriteFrame(original.get());
    scene->addChild(s);
    s->runAction(Animate::create(anim));
    struct Expect {
        int64_t ms;
        float rectX, rectY;
    };
    // Frame i shows from i * 100 ms; the second loop starts at 400 ms. Samples fall
    // mid-frame so the test does not hang on rounding at the boundaries.
    for (Expect e : {Expect{50, 0, 0}, Expect{100, 8, 0}, Expect{100, 0, 8}, Expect{100, 8, 8}, Expect{100, 0, 0},
                     Expect{100, 8, 0}}) {
        frame(e.ms);
        EXPECT_EQ(s->getTextureRect().origin, Vec2(e.rectX, e.rectY)) << "after +" << e.ms << " ms";
    }
    frames(10, 100);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(s->isFrameDisplayed(original.get())) << "the original frame comes back";
}

TEST_F(SpriteTest, AnimateGivesEachFrameItsShareOfDelayUnits) {
    RefPtr<SpriteFrame> red(SpriteFrame::create(quadrants.get(), Rect(0, 0, 8, 8)));
    RefPtr<SpriteFrame> green(SpriteFrame::create(quadrants.get(), Rect(8, 0, 8, 8)));
    Animation* anim = Animation::create();
    anim->addSpriteFrame(red.get(), 1);
    anim->addSpriteFrame(green.get(), 3);
    anim->setDelayPerUnit(0.1f);
    EXPECT_NEAR(anim->getDuration(), 0.4f, 1e-6f);
    captureWarnings();
    anim->addSpriteFrame(nullptr);
    EXPECT_TRUE(warned("null frame ignored"));
    EXPECT_EQ(anim->getFrames().size(), 2u);

    Sprite* s = Sprite::createWithSpriteFrame(red.get());
    scene->addChild(s);
    s->runAction(Animate::create(anim));
    struct Expect {
        int64_t ms;
        const SpriteFrame* shown;
    };
    for (Expect e : {Expect{50, red.get()}, Expect{100, green.get()}, Expect{200, green.get()}}) {
        frame(e.ms);
        EXPECT_TRUE(s->isFrameDisplayed(e.shown)) << "after +" << e.ms << " ms";
    }
    frame(100);  // past the end: the last frame stays (no restore asked)
    EXPECT_TRUE(s->isFrameDisplayed(green.get()));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(SpriteTest, ThousandSpritesOfOneTextureAreOneDrawCall) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(quadrants.get());
    scene->addChild(batch);
    for (int i = 0; i < 1000; ++i) {
        Sprite* s = Sprite::createWithTexture(quadrants.get());
        s->setPosition(static_cast<float>(i % 32) * 8, static_cast<float>(i / 32) * 8);
        batch->addChild(s, i % 3);
    }
    frame();
    EXPECT_EQ(director().drawCallsLastFrame(), 1);
    EXPECT_EQ(director().getRenderer()->lastFrameStats().quads, 1000);
    // The batch keeps z-order: of the sprites covering (2, 2), the one at (0, 8) has
    // the highest z and shows its bottom-right (white) cell there.
    shot = screen();
    EXPECT_TRUE(pixelNear(at(shot, 2, 2), kWhite)) << "bottom-right cell of the sprite at the origin";
}

// A row of cells, each a frame of one texture holding an icon of another, all big
// enough to take draw calls of their own on a software rasterizer. Drawn a generation
// at a time the frames come in one run and the icons in another, and the screen is
// the same to the pixel: a cell's shadow (below its frame) still lies under it, a
// faded frame still fades its icon, a hidden cell still hides its icon.
TEST_F(SpriteTest, CellsDrawnByGenerationBatchAndLookTheSame) {
    RefPtr<Texture2D> frameTexture(makeCheckerTexture({kRed}, 1, 1, 8));
    RefPtr<Texture2D> iconTexture(makeCheckerTexture({kGreen}, 1, 1, 8));
    RefPtr<Texture2D> shadowTexture(makeCheckerTexture({kBlue}, 1, 1, 8));
    Node* row = Node::create();
    scene->addChild(row);
    std::vector<Sprite*> frames;
    for (int i = 0; i < 3; ++i) {
        Sprite* frame = Sprite::createWithTexture(frameTexture.get());
        frame->setScale(10);  // 80 x 80 in 83-pixel cells
        frame->setPosition(45 + static_cast<float>(i) * 83, 128);
        Sprite* icon = Sprite::createWithTexture(iconTexture.get());
        icon->setScale(0.85f);  // 68 x 68
        icon->setPosition(4, 4);
        frame->addChild(icon);
        row->addChild(frame);
        frames.push_back(frame);
    }
    Sprite* shadow = Sprite::createWithTexture(shadowTexture.get());
    shadow->setPosition(3.5f, 3.5f);  // 5 pixels down and left of its frame
    frames[0]->addChild(shadow, -1);
    frames[1]->setOpacity(128);
    frames[1]->setCascadeOpacityEnabled(true);
    frames[2]->setVisible(false);

    frame();
    const int callsInTreeOrder = director().drawCallsLastFrame();
    const Image inTreeOrder = screen();
    row->setDrawsChildrenByGeneration(true);
    frame();
    const int callsByGeneration = director().drawCallsLastFrame();
    const Image byGeneration = screen();

    EXPECT_EQ(callsInTreeOrder, 5);   // shadow, frame, icon, frame, icon
    EXPECT_EQ(callsByGeneration, 3);  // shadow, both frames, both icons
    EXPECT_TRUE(inTreeOrder.data() == byGeneration.data()) << "the cells look different drawn by generation";
    EXPECT_TRUE(pixelNear(at(byGeneration, 45, 128), kGreen)) << "the first icon";
    EXPECT_TRUE(pixelNear(at(byGeneration, 45, 165), kRed)) << "the first frame around its icon";
    EXPECT_TRUE(pixelNear(at(byGeneration, 3, 86), kBlue)) << "the first frame's shadow below its corner";
    EXPECT_TRUE(pixelNear(at(byGeneration, 128, 128), Color4B(64, 128, 0, 255), 4))
        << "the faded icon over its faded frame";
    EXPECT_TRUE(pixelNear(at(byGeneration, 211, 128), kBlack)) << "the hidden cell";
}

// Sprites wholly off the screen cost nothing; one that shows even a sliver is drawn.
TEST_F(SpriteTest, OnlySpritesReachingTheScreenAreDrawn) {
    struct Place {
        Vec2 at;
        bool drawn;
    };
    // The 16 x 16 picture, centred on each place, on the 256 x 256 screen.
    const Place places[] = {{{128, 128}, true},  {{-7, 128}, true},   {{263, 100}, true}, {{-9, 128}, false},
                            {{265, 100}, false}, {{128, -20}, false}, {{128, 400}, false}};
    for (const Place& p : places) {
        Sprite* s = Sprite::createWithTexture(quadrants.get());
        s->setPosition(p.at);
        scene->addChild(s);
        frame();
        EXPECT_EQ(director().getRenderer()->lastFrameStats().quads, p.drawn ? 1 : 0) << p.at.x << "," << p.at.y;
        s->removeFromParentAndCleanup(true);
    }
}

TEST_F(SpriteTest, BatchRefusesStrangers) {
    captureWarnings();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(quadrants.get());
    RefPtr<Texture2D> other(makeCheckerTexture({kRed}, 1, 1));
    batch->addChild(Sprite::createWithTexture(other.get()));
    EXPECT_TRUE(warned("another texture"));
    batch->addChild(Node::create());
    EXPECT_TRUE(warned("only sprites"));
    EXPECT_EQ(batch->getChildrenCount(), 0u);
}

TEST_F(SpriteTest, MissingPictureGivesNullAndALogLine) {
    captureWarnings();
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_TRUE(warned("no such picture"));
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_TRUE(warned("null frame"));
}

TEST_F(SpriteTest, CreateFromFileGoesThroughTheTextureCache) {
    Image img(4, 4);
    for (size_t i = 0; i < img.data().size(); i += 4) {
        img.data()[i] = 0;
        img.data()[i + 1] = 255;
        img.data()[i + 2] = 0;
        img.data()[i + 3] = 255;
    }
    test::TempFolder scratch("petcare-sprite");
    std::string path = scratch.file("green.png");
    ASSERT_TRUE(img.saveToFile(path));
    Sprite* a = Sprite::create(path);
    Sprite* b = Sprite::create(path);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(a->getContentSize(), Size(4, 4));

    // Purging keeps what is in use and drops what is not.
    TextureCache* cache = director().getTextureCache();
    scene->addChild(a);
    frame();  // b is gone with the pool
    director().purgeCachedData();
    EXPECT_EQ(cache->textureCount(), 1u);
    a->removeFromParent();
    frame();
    director().purgeCachedData();
    EXPECT_EQ(cache->textureCount(), 0u);
}

}  // namespace
}  // namespace eng::test
