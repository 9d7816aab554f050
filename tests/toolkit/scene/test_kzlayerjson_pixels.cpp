// What a built scene shows on a headless screen: the pressed look of buttons with
// and without a pressed picture, and a showcase scene (panel, images, buttons, a
// label, a skeleton and a list) checked pixel by pixel at the widgets' places.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "toolkit/widgets/KzButton.h"

namespace scenetest {
namespace {

class ScenePixelTest : public SceneFixture {};

const eng::Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);
const eng::Color4B kYellow(255, 255, 0, 255), kOrange(255, 128, 0, 255), kGrey(128, 128, 128, 255);
const eng::Color4B kWhite(255, 255, 255, 255), kCyan(0, 255, 255, 255), kClear(0, 0, 0, 255);

// A picture tinted by `tint` at `opacity` over white, as the blender mixes them.
eng::Color4B tintedOverWhite(eng::Color4B picture, eng::Color3B tint, uint8_t opacity) {
    auto mix = [&](int p, int t) { return static_cast<uint8_t>((p * t / 255) * opacity / 255 + 255 - opacity); };
    return eng::Color4B(mix(picture.r, tint.r), mix(picture.g, tint.g), mix(picture.b, tint.b), 255);
}

TEST_F(ScenePixelTest, ButtonsTintWhenPressedUnlessTheyHaveAPressedPicture) {
    KzLayerJson* layer = load("buttons.json");
    KzButton* tinted = layer->getSubButtonByKey("tinted");
    ASSERT_NE(tinted, nullptr);
    const eng::Color4B pressedTint = tintedOverWhite(kYellow, tinted->effectColor, tinted->effectOpacity);
    ASSERT_TRUE(tinted->clickEffect) << "without a pressed picture the default feedback stays";
    EXPECT_FALSE(layer->getSubButtonByKey("swapped")->clickEffect);
    struct Case {
        const char* button;
        eng::Vec2 at;
        eng::Color4B pressed;
    } cases[] = {{"tinted", {200, 600}, pressedTint}, {"swapped", {500, 600}, kOrange}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        frames(1);
        EXPECT_TRUE(expectPixelNear(screenshot(), c.at, kYellow));
        ASSERT_TRUE(press(0, c.at));
        frames(1);
        EXPECT_TRUE(expectRegionNear(screenshot(), eng::Rect(c.at.x - 50, c.at.y - 50, 100, 100), c.pressed, 10));
        ASSERT_TRUE(release(0, c.at));
        frames(1);
        EXPECT_TRUE(expectPixelNear(screenshot(), c.at, kYellow)) << "back to normal";
    }
}

TEST_F(ScenePixelTest, TheShowcaseSceneLooksTheWayItsFileSays) {
    KzLayerJson* layer = load("showcase.json");
    ASSERT_NE(layer, nullptr);
    frames(2);
    eng::Image shot = screenshot();
    saveScreenshot("showcase.png");
    // The board's bottom-left corner is at (84, 180) on the screen.
    struct Case {
        const char* what;
        eng::Vec2 at;
        eng::Color4B want;
    } cases[] = {
        {"background", {120, 220}, kGrey},
        {"red image", {184, 1030}, kRed},
        {"blue image", {584, 1030}, kBlue},
        {"button", {184, 830}, kYellow},
        {"button coloured by the file", {584, 830}, eng::Color4B(0, 128, 0, 255)},
        {"skeleton with the cyan skin", {384, 630}, kCyan},
        {"list item 0, moved 50 down", {384, 410}, kRed},
        {"list item 1", {384, 330}, kGreen},
        {"list item 2", {384, 250}, kBlue},
        {"list item 3 is clipped by the list", {384, 200}, kGrey},
        {"picture beyond the board is clipped", {384, 1280}, kClear},
        {"outside the board", {40, 600}, kClear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(expectRegionNear(shot, eng::Rect(c.at.x - 12, c.at.y - 12, 24, 24), c.want, 10));
    }
    // The label's white letters lie inside its area, centred on (384, 1130).
    EXPECT_TRUE(expectRegionNear(shot, eng::Rect(254, 1105, 260, 50), kWhite, 40, 0.05f));
    EXPECT_TRUE(expectRegionNear(shot, eng::Rect(120, 1105, 100, 50), kGrey, 10)) << "nothing left of the text";
}

}  // namespace
}  // namespace scenetest
