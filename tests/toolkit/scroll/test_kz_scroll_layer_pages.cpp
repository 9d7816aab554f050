// KzScrollLayer pages: showing pages with and without animation, wrapping with
// cycling (or with page animation off) and clamping without, the page-change
// report, the first page on stage entry, the last page, lazy loading of the pages
// near the current one, the position-to-page rule and the track bar link.
#include <gtest/gtest.h>

#include "tests/toolkit/scroll/ScrollTestSupport.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scroll/KzTrackBar.h"

namespace kztest {
namespace {

using eng::Rect;
using eng::Vec2;

// Ten 100-point tiles in a 300-point window: four pages at 0, -300, -600, -900.
class ScrollPagesTest : public ScrollTest {
protected:
    // putList also puts the list on the stage, so page 0 has already been shown when a test
    // receives it.
    KzScrollLayer* pagedList(bool lazy = false) {
        ListShape shape;
        shape.lengths = lengths(10, 100);
        shape.lazy = lazy;
        return putList(shape);
    }
};

// One step from a starting page under a given pair of settings. With four pages, 3 is the last
// one, and position -300 x to is where the list must end up.
struct WrapCase {
    const char* name;
    bool cycle;
    bool pageAnimation;
    int from;
    bool next;  // showNextPage, else showPrevPage
    int to;
};

class PageWrapTest : public ScrollPagesTest, public ::testing::WithParamInterface<WrapCase> {};

// Turning page animation off makes the ends wrap even when cycling is off; clamping needs cycling
// off and page animation on.
TEST_P(PageWrapTest, TheEndsWrapOnlyWhenCyclingOrWithoutPageAnimation) {
    const WrapCase& c = GetParam();
    KzScrollLayer* list = pagedList();
    ASSERT_NE(list, nullptr);
    list->setCyclePages(c.cycle);
    list->setIsPageScrollAni(c.pageAnimation);
    // With false as the last argument the list jumps to the page at once, so the step below starts
    // from rest.
    list->showPage(c.from, true, false);
    if (c.next) list->showNextPage();
    else
        list->showPrevPage();
    // Longer than the 0.3 seconds of a page move, so the position is final when it is checked.
    advance(0.4);
    EXPECT_EQ(list->getCurrentPage(), c.to) << c.name;
    EXPECT_FLOAT_EQ(list->getScrollPosition(), -300.0f * static_cast<float>(c.to)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ends, PageWrapTest,
                         ::testing::Values(WrapCase{"cycling past the last", true, true, 3, true, 0},
                                           WrapCase{"cycling before the first", true, true, 0, false, 3},
                                           WrapCase{"clamped at the last", false, true, 3, true, 3},
                                           WrapCase{"clamped at the first", false, true, 0, false, 0},
                                           WrapCase{"no animation wraps too", false, false, 3, true, 0},
                                           WrapCase{"an ordinary step", false, true, 1, true, 2}),
                         [](const ::testing::TestParamInfo<WrapCase>& i) { return "case" + std::to_string(i.index); });

// The move to page 2 covers 600 points in 300 ms, 2 points per ms, so the tolerance of 12 points
// allows for 6 ms of frame timing.
TEST_F(ScrollPagesTest, AnAnimatedPageMoveTakesThreeTenthsAndReportsOnce) {
    KzScrollLayer* list = pagedList();
    ASSERT_NE(list, nullptr);
    // Counting from here keeps stops logged before this move out of the result.
    int stopsBefore = scrollLog_->stops;
    list->showPage(2, true, true);
    advanceMs(150);
    EXPECT_NEAR(list->getScrollPosition(), -300, 12);  // linear: half way
    EXPECT_EQ(scrollLog_->stops, stopsBefore);
    advanceMs(170);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), -600);
    EXPECT_EQ(scrollLog_->stops, stopsBefore + 1);
    ASSERT_EQ(scrollLog_->pages.size(), 1u);
    // The report carries the new page first and the one left behind second. Once the move is over,
    // getPreviousPage has caught up and gives 2 as well.
    EXPECT_EQ(scrollLog_->pages[0], std::make_pair(2, 0));
    EXPECT_EQ(list->getPreviousPage(), 2);
}

// Entering the stage aligns the list to its current page. -250 is short of page 1, which begins at
// -300, so the list goes back to 0.
TEST_F(ScrollPagesTest, EnteringTheStageShowsTheCurrentPageOnce) {
    KzScrollLayer* list = makeList(shapeFor(true, lengths(10, 100)));
    ASSERT_NE(list, nullptr);
    list->setPositionX(-250);
    EXPECT_FALSE(list->isFirstPageLoaded());
    put(list);
    EXPECT_TRUE(list->isFirstPageLoaded());
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 0);

