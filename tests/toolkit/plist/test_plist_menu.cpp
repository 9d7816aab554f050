// Clicks on property-list sub-sprites through real taps: a sub-sprite wired with
// setSubSpriteOnClick (handler, swallowing, priority, pressed picture), and a
// sub-sprite turned into an engine menu item (the item found through its key, the
// selected picture while pressed, the one menu reused with its first priority).
#include <gtest/gtest.h>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "tests/toolkit/plist/PListTestStage.h"

namespace kzplist_test {
namespace {

// The same spot shows kGreen for b.png at rest and kYellow for its selected picture, so one pixel
// tells which is on the screen.
const eng::Color4B kGreen(0, 255, 0, 255), kYellow(255, 220, 0, 255);

class PListMenuTest : public PListTest {
protected:
    void SetUp() override {
        PListTest::SetUp();
        layer_ = addLayer(
            subSprites(entry("ok", text("filename", "b.png") + text("position", "{200,200}")) +
                       entry("more", text("filename", "b.png") + text("position", "{400,200}") + text("scale", "1.5") +
                                         text("rotation", "90") + text("anchorPoint", "{0,0}")) +
                       entry("back", text("filename", "c.png") + text("position", "{600,200}"))));
        ASSERT_NE(layer_, nullptr);
        frames(1);
    }
    KzLayerPList* layer_ = nullptr;
};

TEST_F(PListMenuTest, SubSpriteClickFiresOnceWithThePressedPicture) {
    layer_->setSubSpriteOnClick("ok", recorder_.get(), &HandlerRecorder::onClick, -50, "_selected", "");
    KzSprite* ok = layer_->getSubSpriteByKey("ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->clickAble);
    EXPECT_TRUE(ok->swallowTouches);
    EXPECT_EQ(ok->touchPriority, -50);
    // The settings take effect when the sprite enters the stage.
    eng::RefPtr<KzSprite> keep(ok);
    ok->removeFromParentAndCleanup(false);
    layer_->addChild(ok, 0, 0);
    // The pressed pixel is compared with the picture's own yellow, so the effects on colour and
    // opacity are switched off before the press.
    ok->effectColorEnabled = false;
    ok->effectOpacityEnabled = false;
    frames(1);

    // Press and release are sent apart with a frame between them, so that a screenshot can catch
    // the sprite while it is held down.
    press(0, eng::Vec2(200, 200));
    frames(1);
    EXPECT_TRUE(expectPixelNear(screenshot(), eng::Vec2(200, 200), kYellow));
    release(0, eng::Vec2(200, 200));
    frames(1);
    EXPECT_TRUE(expectPixelNear(screenshot(), eng::Vec2(200, 200), kGreen));
    ASSERT_EQ(recorder_->clicks.size(), 1u);
    EXPECT_EQ(recorder_->clicks[0], ok);
}

TEST_F(PListMenuTest, ConvertedSpriteIsAMenuItemFoundThroughItsKey) {
    layer_->convertSpriteToMenuItem("more", true, true, recorder_.get(), &HandlerRecorder::onMenu, -200);
    // The key and its index 1 now belong to the menu item. It is not a KzSprite, so the sprite
    // lookup returns null, and code that works with the key has to use getSubNodeByKey.
    EXPECT_EQ(layer_->getSubSpriteByKey("more"), nullptr);
    auto* item = dynamic_cast<eng::MenuItemImage*>(layer_->getSubNodeByKey("more"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTag(), 1);
    EXPECT_EQ(item->getLocalZOrder(), 1);
    EXPECT_EQ(item->getPosition(), eng::Vec2(400, 200));
    EXPECT_FLOAT_EQ(item->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(item->getRotation(), 90);
    EXPECT_EQ(item->getAnchorPoint(), eng::Vec2(0, 0));
    ASSERT_NE(item->getSelectedImage(), nullptr);
    ASSERT_NE(item->getDisabledImage(), nullptr);
    eng::Menu* menu = layer_->getItemsMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), layer_);
    EXPECT_EQ(menu->getHandlerPriority(), -200);
    // The item keeps the sprite's position, (400,200), although it now belongs to the menu. That
    // puts it in the same place because the menu's origin lies on the layer's: position and anchor
    // are zero, and the anchor is not ignored.
    EXPECT_EQ(menu->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(menu->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_FALSE(menu->isIgnoreAnchorPointForPosition());

    // The menu made by the first conversion is used again, so the -5 given here has no effect and
    // the menu stays at -200. The priority wanted for the items has to be passed with the first
    // conversion. The two false flags leave out the selected and disabled images.
    layer_->convertSpriteToMenuItem("ok", false, false, recorder_.get(), &HandlerRecorder::onMenu, -5);
    EXPECT_EQ(layer_->getItemsMenu(), menu) << "a second menu was made";
    EXPECT_EQ(menu->getHandlerPriority(), -200) << "the second conversion changed the priority";
    auto* okItem = dynamic_cast<eng::MenuItemImage*>(layer_->getSubNodeByKey("ok"));
    ASSERT_NE(okItem, nullptr);
    EXPECT_EQ(okItem->getSelectedImage(), nullptr);
    EXPECT_EQ(okItem->getDisabledImage(), nullptr);
}

TEST_F(PListMenuTest, TappingTheMenuItemShowsItsSelectedPictureAndCallsTheHandler) {
    layer_->convertSpriteToMenuItem("ok", true, false, recorder_.get(), &HandlerRecorder::onMenu, -128);
    frames(1);
    EXPECT_TRUE(expectPixelNear(screenshot(), eng::Vec2(200, 200), kGreen));
    press(0, eng::Vec2(200, 200));
    frames(1);
    EXPECT_TRUE(expectPixelNear(screenshot(), eng::Vec2(200, 200), kYellow));
    release(0, eng::Vec2(200, 200));
    frames(1);
    ASSERT_EQ(recorder_->menuSenders.size(), 1u);
    EXPECT_EQ(recorder_->menuSenders[0], layer_->getSubNodeByKey("ok"));
    // This point is 100 units off in both directions, outside the item, so the count has to stay
    // at 1.
    tap(eng::Vec2(300, 300));
    EXPECT_EQ(recorder_->menuSenders.size(), 1u) << "a tap beside the item fired it";
}

TEST_F(PListMenuTest, UnknownKeysAreLogLinesAndChangeNothing) {
    captureWarnings();
    // An unknown key makes both calls end without a change: no menu is left behind, and the child
    // count is still the three sub-sprites of the file.
    layer_->setSubSpriteOnClick("nope", recorder_.get(), &HandlerRecorder::onClick, 0, nullptr, nullptr);
    layer_->convertSpriteToMenuItem("nope", true, true, recorder_.get(), &HandlerRecorder::onMenu, 0);
    EXPECT_TRUE(warned("KzPList: setSubSpriteOnClick: no sub-sprite 'nope'"));
    EXPECT_TRUE(warned("KzPList: convertSpriteToMenuItem: no sub-sprite 'nope'"));
    EXPECT_EQ(layer_->getItemsMenu(), nullptr);
    EXPECT_EQ(layer_->getChildrenCount(), 3u);
}

}  // namespace
}  // namespace kzplist_test
