// KzSprite as a child sees it, on headless screenshots: the pressed tint and
// opacity, pressed and disabled textures by suffix or whole file, the stored
// opacity surviving a load, fades that end at the stored opacity, background loads
// (also late ones that must be dropped), and missing pictures and frames.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/toolkit/base/KzTouchTestSupport.h"

namespace kztest {
namespace {

using eng::Color4B;
using eng::Vec2;

// Each test places a sprite at kAt, drives it with touches or with load, unload and fade calls,
// then reads one pixel back from a screenshot. The pictures are told apart by colour: white.png is
// white, tile.png red, tile_selected.png blue, the disabled picture green, and an empty spot shows
// the black backdrop. Loads called with false are finished on return. Loads called with true
// arrive through the texture cache in later frames, so those tests run waitForBackgroundLoads
// before they check a pixel.
const Vec2 kAt(300, 400);
const Color4B kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255),
    kWhite(255, 255, 255, 255);

class KzSpriteLookTest : public KzTouchTest {
protected:
    // The pixel at the sprite's centre, after one more frame is drawn.
    ::testing::AssertionResult shows(Color4B want, const Vec2& at = kAt, int tolerance = 3) {
        // A change to a sprite is in the screenshot only after it has been drawn, so a frame runs
        // first. Each check therefore also moves the scene on a little, which the timed fade tests
        // have to allow for.
        frames(1);
        return expectPixelNear(screenshot(), at, want, tolerance);
    }
    // The product is computed as int, so it cannot overflow a byte, and the division rounds down:
    // 166 * 200 / 255 is 130.
    static uint8_t times(uint8_t channel, uint8_t opacity) { return static_cast<uint8_t>(channel * opacity / 255); }
};

TEST_F(KzSpriteLookTest, PressedLookTintsAndFadesUntilRelease) {
    KzSprite* s = makeSprite("btn", kAt, "white.png");
    log_->listenToClicks(s);
    put(s);
    EXPECT_TRUE(shows(kWhite));
    press(0, kAt);
    // The pressed look tints white down to 166 and draws it at opacity 200, so over the black
    // backdrop each channel ends at 130.
    uint8_t v = times(166, 200);
    EXPECT_TRUE(shows(Color4B(v, v, v, 255)));
    release(0, kAt);
    EXPECT_TRUE(shows(kWhite));
    EXPECT_EQ(log_->count("btn:click"), 1);
}

TEST_F(KzSpriteLookTest, AButtonDraggedOffLosesItsPressedLookAtOnce) {
    KzSprite* s = makeSprite("btn", kAt, "white.png");
    log_->listenToClicks(s);
    put(s);
    press(0, kAt);
    // The picture is 40 x 40, so 16 to the right is still inside the 20 between its centre and its
    // edge. What ends the click is the distance moved, not leaving the button.
    move(0, kAt + Vec2(16, 0));  // still over the button, but no longer a click
    EXPECT_TRUE(shows(kWhite));
    release(0, kAt + Vec2(16, 0));
    EXPECT_EQ(log_->count("btn:click"), 0);
}

TEST_F(KzSpriteLookTest, ADraggedToolKeepsItsPressedLookWhileHeld) {
    KzSprite* s = makeSprite("tool", kAt, "white.png");
    log_->listenToMoves(s);
    // Without the tint the white picture is dimmed by opacity 200 only, so the expected grey is
    // 200 instead of 130.
    s->effectColorEnabled = false;  // opacity alone
    put(s);
    press(0, kAt);
    move(0, kAt + Vec2(100, 0));
    uint8_t v = times(255, 200);
    // The pixel is read where the finger went, so this checks both that the tool followed the drag
    // and that it is still dimmed there.
    EXPECT_TRUE(shows(Color4B(v, v, v, 255), kAt + Vec2(100, 0)));
    release(0, kAt + Vec2(100, 0));
    EXPECT_TRUE(shows(kWhite, kAt + Vec2(100, 0)));
}

TEST_F(KzSpriteLookTest, NoClickMoveEffectShowsNoPressedLook) {
    KzSprite* s = makeSprite("btn", kAt, "white.png");
    log_->listenToClicks(s);
    // With the effect off a press must leave the picture at full white. The suffix tests rely on
    // the same switch to see a texture's own colour.
    s->noClickMoveEffect();
    put(s);
    press(0, kAt);
    EXPECT_TRUE(shows(kWhite));
    release(0, kAt);
}

// One way to name the pressed picture. Normally suffix and param are joined and put before the
// extension, so "_sel" and "ected" turn tile.png into tile_selected.png. The suffix "|" instead
// makes param the complete file name. The name field only labels failures.
struct SuffixCase {
    const char* name;
    const char* suffix;
    const char* param;
    const char* pressedFile;
};

class KzSpriteSuffixTest : public KzSpriteLookTest, public ::testing::WithParamInterface<SuffixCase> {};

TEST_P(KzSpriteSuffixTest, PressedTextureWhileHeldAndTheNormalOneAfter) {
    const SuffixCase& c = GetParam();
    KzSprite* s = makeSprite("btn", kAt, "tile.png");
    log_->listenToClicks(s);
    // Tint and opacity would darken the pressed picture, and the pixel could no longer be compared
    // with plain blue.
    s->noClickMoveEffect();
    s->setNormalFileName(dataFile("tile.png"));
    s->setSelectedSpriteSuffix(c.suffix, c.param, false);
    put(s);
    press(0, kAt);
    EXPECT_TRUE(shows(kBlue)) << c.name;
    // The pixel shows which texture is drawn and the name shows what the sprite believes it has
    // loaded. Both must change on press and both must go back on release.
    EXPECT_EQ(s->getSpriteFileName(), dataFile(c.pressedFile)) << c.name;
    release(0, kAt);
    EXPECT_TRUE(shows(kRed)) << c.name;
    EXPECT_EQ(s->getSpriteFileName(), dataFile("tile.png")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, KzSpriteSuffixTest,
                         ::testing::Values(SuffixCase{"suffix and parameter", "_sel", "ected", "tile_selected.png"},
                                           SuffixCase{"whole file", "|", PETCARE_TEST_DATA "/tile_selected.png",
                                                      "tile_selected.png"}));

TEST_F(KzSpriteLookTest, AddingASuffixTwiceChangesNothingAndRemovingGoesBack) {
    KzSprite* s = put(makeSprite("t", kAt, "tile.png"));
    s->loadSpriteTextureAddSuffix("_selected", "", false);
    EXPECT_EQ(s->getSpriteFileName(), dataFile("tile_selected.png"));
    // The pointer is kept so that the second call can be shown to leave the very same texture in
    // place, not just one that looks alike.
    eng::Texture2D* pressed = s->getTexture();
    // The file name already ends in the suffix. Adding it blindly would ask for
    // tile_selected_selected.png.
    s->loadSpriteTextureAddSuffix("_selected", "", false);
    EXPECT_EQ(s->getSpriteFileName(), dataFile("tile_selected.png"));
    EXPECT_EQ(s->getTexture(), pressed);
    EXPECT_TRUE(shows(kBlue));
    s->loadSpriteTextureRemoveSuffix("_selected", false);
    EXPECT_EQ(s->getSpriteFileName(), dataFile("tile.png"));
    EXPECT_TRUE(shows(kRed));
}

TEST_F(KzSpriteLookTest, DisablingShowsTheDisabledTextureAndRefusesTouches) {
    KzSprite* s = makeSprite("btn", kAt, "tile.png");
    log_->listenToClicks(s);
    // A null parameter counts as no extra text, so the suffix alone picks the disabled picture.
    s->setDisabledSpriteSuffix("_off", nullptr);
    put(s);
    s->setEnabled(false, false);
    EXPECT_TRUE(shows(kGreen));
    tap(kAt);
    // Not even the touchable event is recorded, so the tap is turned away before it can become a
    // press or a click.
    EXPECT_EQ(log_->count("btn:touchable"), 0);
    s->setEnabled(true, false);
    EXPECT_TRUE(shows(kRed));
}

TEST_F(KzSpriteLookTest, StoredOpacityWaitsForTheLoadAndKeepsTheAnchor) {
    KzSprite* s = KzSprite::spriteWithoutLoad(dataFile("tile.png"));
    ASSERT_NE(s, nullptr);
    s->setPosition(kAt);
    // An anchor other than the centre reveals a load or unload that resets it. It also puts kAt on
    // the picture's corner, which is why the pixels below are read 20 further in.
    s->setAnchorPoint(Vec2(0, 0));
    put(s);
    EXPECT_FALSE(s->isSpriteLoaded());
    // Before the picture is loaded this only stores the value. The opacity in use stays at 255
    // until loadSpriteTexture applies the stored one.
    s->setOpacity2(100);
    EXPECT_TRUE(shows(kBlack, kAt + Vec2(20, 20)));  // the placeholder, unchanged
    EXPECT_EQ(s->getOpacity(), 255);
    s->loadSpriteTexture(false);
    EXPECT_TRUE(s->isSpriteLoaded());
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0, 0));
    // Red at the stored opacity over black gives 255 * 100 / 255 = 100.
    EXPECT_TRUE(shows(Color4B(times(255, 100), 0, 0, 255), kAt + Vec2(20, 20)));
    s->unloadSpriteTexture();
    EXPECT_FALSE(s->isSpriteLoaded());
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(shows(kBlack, kAt + Vec2(20, 20)));
}