    KzScrollLayer* kept = makeList(shapeFor(true, lengths(10, 100)));
    kept->setPositionX(-250);
    // This must be set before put: entering the stage is what reads it, and with the flag already
    // set the position is left alone.
    kept->setFirstPageLoaded(true);  // a page that placed the list itself
    put(kept);
    EXPECT_FLOAT_EQ(kept->getScrollPosition(), -250);
}

// The last page starts at 3 x 300 = 900 even though the content ends at 1000, so in page mode the
// list may rest beyond the far end that free scrolling allows, 300 - 1000 = -700.
TEST_F(ScrollPagesTest, ShowLastGoesToTheLastPageOrTheFarEnd) {
    KzScrollLayer* list = pagedList();
    ASSERT_NE(list, nullptr);
    list->showLast(true, false);
    EXPECT_EQ(list->getCurrentPage(), 3);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), -900);

    list->setPageMode(false);
    list->showLast(true, false);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), -700);
    EXPECT_EQ(list->getCurrentPage(), 2);  // the page at the position
}

// The page is the number of whole windows scrolled past, held between 0 and the last page: -899 is
// 2.99 windows and gives 2, -5000 would be page 16 and gives 3, and 80, before the start, gives 0.
TEST_F(ScrollPagesTest, PositionsMapToPagesAndStayInsideTheCount) {
    KzScrollLayer* list = pagedList();
    ASSERT_NE(list, nullptr);
    struct Case {
        float position;
        int page;
    };
    for (Case c : {Case{0, 0}, Case{-299, 0}, Case{-300, 1}, Case{-899, 2}, Case{-950, 3}, Case{-5000, 3}, Case{80, 0}})
        EXPECT_EQ(list->getPageFromPosition(c.position), c.page) << c.position;
    // 650 points in lies on page 2, which covers 600 to 900; its first tile is 6.
    list->setPositionX(-650);
    list->setPageMode(false);
    EXPECT_EQ(list->getCurrentPageFirstItem(), 6);
    EXPECT_FLOAT_EQ(list->getItemScrollPosition(2), -300);
}

TEST_F(ScrollPagesTest, LazyListsLoadThePagesBesideTheCurrentOneAndHideTheRest) {
    KzScrollLayer* list = pagedList(true);
    ASSERT_NE(list, nullptr);
    // One letter per item: L is visible and loaded, v visible but not loaded, h hidden but still
    // loaded, and a dot hidden and not loaded.
    auto state = [list] {
        std::string s;
        for (int i = 0; i < list->getItemCount(); ++i) {
            auto* sprite = static_cast<KzSprite*>(list->getItem(i)->getContentNode());
            s += sprite->isVisible() ? (sprite->isSpriteLoaded() ? 'L' : 'v') : (sprite->isSpriteLoaded() ? 'h' : '.');
        }
        return s;
    };
    // Entering showed page 0: pages 0 and 1 are loaded.
    EXPECT_EQ(state(), "LLLLLL....");
    list->showPage(2, false, false);
    // Pages 1 to 3 are shown, items 3 to 9. Page 0 is out of reach and gets hidden, but its
    // sprites stay loaded, so going back to it needs no second load.
    EXPECT_EQ(state(), "hhhLLLLLLL");
    list->showPage(0, false, false);
    EXPECT_EQ(state(), "LLLLLLhhhh");
}

