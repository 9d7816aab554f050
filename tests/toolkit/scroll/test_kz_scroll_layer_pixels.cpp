// A horizontal list of coloured tiles scrolled by a scripted flick: the screen
// before and after shows the tiles shifted by exactly the finger's travel plus
// the fling, and nothing outside the window at any time.
#include <gtest/gtest.h>

#include "tests/toolkit/scroll/ScrollTestSupport.h"

namespace kztest {
namespace {

using eng::Color4B;
using eng::Vec2;

const Color4B kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kYellow(255, 255, 0, 255);

TEST_F(ScrollTest, AFlickScrollsTheTilesByTheDragPlusTheFling) {
    KzScrollLayer* list = putList(shapeFor(true, lengths(12, 100)));
    ASSERT_NE(list, nullptr);
    list->setPageMode(false);
    frames(1);
    eng::Image before = screenshot();
    // Window x 100..400: tiles 0, 1, 2; tile 3 lies under the clip.
    EXPECT_TRUE(expectPixelNear(before, Vec2(150, 550), kRed));
    EXPECT_TRUE(expectPixelNear(before, Vec2(250, 550), kGreen));
    EXPECT_TRUE(expectPixelNear(before, Vec2(350, 550), kBlue));
    EXPECT_TRUE(expectPixelNear(before, Vec2(450, 550), kBlack));

    // 100 points in 100 ms: the list follows to -100, then flings 2 x 100 further.
    drag({Vec2(350, 550), Vec2(250, 550)}, 0.1);
    eng::Image during = screenshot();
    EXPECT_TRUE(expectPixelNear(during, Vec2(450, 550), kBlack));
    EXPECT_TRUE(expectPixelNear(during, Vec2(50, 550), kBlack));
    advance(0.4);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), -300);
    eng::Image after = screenshot();
    EXPECT_TRUE(expectPixelNear(after, Vec2(150, 550), kYellow));  // tile 3
    EXPECT_TRUE(expectPixelNear(after, Vec2(250, 550), kRed));     // tile 4
    EXPECT_TRUE(expectPixelNear(after, Vec2(350, 550), kGreen));   // tile 5
    EXPECT_TRUE(expectPixelNear(after, Vec2(50, 550), kBlack));
    EXPECT_TRUE(expectPixelNear(after, Vec2(450, 550), kBlack));
    EXPECT_TRUE(expectPixelNear(after, Vec2(250, 620), kBlack));  // above the window
}

}  // namespace
}  // namespace kztest
