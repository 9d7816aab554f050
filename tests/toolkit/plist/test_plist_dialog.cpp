// The game's information dialog file: it loads, its four buttons carry the tags 0
// to 3 at the positions of the file, the screen shows the dialog's pictures where
// they belong, and a real tap on each button reaches the page's handler with that
// button (touch priority -128, as the home page wires them).
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Image.h"
#include "tests/toolkit/plist/PListTestStage.h"

namespace kzplist_test {
namespace {

const char* kFile = "infoDialog/dialog.plist";
const eng::Vec2 kCentre(384, 681);

struct DialogButton {
    const char* key;
    eng::Vec2 position;  // in the dialog's own space
};
const DialogButton kButtons[] = {
    {"btnClose", {476, 556}}, {"btnLikeUs", {260, 410}}, {"btnContactUs", {260, 290}}, {"btnRateForUs", {260, 170}}};

class InfoDialogTest : public PListTest {
protected:
    void SetUp() override {
        PListTest::SetUp();
        dialog_ = KzSpritePList::create(kFile, false);
        ASSERT_NE(dialog_, nullptr);
        dialog_->setPosition(kCentre);
        scene_->addChild(dialog_);
        frames(1);
    }

    // Where a point of the dialog's own space is on the screen.
    eng::Vec2 onScreen(const eng::Vec2& p) const { return dialog_->convertToWorldSpace(p); }

    // The colour of a picture file at (x, y) from its top-left corner.
    static eng::Color4B pictureColour(const std::string& file, int x, int y) {
        eng::Image image;
        EXPECT_TRUE(image.initWithFile(file)) << file;
        if (image.empty()) return eng::Color4B();
        const uint8_t* p = image.pixel(x, y);
        return eng::Color4B(p[0], p[1], p[2], p[3]);
    }

    KzSpritePList* dialog_ = nullptr;
};

TEST_F(InfoDialogTest, FourButtonsWithTheTagsZeroToThree) {
    EXPECT_EQ(dialog_->getSpriteFileName(), "infoDialog/bg.png");
    EXPECT_TRUE(dialog_->isSpriteLoaded());
    EXPECT_EQ(dialog_->getContentSize(), eng::Size(520, 600));
    ASSERT_EQ(dialog_->getSubNodeCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const DialogButton& b = kButtons[i];
        EXPECT_EQ(dialog_->getSubKeyByIndex(i), b.key);
        KzSprite* s = dialog_->getSubSpriteByKey(b.key);
        ASSERT_NE(s, nullptr) << b.key;
        EXPECT_EQ(s->getTag(), i) << b.key;
        EXPECT_EQ(s->getPosition(), b.position) << b.key;
        EXPECT_EQ(s->getSpriteFileName(), std::string("infoDialog/") + b.key + ".png");
        EXPECT_TRUE(s->isSpriteLoaded()) << b.key;
    }
    EXPECT_EQ(dialog_->getRectsCount(), 0);
}

TEST_F(InfoDialogTest, TheScreenShowsTheDialogPicturesWhereTheyBelong) {
    eng::Image shot = screenshot();
    // The background, clear of the buttons.
    EXPECT_TRUE(expectPixelNear(shot, onScreen(eng::Vec2(40, 40)), pictureColour("infoDialog/bg.png", 40, 560)));
    for (const DialogButton& b : kButtons) {
        std::string file = std::string("infoDialog/") + b.key + ".png";
        KzSprite* s = dialog_->getSubSpriteByKey(b.key);
        ASSERT_NE(s, nullptr);
        const eng::Size size = s->getContentSize();
        // A quarter of the way in from the button's left edge, at half height.
        eng::Vec2 inButton = b.position + eng::Vec2(-size.width / 4, 0);
        EXPECT_TRUE(
            expectPixelNear(shot, onScreen(inButton),
                            pictureColour(file, static_cast<int>(size.width / 4), static_cast<int>(size.height / 2))))
            << b.key;
    }
}

TEST_F(InfoDialogTest, ARealTapOnEachButtonReachesTheHandlerWithThatButton) {
    for (const DialogButton& b : kButtons)
        dialog_->setSubSpriteOnClick(b.key, recorder_.get(), &HandlerRecorder::onClick, -128, nullptr, nullptr);
    // Enter the stage again so the buttons register with their new settings.
    eng::RefPtr<KzSpritePList> keep(dialog_);
    dialog_->removeFromParentAndCleanup(false);
    scene_->addChild(dialog_);
    frames(1);
    for (int i = 0; i < 4; ++i) {
        tap(onScreen(kButtons[i].position));
        ASSERT_EQ(recorder_->clicks.size(), static_cast<size_t>(i + 1)) << kButtons[i].key;
        EXPECT_EQ(recorder_->clicks.back()->getTag(), i) << kButtons[i].key;
        EXPECT_EQ(dialog_->getSubKeyByNode(recorder_->clicks.back()), kButtons[i].key);
        advance(0.3);
    }
    tap(onScreen(eng::Vec2(40, 40)));
    EXPECT_EQ(recorder_->clicks.size(), 4u) << "a tap on the background clicked a button";
}

TEST_F(InfoDialogTest, LazyLoadShowsPlaceholdersUntilAskedThenTheSamePictures) {
    KzSpritePList* lazy = KzSpritePList::create(kFile, true);
    ASSERT_NE(lazy, nullptr);
    EXPECT_FALSE(lazy->isSpriteLoaded());
    for (const DialogButton& b : kButtons) EXPECT_FALSE(lazy->getSubSpriteByKey(b.key)->isSpriteLoaded());
    lazy->loadVisibleSpriteTexture(false);
    EXPECT_EQ(lazy->getTexture(), dialog_->getTexture());
    for (const DialogButton& b : kButtons)
        EXPECT_EQ(lazy->getSubSpriteByKey(b.key)->getTexture(), dialog_->getSubSpriteByKey(b.key)->getTexture());
}

}  // namespace
}  // namespace kzplist_test
