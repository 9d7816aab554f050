// What a child sees of a KzButton, read from screenshots: the pressed look while
// the finger is down, the pressed picture of a suffix, the disabled picture (and no
// click), and a finger that slides off losing the look and the click.
#include <gtest/gtest.h>

#include "tests/toolkit/widgets/WidgetsTestStage.h"

namespace kzwidgets_test {
namespace {

// These tests compare screenshot pixels with the colours a button should show before, during and
// after a touch. A touch is split into press, move and release, with a frame run after each step
// so that the next screenshot shows its effect. The recorder tells whether the touch also counted
// as a click.
const eng::Vec2 kAt(300, 400);
const eng::Color4B kBlue(0, 0, 255, 255);

// A premultiplied colour `c` tinted by `tint` at `opacity`, over white.
eng::Color4B overWhite(eng::Color3B c, eng::Color3B tint, uint8_t opacity) {
    auto ch = [&](int v, int t) {
        float a = opacity / 255.0f;
        // Adding 0.5 rounds, since the cast truncates. Blue with tint 166 at opacity 200 gives 166
        // * 200 / 255 + 55 = 185.2, so 185; red and green get only the white share, 55.
        return static_cast<uint8_t>(v * t / 255.0f * a + 255 * (1 - a) + 0.5f);
    };
    return eng::Color4B(ch(c.r, tint.r), ch(c.g, tint.g), ch(c.b, tint.b), 255);
}

class ButtonLookTest : public WidgetsTest {
protected:
    // Runs one frame so that a test can take a screenshot straight away.
    KzButton* addButton() {
        KzButton* b = KzButton::create("btn.png");
        b->setPosition(kAt);
        b->setOnClick(recorder_.get(), &HandlerRecorder::onClick);
        scene_->addChild(b);
        frames(1);
        return b;
    }
};

TEST_F(ButtonLookTest, PressedLookWhileHeldThenBackOnRelease) {
    addButton();
    EXPECT_TRUE(expectPixelNear(screenshot(), kAt, kBlue));
    press(0, kAt);
    frames(1);
    // The expected colour works out to (55, 55, 185).
    EXPECT_TRUE(expectPixelNear(screenshot(), kAt, overWhite({0, 0, 255}, {166, 166, 166}, 200)));
    release(0, kAt);
    frames(1);
    EXPECT_TRUE(expectPixelNear(screenshot(), kAt, kBlue));
    EXPECT_EQ(recorder_->clicks.size(), 1u);
}

TEST_F(ButtonLookTest, SelectedSuffixShowsThePressedPicture) {
    KzButton* b = addButton();
    // Tint and fade are switched off so that the pressed picture appears in its own colours and
    // can be compared directly.
    b->effectColorEnabled = false;
    b->effectOpacityEnabled = false;
    b->setSelectedSpriteSuffix("_selected", "", false);
    press(0, kAt);
    frames(1);
    EXPECT_TRUE(expectRegionNear(screenshot(), eng::Rect(250, 380, 100, 40), eng::Color4B(255, 200, 0, 255)));
    release(0, kAt);
    frames(1);
    EXPECT_TRUE(expectRegionNear(screenshot(), eng::Rect(250, 380, 100, 40), kBlue));
}

TEST_F(ButtonLookTest, DisabledButtonShowsItsPictureAndGivesNoClick) {
    KzButton* b = addButton();
    b->setDisabledSpriteSuffix("_off", "");
    // While disabled, the tap must leave the recorder empty; the later tap on the enabled button
    // is then the only click.
    b->setEnabled(false, false);
    frames(1);
    EXPECT_TRUE(expectRegionNear(screenshot(), eng::Rect(250, 380, 100, 40), eng::Color4B(128, 128, 128, 255)));
    tap(kAt);
    EXPECT_TRUE(recorder_->clicks.empty());
    b->setEnabled(true, false);
    frames(1);
    EXPECT_TRUE(expectPixelNear(screenshot(), kAt, kBlue));
    tap(kAt);
    EXPECT_EQ(recorder_->clicks.size(), 1u);
}

TEST_F(ButtonLookTest, SlidingOffDropsTheLookAtOnceAndGivesNoClick) {
    addButton();
    press(0, kAt);
    frames(1);
    // 40 points to the side is still over the button, as a tap 55 points out counts in the next
    // test. What ends the press is the distance moved, not leaving the picture.
    move(0, kAt + eng::Vec2(40, 0));
    frames(1);
    EXPECT_TRUE(expectPixelNear(screenshot(), kAt, kBlue)) << "still pressed after leaving the tolerance";
    release(0, kAt + eng::Vec2(40, 0));
    frames(1);
    EXPECT_TRUE(recorder_->clicks.empty());
}

// The two taps lie on either side of the edge: 70 points right of the centre misses, while 55
// right and 25 up still hits near the corner.
TEST_F(ButtonLookTest, ATapBesideTheButtonIsNotAClick) {
    addButton();
    tap(kAt + eng::Vec2(70, 0));
    EXPECT_TRUE(recorder_->clicks.empty());
    tap(kAt + eng::Vec2(55, 25));
    EXPECT_EQ(recorder_->clicks.size(), 1u);
}

}  // namespace
}  // namespace kzwidgets_test