// Loading waits for the list to come to rest: right after the finger lifts, item 7 on page 2 is
// still hidden, and it appears only when the fling has ended on page 1.
TEST_F(ScrollPagesTest, ALazyListLoadsWhereAFlingStops) {
    KzScrollLayer* list = pagedList(true);
    ASSERT_NE(list, nullptr);
    list->setPageMode(false);
    drag({Vec2(350, 550), Vec2(250, 550)}, 0.1);  // to -100, then -300 after the fling
    EXPECT_FALSE(list->getItem(7)->getContentNode()->isVisible());
    advance(0.4);
    ASSERT_FLOAT_EQ(list->getScrollPosition(), -300);
    for (int i = 0; i < list->getItemCount(); ++i)  // page 1 and its neighbours: items 0 to 8
        EXPECT_EQ(list->getItem(i)->getContentNode()->isVisible(), i <= 8) << i;
    EXPECT_TRUE(static_cast<KzSprite*>(list->getItem(8)->getContentNode())->isSpriteLoaded());
    EXPECT_EQ(scrollLog_->stops, 1);
}

// Unlike a lazy list, which keeps the neighbouring pages visible, this call leaves just items 3 to
// 5. The position is checked without advancing the clock, so the move is a jump.
TEST_F(ScrollPagesTest, ShowPageAndHideOtherLeavesOnlyThatPageVisible) {
    KzScrollLayer* list = pagedList();
    ASSERT_NE(list, nullptr);
    list->showPageAndHideOther(1);
    for (int i = 0; i < list->getItemCount(); ++i)
        EXPECT_EQ(list->getItem(i)->getContentNode()->isVisible(), i >= 3 && i <= 5) << i;
    EXPECT_FLOAT_EQ(list->getScrollPosition(), -300);
}

TEST_F(ScrollPagesTest, ALinkedTrackBarFollowsThePages) {
    KzScrollLayer* list = pagedList();
    ASSERT_NE(list, nullptr);
    KzTrackBar* bar = KzTrackBar::create();
    bar->setSpriteFile(dataFile("dot_gray.png").c_str(), dataFile("dot_white.png").c_str(), 1, 10);
    put(bar);
    // Linking sets the bar up at once, with one mark per page and the current page selected; no
    // page change is needed first.
    list->setPageChangedTrackbar(bar);
    EXPECT_EQ(bar->getCount(), 4);
    EXPECT_EQ(bar->getSelectedIndex(), 0);
    EXPECT_TRUE(bar->isVisible());
    list->showNextPage();
    // No time has passed since showNextPage, so the bar changes when the move begins, not when it
    // ends.
    EXPECT_EQ(bar->getSelectedIndex(), 1);
    list->showPage(3, true, false);
    EXPECT_EQ(bar->getSelectedIndex(), 3);
    EXPECT_EQ(list->getPageChangedTrackbar(), bar);

    ListShape one;
    // Two tiles are 200 points, a single page, and with nothing to page through the linked bar is
    // hidden.
    one.lengths = lengths(2, 100);
    KzScrollLayer* shortList = putList(one);
    KzTrackBar* lone = KzTrackBar::create();
    lone->setSpriteFile(dataFile("dot_gray.png").c_str(), dataFile("dot_white.png").c_str(), 1, 10);
    shortList->setPageChangedTrackbar(lone);
    EXPECT_FALSE(lone->isVisible());
}

// With no pages there is no next or last one to go to: both calls must leave the current page at 0
// and report nothing.
TEST_F(ScrollPagesTest, AnEmptyListShowsNoPage) {
    ListShape shape;
    KzScrollLayer* list = putList(shape);
    ASSERT_NE(list, nullptr);
    list->showNextPage();
    list->showLast(true, true);
    // Gives an animated move time to finish, so a late report would be caught as well.
    advance(0.4);
    EXPECT_EQ(list->getPageCount(), 0);
    EXPECT_EQ(list->getCurrentPage(), 0);
    EXPECT_TRUE(scrollLog_->pages.empty());
}

}  // namespace
}  // namespace kztest