TEST_F(KzSpriteLookTest, FadeInEndsAtTheStoredOpacity) {
    KzSprite* s = put(makeSprite("t", kAt, "tile.png"));
    // The sprite is already loaded, so 128 becomes the level the fade has to reach, in place of
    // 255.
    s->setOpacity2(128);
    // The fade takes 0.5 seconds with no delay, and the first false leaves a hidden sprite hidden.
    s->runActionFadeIn(0.5f, 0, false, 0, true);
    EXPECT_TRUE(shows(kBlack, kAt, 12));  // starts transparent
    advance(0.25);
    // Half of the 0.5 seconds gives half of 128, so 64. The wide tolerance covers the extra frames
    // that the checks themselves draw.
    EXPECT_TRUE(shows(Color4B(64, 0, 0, 255), kAt, 12));
    advance(0.5);
    // By now 0.75 seconds have passed and the fade is over, so the usual narrow tolerance applies
    // again.
    EXPECT_TRUE(shows(Color4B(128, 0, 0, 255)));
    EXPECT_EQ(s->getOpacity(), 128);
}

TEST_F(KzSpriteLookTest, DelayedFadeInIsTransparentFromTheStart) {
    KzSprite* s = put(makeSprite("t", kAt, "tile.png"));
    // A 0.2 second fade after a 0.5 second delay ends at 0.7. The checks at about 0.4 and 0.8 fall
    // on either side of it. If the opacity dropped only when the fade began, the sprite would be
    // seen at full strength during the delay.
    s->runActionFadeIn(0.2f, 0.5f, false, 0, true);
    EXPECT_TRUE(shows(kBlack));
    advance(0.4);
    EXPECT_TRUE(shows(kBlack));  // still waiting
    advance(0.4);
    EXPECT_TRUE(shows(kRed));
}

