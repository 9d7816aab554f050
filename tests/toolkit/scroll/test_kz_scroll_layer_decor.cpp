// KzScrollLayer decoration: arrow placement, visibility by position and with the
// layer, arrow clicks turning pages; the background node and colour band (on
// screen, behind the items, clipped); the fades.
#include <gtest/gtest.h>

#include "engine/scene/LayerGradient.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/toolkit/scroll/ScrollTestSupport.h"
#include "toolkit/nodes/KzSprite.h"

namespace kztest {
namespace {

using eng::Color4B;
using eng::Rect;
using eng::Vec2;

// Tiles repeat red, green, blue, yellow, so a pixel's colour tells which item is there; black is
// expected where nothing is drawn.
const Color4B kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

// Builds on the scroll fixture's lists, whose usual window is x 100..400, y 500..600; the expected
// positions and pixels follow from it.
class ScrollDecorTest : public ScrollTest {
protected:
    // Ten tiles make 1000 points in a 300-point window, so there is content to turn to. The list
    // goes on stage first because the arrows are put in its parent; the four zeros leave their
    // placement to the list.
    KzScrollLayer* listWithArrows(bool horizontal, const char* sound = nullptr) {
        KzScrollLayer* list = putList(shapeFor(horizontal, lengths(10, 100)));
        if (!list) return nullptr;
        std::string arrow = dataFile("arrow.png");
        list->showScrollButton(arrow.c_str(), arrow.c_str(), 1, sound, nullptr, 0, 0, 0, 0, scrollLog_.get(),
                               KZ_EVENT(&ScrollLog::onArrow));
        return list;
    }
    // Tiles 100 wide with 50-point gaps: x 100..200, 250..350, 400..500, ...
    KzScrollLayer* spacedList(size_t tiles) {
        // Two tiles and two gaps fill the window exactly; the third tile starts at its right edge,
        // 400, and is wholly clipped.
        ListShape shape;
        shape.lengths = lengths(tiles, 100);
        shape.spacing = 50;
        return putList(shape);
    }
    // Writes the two arrows as text, "-R" meaning only the right one is visible. Both arrows must
    // exist, as neither pointer is checked.
    static std::string shown(KzScrollLayer* list) {
        return std::string(list->getScrollButtonLeft()->isVisible() ? "L" : "-") +
               (list->getScrollButtonRight()->isVisible() ? "R" : "-");
    }
};

TEST_F(ScrollDecorTest, ArrowsAtZeroArePlacedAtTheWindowEdges) {
    for (bool horizontal : {true, false}) {
        KzScrollLayer* list = listWithArrows(horizontal);
        ASSERT_NE(list, nullptr);
        KzSprite* left = list->getScrollButtonLeft();
        KzSprite* right = list->getScrollButtonRight();
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        // Both arrows sit 20 points inside the window's ends and centred across it: 100 + 20 and
        // 400 - 20. In a vertical list "left" is the top one, 700 - 20 = 680, and "right" the
        // bottom one.
        EXPECT_EQ(left->getPosition(), horizontal ? Vec2(120, 550) : Vec2(150, 680));
        EXPECT_EQ(right->getPosition(), horizontal ? Vec2(380, 550) : Vec2(150, 420));
        EXPECT_EQ(left->getTag(), KzScrollLayer::kLeftButtonTag);
        EXPECT_EQ(right->getTag(), KzScrollLayer::kRightButtonTag);
        // The arrows are siblings of the list, not children, so they stay put while the list's own
        // position scrolls.
        EXPECT_EQ(left->getParent(), scene_);
        EXPECT_EQ(left->getLocalZOrder(), 9999);
        EXPECT_EQ(left->touchPriority, list->touchPriority - 2);
        EXPECT_TRUE(left->swallowTouches);
        list->removeScrollButton();
        EXPECT_EQ(list->getScrollButtonLeft(), nullptr);
        list->removeFromParent();
    }
}

// The list runs from 0 to 300 - 1000 = -700. No frame passes between a call and its check, so the
// arrows have to be updated within the call itself.
TEST_F(ScrollDecorTest, ArrowsShowOnlyTowardsMoreContent) {
    KzScrollLayer* list = listWithArrows(true);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(shown(list), "-R");
    list->showPage(1, true, false);
    EXPECT_EQ(shown(list), "LR");
    list->showLast(true, false);
    EXPECT_EQ(shown(list), "L-");
    list->setVisible(false);
    EXPECT_EQ(shown(list), "--");
    // Showing the list again goes by its position: at the end only the left arrow returns, not
    // both.
    list->setVisible(true);
    EXPECT_EQ(shown(list), "L-");
    // With cycling pages there is always somewhere to turn to, so even the first page has both
    // arrows.
    list->setCyclePages(true);
    list->showPage(0, true, false);
    EXPECT_EQ(shown(list), "LR");
}

TEST_F(ScrollDecorTest, ClickingAnArrowTurnsThePagePlaysItsSoundAndCallsTheHandler) {
    KzUtils::addEffect("sound/teenie1.mp3");
    KzScrollLayer* list = listWithArrows(true, "sound/teenie1.mp3");
    ASSERT_NE(list, nullptr);
    // Forgets calls made during the set-up, so the list of operations below can be compared whole.
    audio().clear();
    // The right arrow lies over the tile at x 300..400, so a touch that got through would be
    // recorded as an item click.
    tap(Vec2(380, 550));
    advance(0.4);
    ASSERT_EQ(audio().ops(), std::vector<std::string>{"playEffect"});
    EXPECT_NE(audio().calls()[0].path.find("teenie1"), std::string::npos);
    EXPECT_EQ(list->getCurrentPage(), 1);
    // One page is the window's length, 300 points.
    EXPECT_FLOAT_EQ(list->getScrollPosition(), -300);
    EXPECT_EQ(scrollLog_->arrowClicks, std::vector<int>{KzScrollLayer::kRightButtonTag});
    EXPECT_TRUE(scrollLog_->clicks.empty());  // the arrow swallowed the touch
    tap(Vec2(120, 550));
    advance(0.4);
    EXPECT_EQ(list->getCurrentPage(), 0);
    EXPECT_EQ(scrollLog_->arrowClicks.size(), 2u);
}

TEST_F(ScrollDecorTest, ArrowsNeedAParentAndTheirPictures) {
    captureWarnings();
    // makeList leaves the list off stage, so it has no parent to hold arrows.
    KzScrollLayer* loose = makeList(shapeFor(true, lengths(4, 100)));
    std::string arrow = dataFile("arrow.png");
    loose->showScrollButton(arrow.c_str(), arrow.c_str(), 1, nullptr, nullptr, 0, 0, 0, 0, nullptr, nullptr);
    EXPECT_TRUE(warned("no parent to put the arrows in"));
    EXPECT_EQ(loose->getScrollButtonLeft(), nullptr);

    KzScrollLayer* list = putList(shapeFor(true, lengths(4, 100)));
    list->showScrollButton(dataFile("missing.png").c_str(), arrow.c_str(), 1, nullptr, nullptr, 0, 0, 0, 0, nullptr,
                           nullptr);
    // A picture that cannot be loaded costs only its own arrow; the other side is still made.
    EXPECT_TRUE(warned("missing.png"));
    EXPECT_EQ(list->getScrollButtonLeft(), nullptr);
    EXPECT_NE(list->getScrollButtonRight(), nullptr);
}

TEST_F(ScrollDecorTest, TheColourBandShowsBetweenSpacedItemsAndOnlyInsideTheWindow) {
    KzScrollLayer* list = spacedList(4);
    ASSERT_NE(list, nullptr);
    list->setBackgroundColor(kBlue);
    ASSERT_NE(list->getBackgroundGradient(), nullptr);
    EXPECT_EQ(list->getBackgroundGradient()->getLocalZOrder(), -999999);
    frames(1);
    eng::Image shot = screenshot();
    // The checked areas keep 5 points away from the edges, so blended border pixels cannot upset
    // the comparison.
    EXPECT_TRUE(expectRegionNear(shot, Rect(105, 505, 90, 90), kRed));    // tile 0 at 100..200
    EXPECT_TRUE(expectRegionNear(shot, Rect(205, 505, 40, 90), kBlue));   // the gap 200..250
    EXPECT_TRUE(expectRegionNear(shot, Rect(255, 505, 90, 90), kGreen));  // tile 1 at 250..350
    EXPECT_TRUE(expectRegionNear(shot, Rect(355, 505, 40, 90), kBlue));
    // x 420 is on the third tile, itself blue, and x 80 lies before the window: an unclipped item
    // or a band that is too wide would show up here.
    EXPECT_TRUE(expectPixelNear(shot, Vec2(420, 550), kBlack));  // beyond the clip
    EXPECT_TRUE(expectPixelNear(shot, Vec2(80, 550), kBlack));
}

TEST_F(ScrollDecorTest, ABackgroundNodeSitsBehindTheItemsAndIsReplaced) {
    KzScrollLayer* list = spacedList(2);
    ASSERT_NE(list, nullptr);
    KzSprite* first = makeSprite("bg", Vec2(), "tile_blue.png");
    eng::RefPtr<KzSprite> keep(first);  // looked at after the list lets it go
    // Four times 100 points is wider than the 300-point window, so the background reaches behind
    // the gap as well as the tiles.
    first->setScale(4);
    list->setBackground(first, 250, 550);
    EXPECT_EQ(first->getParent(), list);
    EXPECT_EQ(first->getLocalZOrder(), -1000);
    EXPECT_EQ(first->getPosition(), Vec2(250, 550));
    frames(1);
    // 225 is the middle of the gap between the tiles, where only the background can show; 150 is
    // on the first tile, which has to cover it.
    EXPECT_TRUE(expectPixelNear(screenshot(), Vec2(225, 550), kBlue));
    EXPECT_TRUE(expectPixelNear(screenshot(), Vec2(150, 550), kRed));
    KzSprite* second = makeSprite("bg2", Vec2(), "tile_yellow.png");
    second->setScale(4);
    list->setBackground(second, 250, 550);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(list->getBackground(), second);
    frames(1);
    EXPECT_TRUE(expectPixelNear(screenshot(), Vec2(225, 550), Color4B(255, 255, 0, 255)));
}

TEST_F(ScrollDecorTest, FadingOutTakesTheItemsAndArrowsAwayAndFadingInBringsThemBack) {
    KzScrollLayer* list = listWithArrows(true);
    ASSERT_NE(list, nullptr);
    list->runActionFadeOut(0.2f, 0);
    // Runs 0.1 s longer than the fade, so the picture is taken after its end.
    advance(0.3);
    eng::Image out = screenshot();
    EXPECT_TRUE(expectPixelNear(out, Vec2(250, 530), kBlack));
    EXPECT_TRUE(expectPixelNear(out, Vec2(380, 550), kBlack));  // the right arrow
    list->runActionFadeIn(0.2f, 0, false);
    advance(0.3);
    eng::Image in = screenshot();
    EXPECT_TRUE(expectPixelNear(in, Vec2(250, 530), kGreen));
    EXPECT_TRUE(expectPixelNear(in, Vec2(380, 550), Color4B(255, 0, 255, 255)));
    // Fading in must not simply show both arrows: the list is still at its first page.
    EXPECT_FALSE(list->getScrollButtonLeft()->isVisible());  // still nothing before the start
}

}  // namespace
}  // namespace kztest
