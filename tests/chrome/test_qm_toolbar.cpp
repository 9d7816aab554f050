// QmToolbar through real taps and keys: clicks forwarded to the receiver, the
// music switch on both kinds of item (its picture and both mute flags), the
// default switch pictures, the back key pressing item 3103, the shared once-a-
// second quit request of the menu key, and bad pictures.
#include <gtest/gtest.h>

#include "chrome/QmToolbar.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "tests/chrome/ChromeTestSupport.h"
#include "tests/harness/ShownPicture.h"
#include "toolkit/nodes/KzSprite.h"

namespace chrometest {
namespace {

using chrometest::operator<<;  // case names in test output

using eng::Vec2;

// Builds a toolbar whose receiver is the fixture's click log, fills it with items by picture,
// position and tag, and stages it with put. Taps and keys are then fed in; where clicks are
// checked, the whole tag list is compared, so a missing click and an extra one both fail. The mute
// flags and the menu key's time stamp are static rather than part of a toolbar, so the tests that
// depend on them set them before put.
class ToolbarTest : public ChromeTest {
protected:
    QmToolbar* makeToolbar() { return QmToolbar::create(clicks_.get(), QM_CLICK(&ClickLog::onClick)); }
};

TEST_F(ToolbarTest, ATappedSpriteItemReachesTheReceiver) {
    QmToolbar* bar = makeToolbar();
    bar->addSpriteMenuItem("button/home.png", 200, 300, 107, 1, nullptr, nullptr, 0, -127);
    put(bar);
    tap(Vec2(200, 300));
    tap(Vec2(500, 300));  // beside it: nothing
    EXPECT_EQ(clicks_->tags, std::vector<int>{107});
}

// addMenuItem places the item in an inner menu that is itself a child of the toolbar with its own
// tag, so getItemByTag has to find both the nested item and the menu around it.
TEST_F(ToolbarTest, AnImageMenuItemReachesTheReceiverThroughTheItemMenu) {
    QmToolbar* bar = makeToolbar();
    eng::MenuItemImage* item = bar->addMenuItem("button/rate.png", "", 150, 200, 111, 1, nullptr, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(bar->getItemByTag(111), item);
    EXPECT_EQ(bar->getItemByTag(QmToolbar::kItemMenuTag), static_cast<eng::Node*>(bar->getItemMenu()));
    put(bar);
    // The item menu sits at (0, 0) of the toolbar.
    tap(Vec2(150, 200));
    EXPECT_EQ(clicks_->tags, std::vector<int>{111});
}

// mutedBefore is the state of both flags before one tap, so pictureAfter belongs to the opposite
// state: starting unmuted ends on an "off" picture.
struct MusicCase {
    const char* name;
    bool mutedBefore;
    bool setFiles;
    const char* pictureAfter;
};

class ToolbarMusicTest : public ToolbarTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(ToolbarMusicTest, TheMusicSwitchFlipsMusicAndEffectsTogetherAndShowsTheMatchingPicture) {
    const MusicCase& c = GetParam();
    // Both flags start equal, so !mutedBefore is the right answer for each of them after the flip.
    KzUtils::setIsBGMusicMute(c.mutedBefore);
    KzUtils::setIsEffectMute(c.mutedBefore);
    QmToolbar* bar = makeToolbar();
    KzSprite* sprite =
        bar->addSpriteMenuItem("button/music_on.png", 300, 300, QmToolbar::kMusicItemTag, 1, nullptr, nullptr, 0, -127);
    // Without this call the switch falls back to its default pair: the item is created with
    // music_on.png, yet after the tap it shows music_def_off.png or music_def_on.png.
    if (c.setFiles) bar->setMusicButtonFile("button/music_on.png", "button/music_off.png");
    put(bar);
    tap(Vec2(300, 300));
    EXPECT_EQ(KzUtils::getIsBGMusicMute(), !c.mutedBefore) << c.name;
    EXPECT_EQ(KzUtils::getIsEffectMute(), !c.mutedBefore) << c.name;
    // The name the sprite reports and the picture it shows are checked apart, so updating one
    // without the other fails.
    EXPECT_EQ(sprite->getSpriteFileName(), c.pictureAfter) << c.name;
    EXPECT_TRUE(eng::test::showsPicture(sprite, c.pictureAfter)) << c.name;
    // Acting as the switch does not swallow the click; the receiver still gets the tag once.
    EXPECT_EQ(clicks_->tags, std::vector<int>{QmToolbar::kMusicItemTag}) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Switch, ToolbarMusicTest,
                         ::testing::Values(MusicCase{"unmuted to muted", false, true, "button/music_off.png"},
                                           MusicCase{"muted to unmuted", true, true, "button/music_on.png"},
                                           MusicCase{"default off picture", false, false, "button/music_def_off.png"},
                                           MusicCase{"default on picture", true, false, "button/music_def_on.png"}));

// The item is created with the "on" picture while the stored flag says muted, so the first check
// passes only if going on stage picks the picture from the flag, before any tap.
TEST_F(ToolbarTest, EnteringTheStageShowsTheSwitchForTheStoredFlagOnAnImageItemToo) {
    KzUtils::setIsBGMusicMute(true);
    QmToolbar* bar = makeToolbar();
    eng::MenuItemImage* item =
        bar->addMenuItem("button/music_on.png", "", 300, 300, QmToolbar::kMusicItemTag, 1, nullptr, 0);
    // The pair is given before put because the picture is chosen on entry to the stage.
    bar->setMusicButtonFile("button/music_on.png", "button/music_off.png");
    put(bar);
    EXPECT_TRUE(eng::test::showsPicture(item->getNormalImage(), "button/music_off.png"));
    tap(Vec2(300, 300));
    EXPECT_FALSE(KzUtils::getIsBGMusicMute());
    EXPECT_TRUE(eng::test::showsPicture(item->getNormalImage(), "button/music_on.png"));
}

// The first press finds no item with the tag and must do nothing. The item is then added to a
// toolbar already on stage, and the next press has to find it there.
TEST_F(ToolbarTest, TheBackKeyPressesItem3103WhenThereIsOne) {
    QmToolbar* bar = put(makeToolbar());
    runtime().keyBack();
    frames(1);
    EXPECT_TRUE(clicks_->tags.empty());
    bar->addSpriteMenuItem("button/back.png", 100, 100, QmToolbar::kBackKeyItemTag, 1, nullptr, nullptr, 0, -127);
    runtime().keyBack();
    frames(1);
    EXPECT_EQ(clicks_->tags, std::vector<int>{QmToolbar::kBackKeyItemTag});
}

struct MenuKeyCase {
    int64_t gapMs;
    size_t quitRequests;
};

class ToolbarMenuKeyTest : public ToolbarTest, public ::testing::WithParamInterface<MenuKeyCase> {};

TEST_P(ToolbarMenuKeyTest, TwoMenuKeyPressesSendOneQuitRequestUnlessASecondApart) {
    const MenuKeyCase& c = GetParam();
    // The stamp is static and outlives the toolbars, so a press in an earlier test could otherwise
    // suppress the first one here.
    QmToolbar::s_keyMenuClickedTime = 0;
    advance(2.0);  // the first press is well clear of the initial stamp
    put(makeToolbar());
    put(makeToolbar());  // two toolbars on stage share one stamp
    frames(1);
    runtime().keyMenu();
    advanceMs(c.gapMs);
    runtime().keyMenu();
    frames(1);
    EXPECT_EQ(java_->callsOf(16).size(), c.quitRequests) << c.gapMs << " ms apart";
}

// The limit is inclusive: at 999 ms the second press is dropped, at exactly 1000 ms it counts.
INSTANTIATE_TEST_SUITE_P(Gaps, ToolbarMenuKeyTest, ::testing::Values(MenuKeyCase{999, 1}, MenuKeyCase{1000, 2}));

TEST_F(ToolbarTest, AMissingPictureGivesNoItemAndALogLine) {
    QmToolbar* bar = put(makeToolbar());
    // Capturing has to start before the bad calls, or their log lines would be missed.
    captureWarnings();
    EXPECT_EQ(bar->addSpriteMenuItem("button/nothing.png", 0, 0, 5, 1, nullptr, nullptr, 0, -127), nullptr);
    EXPECT_TRUE(warned("addSpriteMenuItem: no picture \"button/nothing.png\" for button 5"));
    // A null picture name is refused like a missing file and is logged as an empty name.
    EXPECT_EQ(bar->addMenuItem(nullptr, nullptr, 0, 0, 6, 1, nullptr, 0), nullptr);
    EXPECT_TRUE(warned("addMenuItem: no picture \"\" for item 6"));
    EXPECT_EQ(bar->getItemByTag(5), nullptr);
    EXPECT_EQ(bar->getItemByTag(6), nullptr);
}

}  // namespace
}  // namespace chrometest
