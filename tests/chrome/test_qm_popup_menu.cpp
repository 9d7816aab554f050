// QmPopupMenu through real taps: the lists unfold away from the quarter the main
// button sits in and fold back behind it, closeMenu and openMenu with and without
// telling the receiver, the opened picture of the main button, and removing items
// while open and while closed.
#include <gtest/gtest.h>

#include <cmath>

#include "chrome/QmPopupMenu.h"
#include "tests/chrome/ChromeTestSupport.h"
#include "toolkit/nodes/KzSprite.h"

namespace chrometest {
namespace {

using chrometest::operator<<;  // case names in test output

using eng::Vec2;

// The order in the two arrays below is the unfolding order: item i ends up i + 1 steps from the
// main button, so the camera, second in kVertical, lies two steps away.
constexpr int kHome = 107, kBack = 132, kMusic = 3102, kCamera = 109, kRate = 111;
const int kHorizontal[] = {kHome, kBack};
const int kVertical[] = {kMusic, kCamera, kRate};

// Each test builds its menu with makeMenu and reads the outcome from two places: the click log,
// which holds the tag of every node reported to the receiver, and the position and visibility of
// the items, looked up by tag.
class PopupMenuTest : public ChromeTest {
protected:
    // The page menu's shape: main button at `at`, two items across, three down.
    QmPopupMenu* makeMenu(const Vec2& at) {
        QmPopupMenu* menu = QmPopupMenu::create(clicks_.get(), QM_CLICK(&ClickLog::onClick));
        menu->addSpriteMenuItem("button/menu.png", at.x, at.y, QmToolbar::kMainItemTag, 1, nullptr, nullptr, 0, -127);
        // The list items are added at (0, 0) because their place does not come from here: once the
        // tags are set below, they are expected to sit folded on the main button.
        for (int tag : kHorizontal) menu->addSpriteMenuItem(fileOf(tag), 0, 0, tag, 1, nullptr, nullptr, 0, -127);
        for (int tag : kVertical) menu->addSpriteMenuItem(fileOf(tag), 0, 0, tag, 1, nullptr, nullptr, 0, -127);
        menu->setMainItemTag(QmToolbar::kMainItemTag);
        // The counts must match the array lengths, since a plain pointer does not carry its size.
        menu->setHorizontalItemTags(kHorizontal, 2);
        menu->setVerticalItemTags(kVertical, 3);
        menu->setMusicButtonFile("button/music_on.png", "button/music_off.png");
        return put(menu);
    }
    // The default case serves kRate, so a new tag without a case of its own would share the rate
    // picture.
    static const char* fileOf(int tag) {
        switch (tag) {
            case kHome: return "button/home.png";
            case kBack: return "button/back.png";
            case kMusic: return "button/music_on.png";
            case kCamera: return "button/camera.png";
            default: return "button/rate.png";
        }
    }
    // The tag must belong to an item still in the menu: getItemByTag() answers null once an item
    // has been removed, and neither this helper nor shown() checks for that.
    static Vec2 at(QmPopupMenu* menu, int tag) { return menu->getItemByTag(tag)->getPosition(); }
    static bool shown(QmPopupMenu* menu, int tag) { return menu->getItemByTag(tag)->isVisible(); }
};

// The signs of the steps point from the main button towards the middle of the 768 x 1363 screen,
// with y growing upwards. For "top right" at (668, 1250) both steps are -130, so the horizontal
// items land at x 538 and 408 and the vertical ones at y 1120, 990 and 860.
struct QuarterCase {
    const char* name;
    Vec2 main;
    float stepX, stepY;  // the expected unfold step of the two lists
};

class PopupMenuQuarterTest : public PopupMenuTest, public ::testing::WithParamInterface<QuarterCase> {};

TEST_P(PopupMenuQuarterTest, ATapOnTheMainButtonUnfoldsBothListsAwayFromItsQuarter) {
    const QuarterCase& c = GetParam();
    QmPopupMenu* menu = makeMenu(c.main);
    tap(c.main);
    // The final places can be compared only when the unfolding has finished, so the clock runs 0.3
    // s first.
    advance(0.3);
    ASSERT_TRUE(menu->isOpened()) << c.name;
    // Opening by a tap also reports the main button itself to the receiver, once.
    EXPECT_EQ(clicks_->tags, std::vector<int>{QmToolbar::kMainItemTag}) << c.name;
    for (int i = 0; i < 2; ++i) {
        Vec2 want(c.main.x + c.stepX * (i + 1), c.main.y);
        EXPECT_NEAR(at(menu, kHorizontal[i]).x, want.x, 0.01f) << c.name << " item " << i;
        EXPECT_NEAR(at(menu, kHorizontal[i]).y, want.y, 0.01f) << c.name << " item " << i;
        EXPECT_TRUE(shown(menu, kHorizontal[i])) << c.name;
    }
    for (int i = 0; i < 3; ++i) {
        Vec2 want(c.main.x, c.main.y + c.stepY * (i + 1));
        EXPECT_NEAR(at(menu, kVertical[i]).x, want.x, 0.01f) << c.name << " item " << i;
        EXPECT_NEAR(at(menu, kVertical[i]).y, want.y, 0.01f) << c.name << " item " << i;
    }
    // A second tap folds everything back behind the main button, hidden.
    tap(c.main);
    advance(0.3);
    EXPECT_FALSE(menu->isOpened()) << c.name;
    for (int tag : {kHome, kBack, kMusic, kCamera, kRate}) {
        EXPECT_FALSE(shown(menu, tag)) << c.name << " tag " << tag;
        EXPECT_NEAR(at(menu, tag).x, c.main.x, 0.01f) << c.name << " tag " << tag;
        EXPECT_NEAR(at(menu, tag).y, c.main.y, 0.01f) << c.name << " tag " << tag;
    }
}

// The 120-point button and the default 10-point gap make a 130-point step.
INSTANTIATE_TEST_SUITE_P(Quarters, PopupMenuQuarterTest,
                         ::testing::Values(QuarterCase{"top left", {100, 1250}, 130, -130},
                                           QuarterCase{"top right", {668, 1250}, -130, -130},
                                           QuarterCase{"bottom left", {100, 110}, 130, 130},
                                           QuarterCase{"bottom right", {668, 110}, -130, 130}));

// Nothing has been opened yet, so this is the state makeMenu leaves behind. Later items lie
// deeper: music one below the main button, the camera two and the rate button three, which keeps
// the main button in front of the folded stack.
TEST_F(PopupMenuTest, ListsStartFoldedHiddenAndStackedBehindTheMainButton) {
    QmPopupMenu* menu = makeMenu(Vec2(100, 1250));
    EXPECT_FALSE(menu->isOpened());
    int mainZ = menu->getItemByTag(QmToolbar::kMainItemTag)->getLocalZOrder();
    for (int i = 0; i < 3; ++i) {
        eng::Node* item = menu->getItemByTag(kVertical[i]);
        EXPECT_FALSE(item->isVisible());
        EXPECT_EQ(item->getPosition(), Vec2(100, 1250));
        EXPECT_EQ(item->getLocalZOrder(), mainZ - 1 - i);
    }
    EXPECT_EQ(menu->getHorizontalItemCount(), 2);
    EXPECT_EQ(menu->getVerticalItemCount(), 3);
}

// The first argument of closeMenu asks for the receiver to be told, the second for folding at once
// without animation.
TEST_F(PopupMenuTest, CloseMenuOnAClosedMenuTellsNobodyUnlessAskedToFoldAtOnce) {
    QmPopupMenu* menu = makeMenu(Vec2(100, 1250));
    eng::Node* rate = menu->getItemByTag(kRate);
    // A closed menu looks the same whether or not it folds again, so one item is shown and moved
    // away by hand to make a second fold visible.
    rate->setVisible(true);
    rate->setPosition(Vec2(400, 400));

    menu->closeMenu(true, false);  // closed and not immediate: nothing at all
    frames(1);
    EXPECT_TRUE(clicks_->tags.empty());
    EXPECT_TRUE(rate->isVisible());
    EXPECT_EQ(rate->getPosition(), Vec2(400, 400));

    menu->closeMenu(false, true);  // immediate: folded again at once, silently
    EXPECT_TRUE(clicks_->tags.empty());
    EXPECT_FALSE(rate->isVisible());
    EXPECT_EQ(rate->getPosition(), Vec2(100, 1250));
}

// Open and close both report the main button's tag, so the log alone cannot tell them apart. The
// two entries at the end come from closeMenu(true, false) and the last openMenu(true); the silent
// open and the repeated open add none.
TEST_F(PopupMenuTest, OpenAndCloseTellTheReceiverOnlyWhenAskedTo) {
    QmPopupMenu* menu = makeMenu(Vec2(100, 1250));
    menu->openMenu(false);
    EXPECT_TRUE(menu->isOpened());
    EXPECT_TRUE(clicks_->tags.empty());
    advance(0.3);
    menu->openMenu(true);  // already open: nothing
    EXPECT_TRUE(clicks_->tags.empty());
    menu->closeMenu(true, false);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(clicks_->tags, std::vector<int>{QmToolbar::kMainItemTag});
    // Two samples bracket the fold: the item is still visible 0.1 s after closing and hidden by
    // 0.25 s.
    advance(0.1);
    EXPECT_TRUE(shown(menu, kRate)) << "folds back with an animation";
    advance(0.15);
    EXPECT_FALSE(shown(menu, kRate));
    menu->openMenu(true);
    EXPECT_EQ(clicks_->tags, (std::vector<int>{QmToolbar::kMainItemTag, QmToolbar::kMainItemTag}));
}

// makeMenu passes only button/menu.png, so the menu finds the opened picture by itself. Both
// checks follow the tap directly, which means the picture changes with the state and does not wait
// for the lists to finish moving.
TEST_F(PopupMenuTest, TheMainButtonShowsItsOpenedPictureWhileOpen) {
    QmPopupMenu* menu = makeMenu(Vec2(100, 1250));
    // The cast is unchecked and relies on the item being a KzSprite.
    auto* main = static_cast<KzSprite*>(menu->getItemByTag(QmToolbar::kMainItemTag));
    tap(Vec2(100, 1250));
    EXPECT_EQ(main->getSpriteFileName(), "button/menu_opened.png");
    advance(0.3);
    tap(Vec2(100, 1250));
    EXPECT_EQ(main->getSpriteFileName(), "button/menu.png");
}

// Two main tags and no item tag in the log show that both taps reached the main button, although
// the items had already been made visible and overlapped it.
TEST_F(PopupMenuTest, AQuickSecondTapOnTheMainButtonClosesTheMenuInsteadOfPressingTheItemBehindIt) {
    QmPopupMenu* menu = makeMenu(Vec2(100, 1250));
    tap(Vec2(100, 1250));
    tap(Vec2(100, 1250));  // two frames later the lists have barely left the main button
    EXPECT_EQ(clicks_->tags, (std::vector<int>{QmToolbar::kMainItemTag, QmToolbar::kMainItemTag}));
    EXPECT_FALSE(menu->isOpened());
}

TEST_F(PopupMenuTest, AnUnfoldedItemForwardsItsTapWithoutClosingTheMenu) {
    QmPopupMenu* menu = makeMenu(Vec2(100, 1250));
    tap(Vec2(100, 1250));
    advance(0.3);
    // The camera has unfolded to y = 1250 - 260 = 990.
    tap(Vec2(100, 1250 - 2 * 130));  // the camera, second down
    EXPECT_EQ(clicks_->tags, (std::vector<int>{QmToolbar::kMainItemTag, kCamera}));
    EXPECT_TRUE(menu->isOpened());
}

// Removal from an open menu happens in stages: the menu closes and tells the receiver, the item
// leaves its list at once (3 becomes 2), and its node goes only later.
TEST_F(PopupMenuTest, RemovingAnItemOfAnOpenMenuClosesItAndDropsTheItemAfterHalfASecond) {
    QmPopupMenu* menu = makeMenu(Vec2(100, 1250));
    menu->openMenu(false);
    advance(0.3);
    menu->removeItem(kCamera);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(clicks_->tags, std::vector<int>{QmToolbar::kMainItemTag});
    EXPECT_EQ(menu->getVerticalItemCount(), 2);
    // The node is still there at 0.45 s and gone by 0.55 s, so it outlives the fold animation.
    advance(0.45);
    EXPECT_NE(menu->getItemByTag(kCamera), nullptr);
    advance(0.1);
    EXPECT_EQ(menu->getItemByTag(kCamera), nullptr);
    // The remaining list unfolds without a gap.
    menu->openMenu(false);
    advance(0.3);
    // The rate button was third, at y 860; with the camera gone it moves up to the second place,
    // at 990.
    EXPECT_NEAR(at(menu, kRate).y, 1250 - 2 * 130, 0.01f);
}

// With nothing to fold, the node and its list entry go within the call and the receiver hears
// nothing. An unknown tag leaves the lists as they were.
TEST_F(PopupMenuTest, RemovingFromAClosedMenuIsImmediateAndAMissingItemIsLogged) {
    QmPopupMenu* menu = makeMenu(Vec2(100, 1250));
    captureWarnings();
    menu->removeItem(kBack);
    EXPECT_EQ(menu->getItemByTag(kBack), nullptr);
    EXPECT_EQ(menu->getHorizontalItemCount(), 1);
    EXPECT_TRUE(clicks_->tags.empty());
    menu->removeItem(4242);
    EXPECT_TRUE(warned("removeItem: no item 4242"));
    EXPECT_EQ(menu->getVerticalItemCount(), 3);
}

TEST_F(PopupMenuTest, WithoutAMainItemOpeningDoesNothing) {
    QmPopupMenu* menu = makeMenu(Vec2(100, 1250));
    // No item carries the tag 999, so this replaces the valid main tag set in makeMenu with one
    // that finds nothing. Opening then leaves the state closed and the items hidden.
    menu->setMainItemTag(999);
    menu->openMenu(true);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_FALSE(shown(menu, kRate));
}

}  // namespace
}  // namespace chrometest
