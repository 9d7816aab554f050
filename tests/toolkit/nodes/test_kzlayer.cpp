// KzLayer on headless screenshots and through the real dispatcher: clipping that
// follows a moved and scaled layer (and nests, and holds in a screen capture), the
// hit area taken from the toolkit children, the forwarded look and fades, enabling,
// loading and cloning.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/toolkit/base/KzTouchTestSupport.h"
#include "toolkit/nodes/KzLayer.h"

namespace kztest {
namespace {

using eng::Color4B;
using eng::Rect;
using eng::Vec2;

// Black is what the tests expect wherever nothing is drawn. Red is how tile.png shows, and green
// is its disabled picture.
const Color4B kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kWhite(255, 255, 255, 255);

class KzLayerTest : public KzTouchTest {
protected:
    // A layer placed by its bottom-left corner, so its transform is easy to state.
    KzLayer* makeLayer(const Vec2& at, float scale) {
        KzLayer* layer = KzLayer::create();
        // With the anchor at the corner, a local point p lands at `at` + p * `scale`. For a layer
        // at (100,200) with scale 2, the local point (50,50) lands at (200,300).
        layer->setAnchorPoint(Vec2(0, 0));
        layer->setPosition(at);
        layer->setScale(scale);
        return layer;
    }
    // A white 400 x 400 square with its corner at the layer's origin.
    void fillWithWhite(eng::Node* layer) {
        eng::Sprite* white = eng::Sprite::create(dataFile("white.png"));
        // A failed ASSERT leaves only this helper, not the test that called it. It also needs a
        // function that returns void.
        ASSERT_NE(white, nullptr);
        white->setAnchorPoint(Vec2(0, 0));
        // The picture is 40 x 40, so a scale of 10 gives the 400 x 400 square, before the layer's
        // own scale.
        white->setScale(10);
        layer->addChild(white);
    }
    ::testing::AssertionResult shows(const Vec2& at, Color4B want, int tolerance = 3) {
        // The result is returned rather than checked here, so a failure is reported at the
        // caller's line and can carry the caller's message.
        return expectPixelNear(screenshot(), at, want, tolerance);
    }
};

// `at` and `scale` place the layer, and `clip` is the rectangle handed to it. In the layer's own
// space, the clip moves and scales with the layer: for "moved and scaled down" the corner is 100 +
// 50 * 0.5 = 125 and 200 + 50 * 0.5 = 225, and the side is 200 * 0.5 = 100. In parent space, the
// layer's position and scale do not apply, so `clip` and `worldClip` are equal.
struct ClipCase {
    const char* name;
    Vec2 at;
    float scale;
    bool inParentSpace;
    Rect clip;
    Rect worldClip;  // where the picture must show, and only there
};

class KzLayerClipTest : public KzLayerTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(KzLayerClipTest, DrawsOnlyInsideTheClipRectangleWhereverTheLayerIs) {
    const ClipCase& c = GetParam();
    KzLayer* layer = put(makeLayer(c.at, c.scale));
    fillWithWhite(layer);
    layer->setClipArea(c.clip, c.inParentSpace);
    frames(1);
    const Rect& w = c.worldClip;
    EXPECT_TRUE(shows(Vec2(w.midX(), w.midY()), kWhite)) << c.name;
    // The probes stay 2 inside and 3 outside the edges, so the rounding of an edge to whole pixels
    // cannot decide the result.
    EXPECT_TRUE(shows(Vec2(w.minX() + 2, w.minY() + 2), kWhite)) << c.name;
    EXPECT_TRUE(shows(Vec2(w.maxX() - 2, w.maxY() - 2), kWhite)) << c.name;
    // In every case these four points lie on the white square, so black here can only come from
    // the clip.
    for (const Vec2& out : {Vec2(w.minX() - 3, w.midY()), Vec2(w.maxX() + 3, w.midY()), Vec2(w.midX(), w.minY() - 3),
                            Vec2(w.midX(), w.maxY() + 3)})
        EXPECT_TRUE(shows(out, kBlack)) << c.name << " at " << out.x << "," << out.y;
    EXPECT_EQ(layer->getLastScissorRect(), w) << c.name;
    layer->setClipEnabled(false);
    frames(1);
    // The point just left of the clip, black before, turns white, which proves that the picture
    // does reach there.
    EXPECT_TRUE(shows(Vec2(w.minX() - 3, w.midY()), kWhite)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Places, KzLayerClipTest,
    ::testing::Values(ClipCase{"still", {0, 0}, 1, false, {50, 50, 100, 100}, {50, 50, 100, 100}},
                      ClipCase{"moved", {100, 200}, 1, false, {50, 50, 100, 100}, {150, 250, 100, 100}},
                      ClipCase{"moved and scaled up", {100, 200}, 2, false, {50, 50, 100, 100}, {200, 300, 200, 200}},
                      ClipCase{
                          "moved and scaled down", {100, 200}, 0.5f, false, {50, 50, 200, 200}, {125, 225, 100, 100}},
                      ClipCase{"in parent space", {100, 200}, 2, true, {150, 250, 100, 100}, {150, 250, 100, 100}}),
    [](const ::testing::TestParamInfo<ClipCase>& i) { return "case" + std::to_string(i.index); });

TEST_F(KzLayerTest, NestedClipsShowOnlyWhereBothAllow) {
    // In world coordinates the outer clip covers 100 to 300 on both axes and the inner one 200 to
    // 400, so only 200 to 300 may show. The white square spans 100 to 500 and lies under all three
    // probes.
    KzLayer* outer = put(makeLayer(Vec2(100, 100), 1));
    outer->setClipArea(Rect(0, 0, 200, 200));
    KzLayer* inner = put(makeLayer(Vec2(0, 0), 1), outer);
    inner->setClipArea(Rect(100, 100, 200, 200));
    fillWithWhite(inner);
    frames(1);
    EXPECT_TRUE(shows(Vec2(250, 250), kWhite));
    EXPECT_TRUE(shows(Vec2(350, 350), kBlack));  // inside the inner clip only
    EXPECT_TRUE(shows(Vec2(150, 150), kBlack));  // inside the outer clip only
}

// A list of 40 x 40 tiles (the picture's own size) in a column, as a scroll layer holds them; the clip shows
// rows 1 to 3 fully and row 4 in part. Tiles wholly outside are not even submitted.
TEST_F(KzLayerTest, TilesOutsideTheClipAreNotDrawnAtAll) {
    auto quads = [] { return eng::Director::instance().getRenderer()->lastFrameStats().quads; };
    frames(1);
    const int others = quads();  // whatever the fixture's scene draws
    KzLayer* list = put(makeLayer(Vec2(100, 100), 1));
    // The clip runs from 40 to 180 in the layer. Rows 1 to 3 fill 40 to 160, and row 4, from 160
    // to 200, is cut at 180, which makes four quads. Row 0 ends exactly at 40 and must not count.
    // In the world the clip ends at 100 + 180 = 280, between the probes at 275 and 285.
    list->setClipArea(Rect(0, 40, 40, 140));
    for (int row = 0; row < 10; ++row) {
        eng::Sprite* tile = eng::Sprite::create(dataFile("white.png"));
        ASSERT_NE(tile, nullptr);
        tile->setAnchorPoint(Vec2(0, 0));
        tile->setPosition(Vec2(0, float(row * 40)));
        list->addChild(tile);
    }
    frames(1);
    EXPECT_EQ(quads() - others, 4);
    EXPECT_TRUE(shows(Vec2(120, 210), kWhite));  // row 2
    EXPECT_TRUE(shows(Vec2(120, 275), kWhite));  // the part of row 4 inside
    EXPECT_TRUE(shows(Vec2(120, 285), kBlack));  // row 4 past the clip
    EXPECT_TRUE(shows(Vec2(120, 130), kBlack));  // row 0, below it
    list->setClipEnabled(false);
    frames(1);
    // All ten rows are submitted once the clip is off, so the lower count above came from the clip
    // and not from the edge of the screen.
    EXPECT_EQ(quads() - others, 10);
}

// A picture drawn into a render texture while a clipped layer draws is in the
// texture's own space, so the layer's clip says nothing about it.
class RenderingSprite : public eng::Sprite {
public:
    static RenderingSprite* create(eng::RenderTexture* into, eng::Sprite* stamp) {
        auto* s = eng::createAutoreleased<RenderingSprite>();
        s->into_ = into;
        s->stamp_ = stamp;
        return s;
    }
    void draw(eng::Renderer& renderer, const eng::AffineTransform& toWorld, uint8_t opacity) override {
        // Runs while the clipped layer is being drawn, so the layer's clip is in force when the
        // texture is begun. The sprite draws nothing of its own to the screen.
        into_->beginWithClear(0, 0, 0, 0);
        into_->visitNode(stamp_);
        into_->end();
    }

protected:
    ENG_CREATABLE
    RenderingSprite() = default;

private:
    // Plain pointers that own nothing: the test has to keep both objects alive for as long as this
    // sprite may be drawn.
    eng::RenderTexture* into_ = nullptr;
    eng::Sprite* stamp_ = nullptr;
};

TEST_F(KzLayerTest, DrawingIntoATextureInsideAClipIsNotCulled) {
    eng::RenderTexture* rt = eng::RenderTexture::create(40, 40);
    ASSERT_NE(rt, nullptr);
    // Neither the texture nor the stamp is added to the scene, so the test holds its own
    // references to keep them alive through the frame and the readback.
    eng::RefPtr<eng::RenderTexture> keep(rt);
    eng::Sprite* stamp = eng::Sprite::create(dataFile("white.png"));
    ASSERT_NE(stamp, nullptr);
    eng::RefPtr<eng::Sprite> keepStamp(stamp);
    stamp->setAnchorPoint(Vec2(0, 0));
    KzLayer* list = put(makeLayer(Vec2(300, 300), 1));
    list->setClipArea(Rect(0, 0, 100, 100));  // far from the texture's own (0, 0, 40, 40)
    list->addChild(RenderingSprite::create(rt, stamp));
    frames(1);
    const eng::Image drawn = rt->newImage();
    ASSERT_FALSE(drawn.empty());
    // The texture is cleared to zero before the stamp is drawn, so a culled stamp would leave 0
    // here.
    EXPECT_EQ(drawn.pixel(20, 20)[0], 255);
}

TEST_F(KzLayerTest, ScreenCaptureKeepsTheClip) {
    KzLayer* layer = put(makeLayer(Vec2(100, 200), 2));
    fillWithWhite(layer);
    // In the world this is 200 to 400 across and 300 to 500 up. The white square starts at x =
    // 100, so without the clip the probe at 195 below would be white.
    layer->setClipArea(Rect(50, 50, 100, 100));
    ASSERT_NE(KzUtils::captureScreen(scene_, false), nullptr);
    const eng::Image* img = KzUtils::getLastScreenShotImage();
    ASSERT_NE(img, nullptr);
    auto red = [img](int x, int y) { return img->pixel(x, img->height() - 1 - y)[0]; };  // rows top down
    EXPECT_EQ(red(300, 400), 255);
    EXPECT_EQ(red(195, 400), 0);
    EXPECT_EQ(red(405, 400), 0);
    // The flag must be down again after the capture, or later frames would still be treated as
    // part of one.
    EXPECT_FALSE(KzUtils::s_isCaptureScreen);
}

TEST_F(KzLayerTest, AnEmptyLayerIsTouchableExactlyOverItsButtons) {
    KzLayer* layer = makeLayer(Vec2(0, 0), 1);
    layer->setName("panel");
    // With no size of its own, the layer can be hit only through the area its children give it.
    layer->setContentSize(eng::Size(0, 0));
    log_->listenToClicks(layer);
    put(layer);
    layer->addChild2(makeSprite("b1", Vec2(100, 100), "tile.png"));
    layer->addChild2(makeSprite("b2", Vec2(300, 200), "tile.png"));
    // The 40 x 40 buttons centred on (100,100) and (300,200) reach from 80 to 320 across and from
    // 80 to 220 up, which makes 240 x 140.
    EXPECT_EQ(layer->getContentRectInWorld(), Rect(80, 80, 240, 140));
    EXPECT_EQ(layer->getContentScaleSize(), eng::Size(240, 140));
    struct Tap {
        Vec2 at;
        bool click;
    };
    // The area is one box around both buttons, not the buttons themselves: (200,150) touches
    // neither and still clicks the panel. (70,150) lies 10 left of the box and (200,225) lies 5
    // above it.
    for (const Tap& t : {Tap{{200, 150}, true}, Tap{{70, 150}, false}, Tap{{315, 215}, true}, Tap{{200, 225}, false}}) {
        log_->events.clear();
        tap(t.at);
        EXPECT_EQ(log_->count("panel:click"), t.click ? 1 : 0) << t.at.x << "," << t.at.y;
    }
}

TEST_F(KzLayerTest, WithoutToolkitChildrenTheHitAreaIsTheLayersOwn) {
    KzLayer* layer = put(makeLayer(Vec2(10, 20), 2));
    layer->setContentSize(eng::Size(50, 30));
    put(eng::Sprite::create(dataFile("tile.png")), layer);  // plain children do not count
    // The layer's size is scaled by 2, from 50 x 30 to 100 x 60, and placed at its position. The
    // untransformed rectangle below leaves out both steps.
    EXPECT_EQ(layer->getContentRectInWorld(), Rect(10, 20, 100, 60));
    EXPECT_EQ(layer->getContentRectNotTransform(), Rect(0, 0, 50, 30));
}

TEST_F(KzLayerTest, ColourComesFromTheFirstToolkitChildOrIsWhite) {
    KzLayer* layer = put(makeLayer(Vec2(0, 0), 1));
    put(eng::Sprite::create(dataFile("tile.png")), layer);
    // The plain sprite is the first child, yet it is passed over when the colour is looked up.
    EXPECT_EQ(layer->getColor2(), eng::Color3B::white());
    KzSprite* child = makeSprite("c", Vec2(100, 100), "white.png");
    layer->addChild2(child);
    layer->setColor2(eng::Color3B(10, 200, 30));
    layer->setOpacity2(255);
    EXPECT_EQ(layer->getColor2(), eng::Color3B(10, 200, 30));
    frames(1);
    // The child's picture is white, so the tint shows on screen unchanged.
    EXPECT_TRUE(shows(Vec2(100, 100), Color4B(10, 200, 30, 255)));
}

TEST_F(KzLayerTest, FadeInReachesEveryChildAndEndsAtTheirOpacity) {
    KzLayer* layer = put(makeLayer(Vec2(0, 0), 1));
    KzSprite* kz = makeSprite("kz", Vec2(100, 100), "tile.png");
    layer->addChild2(kz);
    // Set before the fade starts, because this is the opacity the fade must end at. Red at 128 of
    // 255 over black gives (128,0,0), while the plain sprite ends at full red.
    kz->setOpacity2(128);
    eng::Sprite* plain = put(eng::Sprite::create(dataFile("tile.png")), layer);
    plain->setPosition(Vec2(300, 100));
    layer->runActionFadeIn(0.3f, 0, false, 1, true);
    frames(1);  // at most a frame of 0.3 s in: both nearly transparent
    EXPECT_TRUE(shows(Vec2(100, 100), kBlack, 30));
    EXPECT_TRUE(shows(Vec2(300, 100), kBlack, 30));
    advance(0.4);
    EXPECT_TRUE(shows(Vec2(100, 100), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(shows(Vec2(300, 100), kRed));
}

TEST_F(KzLayerTest, FadeOutWithHideHidesTheLayerAfterDurationAndDelay) {
    KzLayer* layer = put(makeLayer(Vec2(0, 0), 1));
    KzSprite* kz = makeSprite("kz", Vec2(100, 100), "tile.png");
    layer->addChild2(kz);
    // Duration and delay add up to 0.3 s. The layer is therefore still visible at 0.25 s and
    // hidden at 0.35 s.
    layer->runActionFadeOut(0.2f, 0.1f, true, 0, true);
    advance(0.25);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(kz->isVisible());  // depth 0: the child fades but is not hidden
    advance(0.1);
    EXPECT_FALSE(layer->isVisible());
    // The child has faded out completely although it was never hidden itself.
    EXPECT_EQ(kz->getOpacity(), 0);
}

TEST_F(KzLayerTest, EnablingReachesTheChildrenAndTheirDisabledTextures) {
    KzLayer* layer = put(makeLayer(Vec2(0, 0), 1));
    KzSprite* child = makeSprite("c", Vec2(100, 100), "tile.png");
    // The suffix has to lead to a picture that looks different, so that the screenshot can tell
    // the disabled state from the normal one.
    child->setDisabledSpriteSuffix("_off", "");
    layer->addChild2(child);
    layer->setEnabled(false, true);
    frames(1);
    EXPECT_FALSE(child->isEnabled());
    EXPECT_TRUE(shows(Vec2(100, 100), kGreen));
    layer->setEnabled(true, false);
    EXPECT_FALSE(child->isEnabled());  // not recursive: the child stays as it was
}

TEST_F(KzLayerTest, UnloadHidesTheLayerAndUnloadsItsChildren) {
    KzLayer* layer = put(makeLayer(Vec2(0, 0), 1));
    KzSprite* child = makeSprite("c", Vec2(100, 100), "tile.png");
    layer->addChild2(child);
    layer->unloadSpriteTexture();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(child->isSpriteLoaded());
    // Loading undoes both effects of the unload: the layer is shown again and the child gets its
    // picture back.
    layer->loadSpriteTexture(false);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(child->isSpriteLoaded());
    frames(1);
    EXPECT_TRUE(shows(Vec2(100, 100), kRed));
}

TEST_F(KzLayerTest, ACloneKeepsTheChildrensOrderAndTags) {
    KzLayer* layer = makeLayer(Vec2(5, 6), 1);
    layer->setContentSize(eng::Size(70, 80));
    // The order of adding differs from the z-order (2, then -1), so a copy that merely adds the
    // children in turn without their z-order fails. The tags are how each copy is found again.
    layer->addChild2(makeSprite("a", Vec2(1, 1), "tile.png"), 2, 11);
    layer->addChild2(makeSprite("b", Vec2(2, 2), "tile.png"), -1, 12);
    eng::Sprite* plain = eng::Sprite::create(dataFile("tile.png"));
    layer->addChild(plain, 5, 13);
    for (bool cloneSprites : {true, false}) {
        // The second argument decides only about plain sprites: the toolkit children 11 and 12
        // must be copied in both rounds, child 13 only when it is true.
        auto* copy = static_cast<KzLayer*>(layer->clone(false, cloneSprites));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getContentSize(), eng::Size(70, 80));
        EXPECT_EQ(copy->getPosition(), Vec2(5, 6));
        ASSERT_NE(copy->getChildByTag(11), nullptr);
        ASSERT_NE(copy->getChildByTag(12), nullptr);
        EXPECT_EQ(copy->getChildByTag(11)->getLocalZOrder(), 2);
        EXPECT_EQ(copy->getChildByTag(12)->getLocalZOrder(), -1);
        EXPECT_EQ(nodeKzInstanceType(copy->getChildByTag(11)), 1);
        eng::Node* plainCopy = copy->getChildByTag(13);
        EXPECT_EQ(plainCopy != nullptr, cloneSprites);
        if (plainCopy) {
            EXPECT_EQ(plainCopy->getLocalZOrder(), 5);
        }
    }
}

TEST_F(KzLayerTest, AddingNoChildIsALogLine) {
    // Capturing has to start before the call, or the log line would be missed.
    captureWarnings();
    KzLayer* layer = put(makeLayer(Vec2(0, 0), 1));
    layer->addChild2(nullptr, 1, 2);
    EXPECT_TRUE(warned("KzLayer: addChild2: no child"));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace kztest