TEST_F(KzSpriteLookTest, FadeInOfAHiddenSpriteNeedsShowIfHidden) {
    KzSprite* s = put(makeSprite("t", kAt, "tile.png"));
    s->setVisible(false);
    // The third argument decides whether a hidden sprite is shown. With false the fade may run but
    // the sprite stays hidden, and with true the next call brings it back.
    s->runActionFadeIn(0.1f, 0, false, 0, true);
    advance(0.2);
    EXPECT_FALSE(s->isVisible());
    s->runActionFadeIn(0.1f, 0, true, 0, true);
    advance(0.2);
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(shows(kRed));
}

TEST_F(KzSpriteLookTest, FadeOutHidesAtTheEnd) {
    KzSprite* s = put(makeSprite("t", kAt, "tile.png"));
    // The fade waits 0.1 seconds, runs for 0.2 and, because of the third argument, then hides the
    // sprite. At 0.1 it is still visible, and at 0.4 the whole sequence is over.
    s->runActionFadeOut(0.2f, 0.1f, true, 0, true);
    advance(0.1);
    EXPECT_TRUE(s->isVisible());
    advance(0.3);
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(shows(kBlack));
}

// Runs frames until the texture cache has delivered every background load.
void waitForBackgroundLoads(KzTouchTest& test, const std::function<void()>& frame) {
    eng::TextureCache* cache = eng::Director::instance().getTextureCache();
    // The limit of 400 rounds, at least 2 seconds of waiting, lets a load that never arrives end
    // in a failed check instead of a test that hangs.
    for (int i = 0; i < 400 && cache->pendingLoadCount() > 0; ++i) {
        // Loading happens outside the frame loop, so real time has to pass. Running frames without
        // a pause could use up all the rounds before the file is read.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame();
    }
    // This frame runs even when nothing was pending on entry, so the caller's scene has been drawn
    // at least once after the last delivery.
    frame();
}

