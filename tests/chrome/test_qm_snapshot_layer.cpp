// QmSnapshotLayer on the headless screen: the camera flash hides and freezes the
// buttons for 0.55 s, a button hidden before the layer entered the stage never
// shows, the portrait and landscape layouts of frame, photo and buttons, the
// fit-to-screen rule, the captured page on screen the right way up, closing,
// swallowing the page's touches, the frame's picture held only while shown, and
// pictures that cannot be had.
#include <gtest/gtest.h>

#include "chrome/QmSnapshotLayer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DesignResolution.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/chrome/ChromeTestSupport.h"
#include "toolkit/nodes/KzSprite.h"

namespace chrometest {
namespace {

using chrometest::operator<<;  // case names in test output

using eng::Color4B;
using eng::Rect;
using eng::Vec2;

// The tags are all different, so the click log tells which button answered a tap.
constexpr int kEmail = 102, kShare = 104, kAlbum = 110, kPageButtonTag = 7;
const Color4B kBlue(0, 0, 255, 255);

// The path comes back as a temporary string, so a caller that needs a plain char pointer keeps the
// string in a local first, as the picture file test does with its file variable.
std::string dataFile(const char* name) { return std::string(PETCARE_TEST_DATA) + "/" + name; }

class SnapshotLayerTest : public ChromeTest {
protected:
    // The page's photo view: close button and three action buttons, as the pages add them.
    QmSnapshotLayer* makeLayer() {
        QmSnapshotLayer* layer = QmSnapshotLayer::create();
        layer->setOnButtonClick(clicks_.get(), QM_CLICK(&ClickLog::onClick));
        layer->addButton("button/snapshot/close.png", QmSnapshotLayer::kCloseButtonTag, 1, 0, 0, nullptr, nullptr,
                         -128);
        layer->addButton("button/snapshot/facebook.png", kShare, 0.7f, 0, 0, "_", "selected", -128);
        layer->addButton("button/snapshot/email.png", kEmail, 0.7f, 0, 0, "_", "selected", -128);
        layer->addButton("button/snapshot/photos.png", kAlbum, 0.7f, 0, 0, "_", "selected", -128);
        return layer;
    }
    static KzSprite* button(QmSnapshotLayer* layer, int tag) {
        for (const auto& b : layer->getButtons())
            if (b->getTag() == tag) return b.get();
        return nullptr;
    }
    // Where a node's centre is on screen.
    static Vec2 onScreen(eng::Node* node) {
        Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(Vec2(box.midX(), box.midY()));
    }
};

// The steps straddle the 0.55 s wait. One frame and 480 ms come to about 0.5 s, when everything is
// still hidden, and 80 ms more passes the limit.
TEST_F(SnapshotLayerTest, DuringTheFlashTheButtonsAreInvisibleAndDeadThenAppearAfterFiftyFiveHundredths) {
    QmSnapshotLayer* layer = put(makeLayer(), 9999);
    layer->snapShow(scene_, true, true);
    frames(1);
    ASSERT_TRUE(layer->isVisible());
    ASSERT_NE(layer->getFlashSprite(), nullptr);
    EXPECT_TRUE(layer->getFlashSprite()->isVisible());
    // The position is taken while the button is still hidden, and the same point is tapped again
    // after the flash. Only the state of the view differs between the two taps.
    Vec2 email = onScreen(button(layer, kEmail));
    for (int tag : {kShare, kEmail, kAlbum}) EXPECT_FALSE(button(layer, tag)->isVisible()) << tag;
    EXPECT_FALSE(layer->getCloseButton()->isVisible());
    EXPECT_FALSE(layer->getPhotoSprite()->isVisible());
    tap(email);
    EXPECT_TRUE(clicks_->tags.empty()) << "a button under the flash must not react";

    advanceMs(480);  // 0.5 s after the capture: still waiting
    EXPECT_FALSE(button(layer, kEmail)->isVisible());
    advanceMs(80);
    for (int tag : {kShare, kEmail, kAlbum}) EXPECT_TRUE(button(layer, tag)->isVisible()) << tag;
    EXPECT_TRUE(layer->getCloseButton()->isVisible());
    EXPECT_TRUE(layer->getPhotoSprite()->isVisible());
    EXPECT_FALSE(layer->getFlashSprite()->isVisible());
    tap(email);
    EXPECT_EQ(clicks_->tags, std::vector<int>{kEmail});
}

// Entering the stage records for each button whether it was visible at that moment, and showing
// the view goes by that record. Share is hidden before put() and stays hidden; album is hidden
// after it and comes back.
TEST_F(SnapshotLayerTest, AButtonHiddenBeforeTheLayerEnteredTheStageIsNeverShown) {
    QmSnapshotLayer* layer = makeLayer();
    button(layer, kShare)->setVisible(false);
    put(layer, 9999);
    button(layer, kAlbum)->setVisible(false);  // hidden after entry: the view shows it again
    EXPECT_EQ(QmSnapshotLayer::entryState(button(layer, kShare)), QmSnapshotLayer::HiddenAtEntry);
    EXPECT_EQ(QmSnapshotLayer::entryState(button(layer, kAlbum)), QmSnapshotLayer::VisibleAtEntry);
    // Both ways of opening must respect the entry state. The 0.6 s wait outlasts the 0.55 s flash
    // of the animated pass, and hide() closes the view so that the second pass opens it afresh.
    for (bool animate : {true, false}) {
        layer->snapShow(scene_, true, animate);
        advance(0.6);
        EXPECT_FALSE(button(layer, kShare)->isVisible()) << "animate " << animate;
        EXPECT_TRUE(button(layer, kEmail)->isVisible()) << "animate " << animate;
        EXPECT_TRUE(button(layer, kAlbum)->isVisible()) << "animate " << animate;
        layer->hide(false);
    }
    tap(onScreen(button(layer, kShare)));
    EXPECT_TRUE(clicks_->tags.empty());
}

// Traced through, the frame spans y 7.5 to 1355.5. The photo's top lies (768 - 16 - 614.4) / 2 =
// 68.8 below the frame's top, at 1286.7, and its bottom at 196.3.
TEST_F(SnapshotLayerTest, PortraitLayoutPutsThePhotoWithEqualMarginsAndTheRowBelowIt) {
    QmSnapshotLayer* layer = put(makeLayer(), 9999);
    layer->snapShow(scene_, true, false);
    // A 768 x 1363 capture in the 768 x 1100 frame: the frame is stretched to
    // (1363 - 15) / 1100 and the photo drawn at 0.8.
    Rect F = layer->getFrameSprite()->getBoundingBox();
    EXPECT_NEAR(F.size.width, 768, 0.01f);
    EXPECT_NEAR(F.size.height, 1348, 0.01f);
    EXPECT_NEAR(F.midY(), 681.5f, 0.01f);
    Rect P = layer->getPhotoSprite()->getBoundingBox();
    EXPECT_NEAR(P.size.width, 614.4f, 0.01f);
    EXPECT_NEAR(P.size.height, 1090.4f, 0.01f);
    EXPECT_NEAR(P.maxY(), F.maxY() - (768 - 16 - 614.4f) / 2, 0.01f);
    EXPECT_NEAR(P.midX(), 384, 0.01f);
    // With anchor (1, 1) the position names the button's top right corner, which lies 5 points in
    // from the frame's right edge and level with its top.
    Vec2 close = layer->getCloseButton()->getPosition();
    EXPECT_NEAR(close.x, F.maxX() - 5, 0.01f);
    EXPECT_NEAR(close.y, F.maxY(), 0.01f);
    EXPECT_EQ(layer->getCloseButton()->getAnchorPoint(), Vec2(1, 1));
    // Three 84-point buttons spread over the photo's width with equal gaps.
    float rowY = P.minY() - (P.minY() - (F.minY() + F.size.height / 1100 * 34)) / 2;
    // The gap is (614.4 - 252) / 4 = 90.6: three buttons leave four gaps, the outer two included.
    // From the photo's left edge at 76.8 the centres fall at 209.4, 384 and 558.6.
    float gap = (614.4f - 3 * 84) / 4;
    float x = P.minX();
    // The buttons stand from left to right in the order makeLayer() added them. Each turn moves x
    // by a gap and half a button to the centre, then by the other half to the right edge.
    for (int tag : {kShare, kEmail, kAlbum}) {
        x += gap + 42;
        EXPECT_NEAR(button(layer, tag)->getPositionX(), x, 0.01f) << tag;
        EXPECT_NEAR(button(layer, tag)->getPositionY(), rowY, 0.01f) << tag;
        x += 42;
    }
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
}

// A landscape window (design area wider than tall) lays the view out sideways.
class SnapshotLayerLandscapeTest : public SnapshotLayerTest {
protected:
    eng::Size screenSize() const override { return eng::Size(1363, 768); }
    // The design size can only be set once the base fixture is up. A failed ASSERT in the base
    // SetUp leaves only that function, so without the check this one would carry on with a
    // half-built fixture.
    void SetUp() override {
        SnapshotLayerTest::SetUp();
        if (HasFatalFailure()) return;
        eng::Director::instance().setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::NoBorder);
    }
};

TEST_F(SnapshotLayerLandscapeTest, TheFrameTakesTheWindowHeightAndThePhotoSitsHighInIt) {
    QmSnapshotLayer* layer = put(makeLayer(), 9999);
    EXPECT_NEAR(layer->getScaleToHeight(), 768.0f / 1100, 1e-5f);
    layer->snapShow(scene_, true, false);
    // A 1363 x 768 capture: the frame is (1363 - 20) points wide and the window high.
    Rect F = layer->getFrameSprite()->getBoundingBox();
    EXPECT_NEAR(F.size.width, 1343, 0.01f);
    EXPECT_NEAR(F.size.height, 768, 0.01f);
    float fsx = 1343.0f / 768, fsy = 768.0f / 1100;
    Vec2 close = layer->getCloseButton()->getPosition();
    // Unlike in portrait, the anchor is the button's middle, so the position below is its centre.
    EXPECT_EQ(layer->getCloseButton()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_NEAR(close.x, F.maxX() - fsx * 66, 0.01f);
    EXPECT_NEAR(close.y, F.maxY() - fsy * 42, 0.01f);
    Rect P = layer->getPhotoSprite()->getBoundingBox();
    EXPECT_NEAR(P.size.height, 768 * 0.775f, 0.01f);
    // The photo is 595.2 points high in a frame of 768. Of the 172.8 points left over, 0.4 go
    // above it (69.1) and the rest below (103.7).
    EXPECT_NEAR(P.maxY(), F.maxY() - (768 - 768 * 0.775f) * 0.4f, 0.01f);
    EXPECT_NEAR(P.midX(), 1363 / 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
    // The view works there too: the close button answers a real tap.
    tap(onScreen(layer->getCloseButton()));
    EXPECT_EQ(clicks_->tags, std::vector<int>{QmSnapshotLayer::kCloseButtonTag});
}

// One button is not centred as a row of one would be. Its centre is half its width (42) and a
// 20-point margin in from the photo's right edge, here 691.2 - 62 = 629.2.
TEST_F(SnapshotLayerTest, ASingleActionButtonSitsAtThePhotosRightEdge) {
    QmSnapshotLayer* layer = QmSnapshotLayer::create();
    KzSprite* only = layer->addButton("button/snapshot/email.png", kEmail, 0.7f, 0, 0, nullptr, nullptr, -128);
    put(layer, 9999);
    layer->snapShow(scene_, true, false);
    Rect P = layer->getPhotoSprite()->getBoundingBox();
    EXPECT_NEAR(only->getPositionX(), P.maxX() - 42 - 20, 0.01f);
}

struct FitCase {
    const char* name;
    Rect capture;        // the empty rectangle: the whole visible area
    float scaleToWidth;  // 0: keep the computed one
    float layerScale;
};

class SnapshotLayerFitTest : public SnapshotLayerTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(SnapshotLayerFitTest, AFrameLargerThanTheVisibleAreaShrinksTheWholeView) {
    const FitCase& c = GetParam();
    QmSnapshotLayer* layer = put(makeLayer(), 9999);
    if (c.scaleToWidth > 0) layer->setScaleToWidth(c.scaleToWidth);
    layer->snapShow(scene_, c.capture, true, false);
    EXPECT_NEAR(layer->getScale(), c.layerScale, 1e-4f) << c.name;
    // Whatever the scale, the frame stays centred and inside the window's width.
    Rect F = layer->getFrameSprite()->getBoundingBox();
    Vec2 left = layer->convertToWorldSpace(Vec2(F.minX(), F.midY()));
    Vec2 right = layer->convertToWorldSpace(Vec2(F.maxX(), F.midY()));
    EXPECT_GE(left.x, -0.01f) << c.name;
    EXPECT_LE(right.x, 768.01f) << c.name;
    EXPECT_NEAR(left.y, 681.5f, 0.01f) << c.name;
    const Vec2 top = layer->convertToWorldSpace(Vec2(F.midX(), F.maxY()));
    EXPECT_LE(top.y, 1363.01f) << c.name;
}

// A 300 x 1300 capture stretches the frame to (768 x 1300 / 300 - 15) points high.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SnapshotLayerFitTest,
    ::testing::Values(FitCase{"fits", Rect(), 0, 1.0f}, FitCase{"too wide", Rect(), 1.2f, 768 / (768 * 1.2f)},
                      FitCase{"too tall", Rect(0, 0, 300, 1300), 0, 1363 / (768 * 1300 / 300.0f - 15)},
                      // Shrunk to the width it would still be cut at the bottom.
                      FitCase{"too wide and taller still", Rect(0, 0, 300, 1300), 1.2f,
                              1363 / (768 * 1.2f * 1300 / 300.0f - 15)}));

// Each show must work out the layer's scale anew. If it were only ever reduced, the 0.411 left by
// the tall capture would also shrink the full-page photo, which fits at 1.
TEST_F(SnapshotLayerTest, ALargePhotoAfterASmallOneLeavesNoStaleScale) {
    QmSnapshotLayer* layer = put(makeLayer(), 9999);
    layer->snapShow(scene_, Rect(0, 0, 300, 1300), true, false);
    // Without this shrink the last check would pass even if the scale were never reset, so the
    // test stops here if it did not happen.
    ASSERT_LT(layer->getScale(), 1.0f);
    layer->hide(false);
    layer->snapShow(scene_, true, false);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
}

// The blue patch lies low and left on the page, so a flipped capture would show it elsewhere. The
// point (150, 1113) is its place mirrored top to bottom, and (600, 250) lies where a left-right
// mirror would put it.
TEST_F(SnapshotLayerTest, ThePhotoShowsTheCapturedPageTheRightWayUp) {
    eng::Sprite* blue = eng::Sprite::create(dataFile("blue_page.png"));
    blue->setPosition(Vec2(150, 250));  // covers x 50..250, y 200..300 of the page
    put(blue);
    QmSnapshotLayer* layer = put(makeLayer(), 9999);
    frames(1);
    layer->snapShow(scene_, true, false);
    frames(1);
    Rect P = layer->getPhotoSprite()->getBoundingBox();
    // Maps a page point into the photo, which is the page at 0.8 measured from the photo's lower
    // left corner. Page (150, 250) lands at (76.8 + 120, 196.3 + 200) = (196.8, 396.3).
    auto photoPoint = [&P](const Vec2& page) { return Vec2(P.minX() + page.x * 0.8f, P.minY() + page.y * 0.8f); };
    eng::Image shot = screenshot();
    EXPECT_TRUE(expectPixelNear(shot, photoPoint(Vec2(150, 250)), kBlue, 6));
    EXPECT_TRUE(expectPixelNear(shot, photoPoint(Vec2(150, 1363 - 250)), Color4B(255, 255, 255, 255), 6))
        << "upside down";
    EXPECT_TRUE(expectPixelNear(shot, photoPoint(Vec2(600, 250)), Color4B(255, 255, 255, 255), 6));
}

// The layer closes itself on this tap and still forwards the click. The action buttons are
// disabled along with it, not merely hidden.
TEST_F(SnapshotLayerTest, TheCloseButtonHidesTheViewAndTellsTheReceiver) {
    QmSnapshotLayer* layer = put(makeLayer(), 9999);
    layer->snapShow(scene_, true, false);
    frames(1);
    tap(onScreen(layer->getCloseButton()));
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(layer->isEnabled());
    EXPECT_FALSE(button(layer, kEmail)->isEnabled());
    EXPECT_EQ(clicks_->tags, std::vector<int>{QmSnapshotLayer::kCloseButtonTag});
}

// The frame is the biggest picture of every page: it is in memory only while a
// photo is shown, whichever way the view is closed, and comes back for the next one.
TEST_F(SnapshotLayerTest, TheFramePictureIsHeldOnlyWhileAPhotoIsShown) {
    eng::TextureCache* cache = eng::Director::instance().getTextureCache();
    auto framePicture = [cache] { return cache->textureForKey(QmSnapshotLayer::kFrameFile); };
    QmSnapshotLayer* layer = put(makeLayer(), 9999);
    frames(1);
    EXPECT_EQ(framePicture(), nullptr) << "held before any photo";
    EXPECT_EQ(layer->getFrameSprite()->getContentSize(), eng::Size(768, 1100));
    for (bool byCloseButton : {true, false}) {
        layer->snapShow(scene_, true, false);
        frames(1);
        ASSERT_NE(framePicture(), nullptr) << "shown without its frame";
        EXPECT_EQ(layer->getFrameSprite()->getTexture(), framePicture());
        EXPECT_EQ(layer->getFrameSprite()->getTextureRect(), Rect(0, 0, 768, 1100));
        layer->snapShow(scene_, true, false);  // a second photo keeps the same picture
        EXPECT_EQ(layer->getFrameSprite()->getTexture(), framePicture());
        if (byCloseButton) tap(onScreen(layer->getCloseButton()));
        else
            layer->hide(false);
        EXPECT_EQ(framePicture(), nullptr) << "still held after closing, by close button " << byCloseButton;
        EXPECT_EQ(layer->getFrameSprite()->getTexture(), nullptr);
    }
}

// The frame begins at y = 7.5 and the button row ends near 81, so (384, 60) hits the frame but no
// button, and (5, 5) misses even the frame. Neither tap may click anything while the view is up.
TEST_F(SnapshotLayerTest, WhileShownThePageUnderneathGetsNoTouch) {
    addPageButton(Vec2(384, 60), kPageButtonTag);  // below the button row, inside the frame
    QmSnapshotLayer* layer = put(makeLayer(), 9999);
    // The first tap shows that the page button works and that a layer on stage but not yet shown
    // lets touches through. Without it the empty log further down would prove nothing.
    tap(Vec2(384, 60));
    EXPECT_EQ(clicks_->tags, std::vector<int>{kPageButtonTag});
    layer->snapShow(scene_, true, false);
    frames(1);
    clicks_->tags.clear();
    tap(Vec2(384, 60));
    tap(Vec2(5, 5));
    EXPECT_TRUE(clicks_->tags.empty());
    layer->hide(false);
    tap(Vec2(384, 60));
    EXPECT_EQ(clicks_->tags, std::vector<int>{kPageButtonTag});
}

// The view is closed before the bad calls, so a failed load that opened it, or opened it empty,
// would show up as a visible layer.
TEST_F(SnapshotLayerTest, APictureFileIsShownAndAMissingOneChangesNothing) {
    QmSnapshotLayer* layer = put(makeLayer(), 9999);
    std::string file = dataFile("red_panel.png");
    layer->snapShow(file.c_str(), false);
    ASSERT_TRUE(layer->isVisible());
    ASSERT_NE(layer->getPhotoSprite()->getTexture(), nullptr);
    EXPECT_EQ(layer->getPhotoSprite()->getTexture()->pixelsWide(), 300);
    layer->hide(false);
    captureWarnings();
    layer->snapShow("no/such/picture.png", true);
    EXPECT_TRUE(warned("snapShow: no picture \"no/such/picture.png\""));
    EXPECT_FALSE(layer->isVisible());
    layer->show(nullptr, true);
    EXPECT_TRUE(warned("show: no picture to show"));
    EXPECT_FALSE(layer->isVisible());
}

TEST_F(SnapshotLayerTest, AButtonWithoutAPictureIsNotAddedAndIsLogged) {
    QmSnapshotLayer* layer = makeLayer();
    captureWarnings();
    EXPECT_EQ(layer->addButton("button/snapshot/none.png", 5, 1, 0, 0, nullptr, nullptr, -128), nullptr);
    EXPECT_TRUE(warned("addButton: no picture \"button/snapshot/none.png\" for button 5"));
    // makeLayer() made four addButton calls, but the close button is kept apart from this list.
    // Three is therefore the unchanged count.
    EXPECT_EQ(layer->getButtons().size(), 3u);
}

}  // namespace
}  // namespace chrometest
