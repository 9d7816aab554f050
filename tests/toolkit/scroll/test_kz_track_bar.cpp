// KzTrackBar: marks laid out from the indicator's size, the second mark selected by
// setCount, selection moving the indicator and hiding the current mark, refused
// input, cloning, and the picture on screen.
#include <gtest/gtest.h>

#include "tests/toolkit/scroll/ScrollTestSupport.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scroll/KzTrackBar.h"

namespace kztest {
namespace {

using eng::Vec2;

// Builds bars from two small dot pictures and compares their children, positions and visibility
// with values worked out by hand. Picture size, scale and spacing decide where the marks stand;
// the indicator then takes the place of the selected mark, which is hidden meanwhile, so the tests
// check indicator position and mark visibility together. makeBar gives the pictures first and the
// count second, and the count already makes a selection, so a test starts from index 1 unless it
// has fewer than two marks. The last test renders a bar to show that node state and pixels agree.
class KzTrackBarTest : public KzTouchTest {
protected:
    KzTrackBar* makeBar(int count, float spacing = 10) {
        KzTrackBar* bar = KzTrackBar::create();
        bar->setSpriteFile(dataFile("dot_gray.png").c_str(), dataFile("dot_white.png").c_str(), 1, spacing);
        // A count of 0 skips setCount, which leaves a bar that has its pictures but no marks yet.
        if (count > 0) bar->setCount(count);
        return bar;
    }
    // Which marks are shown, as a string of 1 (shown) and 0 (hidden).
    static std::string shownMarks(KzTrackBar* bar) {
        std::string s;
        // A missing mark reads as 0, the same as a hidden one, so the string is as long as the
        // count even when a mark was not built.
        for (int i = 0; i < bar->getCount(); ++i) s += bar->getMark(i) && bar->getMark(i)->isVisible() ? '1' : '0';
        return s;
    }
};

TEST_F(KzTrackBarTest, MarksAreLaidOutFromTheIndicatorSizeAndSpacing) {
    KzTrackBar* bar = makeBar(5);
    // Five marks 10 wide with four gaps of 10 between them give 5 x 10 + 4 x 10 = 90; there is no
    // gap after the last mark.
    EXPECT_EQ(bar->getContentSize(), eng::Size(90, 10));
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(bar->getMark(i), nullptr) << i;
        EXPECT_EQ(bar->getMark(i)->getPosition(), Vec2(20.0f * static_cast<float>(i), 0)) << i;
        EXPECT_EQ(bar->getMark(i)->getLocalZOrder(), 0);
    }
    ASSERT_NE(bar->getIndicator(), nullptr);
    EXPECT_EQ(bar->getIndicator()->getLocalZOrder(), 1);
    EXPECT_EQ(bar->getIndicator()->getTag(), KzTrackBar::kIndicatorTag);
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(bar->isIgnoreAnchorPointForPosition());
}

TEST_F(KzTrackBarTest, ScaleEnlargesTheStep) {
    KzTrackBar* bar = KzTrackBar::create();
    bar->setSpriteFile(dataFile("dot_gray.png").c_str(), dataFile("dot_white.png").c_str(), 2, 5);
    bar->setCount(3);
    // The scale applies to the picture but not to the spacing: each mark is 20 wide, so the width
    // is 3 x 20 + 2 x 5 = 70 and the step is 25, which puts mark 2 at 50.
    EXPECT_EQ(bar->getContentSize(), eng::Size(70, 20));
    EXPECT_EQ(bar->getMark(2)->getPosition(), Vec2(50, 0));
}

TEST_F(KzTrackBarTest, SetCountSelectsTheSecondMark) {
    KzTrackBar* bar = makeBar(3);
    EXPECT_EQ(bar->getSelectedIndex(), 1);
    EXPECT_EQ(shownMarks(bar), "101");
    EXPECT_TRUE(bar->getIndicator()->isVisible());
    EXPECT_EQ(bar->getIndicator()->getPosition(), Vec2(20, 0));
}

TEST_F(KzTrackBarTest, ASingleMarkHasNothingSelected) {
    KzTrackBar* bar = makeBar(1);
    EXPECT_EQ(bar->getSelectedIndex(), -1);
    EXPECT_FALSE(bar->getIndicator()->isVisible());
    EXPECT_EQ(shownMarks(bar), "1");
}

TEST_F(KzTrackBarTest, SelectingMovesTheIndicatorAndShowsThePreviousMarkAgain) {
    KzTrackBar* bar = makeBar(5);
    // Two selections in a row are needed: mark 2 is hidden by the first and must come back with
    // the second, while mark 4 goes.
    bar->setSelectIndex(2);
    bar->setSelectIndex(4);
    EXPECT_EQ(bar->getSelectedIndex(), 4);
    EXPECT_EQ(shownMarks(bar), "11110");
    EXPECT_EQ(bar->getIndicator()->getPosition(), Vec2(80, 0));
}

TEST_F(KzTrackBarTest, OutOfRangeSelectionChangesNothing) {
    KzTrackBar* bar = makeBar(5);
    // 5 is the first index past the end and -1 the first below it. -1 does not clear the selection
    // here. The passes share one bar, so a change made by one bad index would also show in the
    // next.
    for (int bad : {5, -1, 99}) {
        bar->setSelectIndex(bad);
        EXPECT_EQ(bar->getSelectedIndex(), 1) << bad;
        EXPECT_EQ(shownMarks(bar), "10111") << bad;
        EXPECT_EQ(bar->getIndicator()->getPosition(), Vec2(20, 0)) << bad;
    }
}

TEST_F(KzTrackBarTest, PicturesBeforeACountBuildNothingUntilTheCountComes) {
    KzTrackBar* bar = makeBar(0);
    EXPECT_EQ(bar->getChildrenCount(), 0u);
    EXPECT_EQ(bar->getIndicator(), nullptr);
    bar->setCount(4);
    // Four marks and the indicator, built together once the count is known.
    EXPECT_EQ(bar->getChildrenCount(), 5u);
    EXPECT_EQ(shownMarks(bar), "1011");
}

TEST_F(KzTrackBarTest, RefusedInputIsLoggedAndChangesNothing) {
    captureWarnings();
    KzTrackBar* bar = makeBar(3);
    bar->setCount(0);
    EXPECT_TRUE(warned("setCount(0)"));
    EXPECT_EQ(bar->getCount(), 3);
    EXPECT_EQ(bar->getChildrenCount(), 4u);

    KzTrackBar* broken = KzTrackBar::create();
    broken->setSpriteFile(dataFile("dot_gray.png").c_str(), dataFile("no_such_dot.png").c_str(), 1, 0);
    broken->setCount(2);
    EXPECT_TRUE(warned("current-page picture"));
    EXPECT_EQ(broken->getChildrenCount(), 0u);
    // Index 1 would be in range for two marks, but with no marks built there is nothing to select.
    broken->setSelectIndex(1);
    EXPECT_EQ(broken->getSelectedIndex(), -1);
}

TEST_F(KzTrackBarTest, CloneKeepsPicturesCountSelectionAndHandlers) {
    KzTrackBar* bar = makeBar(5, 4);
    bar->setSelectIndex(3);
    bar->setPosition(300, 200);
    log_->listenToClicks(bar);
    // Position, selection and handlers are expected on the copy although both flags are false.
    auto* copy = dynamic_cast<KzTrackBar*>(bar->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getCount(), 5);
    EXPECT_EQ(copy->getSpacing(), 4);
    EXPECT_EQ(copy->getSelectedIndex(), 3);
    EXPECT_EQ(copy->getContentSize(), bar->getContentSize());
    EXPECT_EQ(copy->getPosition(), Vec2(300, 200));
    EXPECT_EQ(shownMarks(copy), "11101");
    EXPECT_TRUE(copy->clickAble);  // events are copied whatever the flags say
    EXPECT_EQ(copy->getEventTarget(), log_.get());
}

TEST_F(KzTrackBarTest, TheIndicatorShowsOverTheSelectedMark) {
    KzTrackBar* bar = put(makeBar(5));
    bar->setPosition(400, 300);  // the centre: marks span x 355..445, y 295..305
    bar->setSelectIndex(3);
    frames(1);
    eng::Image shot = screenshot();
    // With its left edge at 355 and a step of 20, mark i is centred at 360 + 20i: 360 is mark 0,
    // 400 is mark 2 and 420 is the selected mark 3. Mark 0 ends at 365 and mark 1 starts at 375,
    // so 370 falls between them.
    EXPECT_TRUE(expectPixelNear(shot, Vec2(360, 300), eng::Color4B(128, 128, 128, 255)));
    EXPECT_TRUE(expectPixelNear(shot, Vec2(420, 300), eng::Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(expectPixelNear(shot, Vec2(400, 300), eng::Color4B(128, 128, 128, 255)));
    EXPECT_TRUE(expectPixelNear(shot, Vec2(370, 300), eng::Color4B(0, 0, 0, 255)));  // the gap
}

}  // namespace
}  // namespace kztest