TEST_F(KzSpriteLookTest, BackgroundLoadShowsThePictureWhenItArrives) {
    KzSprite* s = KzSprite::spriteWithoutLoad(dataFile("white.png"));
    s->setPosition(kAt);
    put(s);
    // The colour is set while there is no picture yet, so it has to be stored. A white picture
    // then shows it unchanged.
    s->setColor2(eng::Color3B(255, 0, 255));
    s->loadSpriteTexture(true);
    EXPECT_TRUE(s->isSpriteLoaded());  // counted as loaded at once
    waitForBackgroundLoads(*this, [this] { frames(1); });
    EXPECT_TRUE(shows(Color4B(255, 0, 255, 255)));  // the stored colour, applied after the load
    // The size comes from the arrived picture and no longer from the placeholder.
    EXPECT_EQ(s->getContentSize(), eng::Size(40, 40));
}

TEST_F(KzSpriteLookTest, ALateBackgroundLoadIsDropped) {
    KzSprite* s = KzSprite::spriteWithoutLoad(dataFile("tile_selected.png"));
    s->setPosition(kAt);
    put(s);
    s->loadSpriteTexture(true);
    // The second request replaces the first while the blue picture is still on its way. When blue
    // arrives it must be recognised as outdated, or it would overwrite the red one.
    s->loadSpriteTexture(dataFile("tile.png"), false);  // asked for later, done first
    // Without this wait the check could pass simply because the blue picture had not arrived yet.
    waitForBackgroundLoads(*this, [this] { frames(1); });
    EXPECT_TRUE(shows(kRed));
}

TEST_F(KzSpriteLookTest, ABackgroundLoadForADeadSpriteIsDropped) {
    captureWarnings();
    KzSprite* s = KzSprite::spriteWithoutLoad(dataFile("tile.png"));
    put(s);
    s->loadSpriteTexture(true);
    // The load is still under way for this sprite. Its delivery has to notice that the sprite is
    // gone, since using it would touch freed memory.
    s->removeFromParent();
    waitForBackgroundLoads(*this, [this] { frames(1); });  // the sprite died on the first frame
    // The picture did arrive (the cache keeps it) and nothing was said about it.
    EXPECT_NE(eng::Director::instance().getTextureCache()->textureForKey(dataFile("tile.png")), nullptr);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(KzSpriteLookTest, AFrameModeSpriteUnloadsAndComesBackFromItsFrame) {
    eng::Texture2D* sheet = eng::Director::instance().getTextureCache()->addImage(dataFile("tile_selected.png"));
    ASSERT_NE(sheet, nullptr);
    eng::SpriteFrameCache::instance().addSpriteFrame(eng::SpriteFrame::create(sheet, eng::Rect(0, 0, 20, 20)),
                                                     "blue-piece");
    KzSprite* s = KzSprite::createWithSpriteFrameName("blue-piece");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isFrameMode());
    EXPECT_EQ(s->getSpriteFileName(), "blue-piece");
    s->setPosition(kAt);
    put(s);
    s->setOpacity2(128);
    EXPECT_TRUE(shows(Color4B(0, 0, 128, 255)));
    s->unloadSpriteTexture();
    EXPECT_TRUE(shows(kBlack));
    s->loadSpriteTexture(false);
    EXPECT_EQ(s->getContentSize(), eng::Size(20, 20));
    EXPECT_TRUE(shows(Color4B(0, 0, 128, 255)));
    auto* copy = static_cast<KzSprite*>(s->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isFrameMode());
    EXPECT_EQ(copy->getStoredOpacity(), 128);
}

TEST_F(KzSpriteLookTest, MissingPicturesAndFramesAreLogLines) {
    captureWarnings();
    // Creating a sprite from a missing picture gives null, while a failed load on an existing
    // sprite, further down, leaves it with the picture it had.
    EXPECT_EQ(KzSprite::create(dataFile("nope.png")), nullptr);
    EXPECT_TRUE(warned("no such picture"));
    EXPECT_EQ(KzSprite::createWithSpriteFrameName("no-frame"), nullptr);
    EXPECT_TRUE(warned("KzSprite: no sprite frame named 'no-frame'"));
    KzSprite* s = put(makeSprite("t", kAt, "tile.png"));
    s->loadSpriteTexture(dataFile("nope.png"), false);
    EXPECT_TRUE(warned("could not be loaded; keeping the current picture"));
    EXPECT_TRUE(shows(kRed));
    // After "|" the parameter is the whole file name, so an empty one names no file and is
    // reported instead of loaded.
    s->loadSpriteTextureAddSuffix("|", "", false);
    EXPECT_TRUE(warned("a whole-file texture change needs a file name"));
}

}  // namespace
}  // namespace kztest
