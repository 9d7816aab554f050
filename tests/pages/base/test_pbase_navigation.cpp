// The base page's ways out: the Android back key on every page number, the menu's
// next, back and home items tapped as a child would, and where the menu sits (in
// the corner, or parked off screen with no banner watch on the home, loading and
// developer pages).
#include "BasePageTestSupport.h"

#include <algorithm>

namespace pbasetest {
namespace {

using pbasetest::operator<<;  // table cases print by name

// One page number and what the back key does there. Where landsOn equals page, the key leads
// nowhere.
struct BackKeyCase {
    const char* name;
    int page;
    int landsOn;        // the page on screen afterwards
    int backHookCalls;  // onBackClick
};

class BackKeyTest : public BasePageFixture, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, ClosesTheMenuAndFollowsTheBackRoute) {
    const BackKeyCase& c = GetParam();
    TestPage* start = openPage(c.page);
    ASSERT_NE(start, nullptr);
    // Opened directly and checked, because the test later expects the key to have closed it; a
    // menu that never opened would pass unnoticed.
    start->getPopupMenu()->openMenu(true);
    ASSERT_TRUE(start->getPopupMenu()->isOpened());
    // The capture starts after the page is up, so it holds the lines of the key press and the two
    // frames after it.
    eng::test::LogCapture log;
    runtime().keyBack();
    frames(2);
    log.end();
    const std::vector<std::string> lines = log.messages();

    EXPECT_FALSE(start->getPopupMenu()->isOpened()) << "the back key leaves the menu open";
    EXPECT_EQ(start->backClicks, c.backHookCalls);
    EXPECT_EQ(pageNumber(), c.landsOn);
    // The whole line is compared, so its odd spelling and the run of dashes are part of what the
    // test holds fixed.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "-----------  BcakClicked"), lines.end());
}

// The rows show three kinds of page: 101 closes its menu and calls no hook; 102, 103 and 106 call
// the hook and move to another page; 104, 105 and 107 call the hook and stay.
INSTANTIATE_TEST_SUITE_P(EveryPage, BackKeyTest,
                         ::testing::Values(BackKeyCase{"home_only_closes_the_menu", 101, 101, 0},
                                           BackKeyCase{"pet_choice_to_home", 102, 101, 1},
                                           BackKeyCase{"care_room_to_pet_choice", 103, 102, 1},
                                           BackKeyCase{"spa_stays", 104, 104, 1},
                                           BackKeyCase{"dress_up_stays", 105, 105, 1},
                                           BackKeyCase{"show_stage_to_dress_up", 106, 105, 1},
                                           BackKeyCase{"base_default_has_no_route", 107, 107, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

class MenuNavigationTest : public BasePageFixture {};

TEST_F(MenuNavigationTest, NextItemLeadsOnAndStopsThePulse) {
    TestPage* care = openPage(103);
    care->canNextEffect();
    // Part of the way into the pulse's first growth, so the button is visibly larger than 1 and
    // the pulse is known to be running before next is tapped.
    advance(0.15);
    ASSERT_GT(care->getNextButton()->getScale(), 1.0f);
    tapMenuItem(PBase::kTagNext);
    EXPECT_EQ(care->nextClicks, 1);
    EXPECT_EQ(care->getNextButton()->getNumberOfRunningActions(), 0u) << "the pulse goes on after next";
    frames(1);
    EXPECT_EQ(pageNumber(), 104);
}

TEST_F(MenuNavigationTest, NextOnTheShowStageOnlyCallsTheHook) {
    TestPage* show = openPage(106);
    tapMenuItem(PBase::kTagNext);
    // Gives a page change time to happen, so that still being on 106 means something.
    frames(2);
    EXPECT_EQ(show->nextClicks, 1);
    EXPECT_EQ(pageNumber(), 106);
}

TEST_F(MenuNavigationTest, BackItemExistsOnlyOnCareRoomAndShowStage) {
    for (int n : {101, 102, 103, 104, 105, 106, 107}) {
        // The pages are made but not put on screen, which is enough here since the items under
        // test exist as soon as the page does.
        eng::RefPtr<TestPage> p(TestPage::create(n));  // the menu is built with the page
        ASSERT_TRUE(p);
        bool wanted = n == 103 || n == 106;
        EXPECT_EQ(p->getPopupMenu()->getItemByTag(PBase::kTagBack) != nullptr, wanted) << "page " << n;
        // The back item is the second one in the row: pages 103 and 106 have two horizontal items,
        // the others tried here have one.
        EXPECT_EQ(p->getPopupMenu()->getHorizontalItemCount(), wanted ? 2 : 1) << "page " << n;
        // The next button is there on every page but shown on 103 to 106 alone, so its visibility
        // is tested and not its existence.
        EXPECT_EQ(p->getNextButton()->isVisible(), n >= 103 && n <= 106) << "page " << n;
    }
}

TEST_F(MenuNavigationTest, BackItemOnTheShowStageGoesToDressUp) {
    TestPage* show = openPage(106);
    tapMenuItem(PBase::kTagBack);
    frames(1);
    EXPECT_EQ(show->backClicks, 1);
    EXPECT_FALSE(show->getPopupMenu()->isOpened());
    EXPECT_EQ(pageNumber(), 105);
}

TEST_F(MenuNavigationTest, HomeItemGoesHomeThroughAHalfSecondFade) {
    openPage(105);
    tapMenuItem(PBase::kTagHome);
    frames(1);
    EXPECT_EQ(pageNumber(), 101);
    // One frame after the tap the fade is still the running scene, though the page number already
    // gives the target. Waiting longer than the half second would leave no transition to examine.
    auto* fade = dynamic_cast<eng::TransitionScene*>(eng::Director::instance().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
}

// A parked page is expected to have an invisible menu left of the screen, no banner watch and no
// action 20.
struct ParkingCase {
    const char* name;
    int page;
    bool parked;
};

class MenuParkingTest : public BasePageFixture, public ::testing::WithParamInterface<ParkingCase> {};

TEST_P(MenuParkingTest, ParkedOffScreenWithoutBannerWatchOnlyWhereNoMenuBelongs) {
    const ParkingCase& c = GetParam();
    TestPage* p = openPage(c.page);
    QmPopupMenu* menu = p->getPopupMenu();
    ASSERT_NE(menu, nullptr) << "every page has a menu, even a parked one";
    EXPECT_EQ(menu->isVisible(), !c.parked);
    // The watch is found by its schedule key, so renaming the key in the page breaks this check.
    EXPECT_EQ(p->isScheduled("PBase.detectionAD"), !c.parked);
    EXPECT_EQ(actionCount(20), c.parked ? 0 : 1) << "the Java side's own more-games button";
    eng::Rect box = menuItem(PBase::kTagMenu)->getBoundingBox();
    // The item's box is in the menu's coordinates; converting its origin through the menu gives
    // the place on screen, with the parking offset included.
    eng::Vec2 corner = menu->convertToWorldSpace(box.origin);
    if (c.parked) {
        // The box must lie wholly left of x 0, so its right edge is compared and not its corner.
        EXPECT_LT(corner.x + box.size.width, 0) << "the parked menu is still on screen";
    } else {
        EXPECT_NEAR(corner.x, 10, 0.5);
    }
    advance(1.0);  // the banner watch (where it runs) puts the menu back at its saved place
    EXPECT_EQ(menu->isVisible(), !c.parked);
}

INSTANTIATE_TEST_SUITE_P(Pages, MenuParkingTest,
                         ::testing::Values(ParkingCase{"home", 101, true}, ParkingCase{"pet_choice", 102, false},
                                           ParkingCase{"spa", 104, false}, ParkingCase{"loading", 108, true},
                                           ParkingCase{"developer", 109, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MenuParkingTest, RebuildingAParkedMenuKeepsItOffScreen) {
    TestPage* home = openPage(101);
    float parkedX = home->getPopupMenu()->getPositionX();
    // The new menu takes over the old one's place as its saved position and is parked again from
    // there. Its x therefore ends further left than before, and never back on screen.
    home->generatePopupMenuHere();
    EXPECT_FLOAT_EQ(home->getPopupMenu()->getSavedPosition().x, parkedX);
    EXPECT_LT(home->getPopupMenu()->getPositionX(), parkedX) << "parked once more from its old place";
    EXPECT_NE(home->getTouchCatcher(), nullptr);
    // The rebuilt menu must carry the page's current touch catcher as its user object, so both
    // have to be renewed together.
    EXPECT_EQ(home->getPopupMenu()->getUserObject(), home->getTouchCatcher());
}

}  // namespace
}  // namespace pbasetest
