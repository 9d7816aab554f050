// KzScrollLayer under real fingers on the virtual clock: the rubber band past
// either end, fling distances by flick time, the overshoot and return, the spring
// back, page snapping by drag distance, clicks inside and outside the touch
// rectangle (its own, and one a page marks as world space), pausing (also across
// leaving the stage), and holding an item to drag it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "tests/toolkit/scroll/ScrollTestSupport.h"

namespace kztest {
namespace {

using eng::Rect;
using eng::Vec2;

// A horizontal list in the window x 100..400, y 500..600.
class ScrollDragTest : public ScrollTest {
protected:
    KzScrollLayer* flingList(size_t tiles) {
        ListShape shape;
        shape.lengths = lengths(tiles, 100);
        KzScrollLayer* list = putList(shape);
        if (list) list->setPageMode(false);
        return list;
    }
};

struct BandCase {
    const char* name;
    float start;  // list x before the touch (the list runs 600 points: -300..0)
    float step;   // finger step along x
    float moved;  // how far the list follows
};

class RubberBandTest : public ScrollDragTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(RubberBandTest, StepsPastAnEndAreDampedByTheOvershoot) {
    const BandCase& c = GetParam();
    KzScrollLayer* list = flingList(6);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getMinPosition(), -300);
    list->setPositionX(c.start);
    press(0, Vec2(250, 550));
    frames(1);
    move(0, Vec2(250 + c.step, 550));
    frames(1);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), c.start + c.moved) << c.name;
    EXPECT_EQ(list->getPositionY(), 0) << c.name;
    release(0, Vec2(250 + c.step, 550));
}

INSTANTIATE_TEST_SUITE_P(Steps, RubberBandTest,
                         ::testing::Values(BandCase{"past the end, back in", -400, 30, 10},
                                           BandCase{"past the end, further", -400, -30, -10},
                                           BandCase{"past the start", 100, -30, -10},
                                           BandCase{"far past the start", 200, 30, 6},
                                           BandCase{"inside", -100, -30, -30}),
                         [](const ::testing::TestParamInfo<BandCase>& i) { return "case" + std::to_string(i.index); });

struct FlingCase {
    int ms;
    float further;  // beyond where the finger left the list
};

class FlingTest : public ScrollDragTest, public ::testing::WithParamInterface<FlingCase> {};

TEST_P(FlingTest, AFlickAddsWholeMultiplesOfItsLength) {
    const FlingCase& c = GetParam();
    KzScrollLayer* list = flingList(30);
    ASSERT_NE(list, nullptr);
    drag({Vec2(350, 550), Vec2(290, 550)}, c.ms / 1000.0);
    // The release frame has run; the fling has just begun.
    advance(0.35);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), -60 - c.further) << c.ms << " ms";
    EXPECT_EQ(scrollLog_->stops, 1);
}

INSTANTIATE_TEST_SUITE_P(Durations, FlingTest,
                         ::testing::Values(FlingCase{100, 120}, FlingCase{150, 60}, FlingCase{201, 0},
                                           FlingCase{300, 0}),
                         [](const ::testing::TestParamInfo<FlingCase>& i) {
                             return std::to_string(i.param.ms) + "ms";
                         });

TEST_F(ScrollDragTest, AFlingPastTheEndOvershootsByFiftyAndReturnsWithinFourTenths) {
    KzScrollLayer* list = flingList(4);  // -100..0
    ASSERT_NE(list, nullptr);
    drag({Vec2(350, 550), Vec2(290, 550)}, 0.1);  // aims at -60 - 120 = -180
    float lowest = list->getScrollPosition();
    for (int i = 0; i < 30; ++i) {
        frames(1);
        lowest = std::min(lowest, list->getScrollPosition());
    }
    EXPECT_NEAR(lowest, -150, 0.5f);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), -100);
    EXPECT_EQ(scrollLog_->stops, 1);
}

TEST_F(ScrollDragTest, WithLimitScrollTheListIsClampedAndFlingsStraightToTheEnd) {
    KzScrollLayer* list = flingList(4);
    ASSERT_NE(list, nullptr);
    list->setLimitScroll(true, 20, 10);
    EXPECT_EQ(list->getCustomizeMoveAbleRect(), Rect(-110, -10000, 130, 20000));
    drag({Vec2(350, 550), Vec2(150, 550)}, 0.5);         // slow, far past the end
    EXPECT_NEAR(list->getScrollPosition(), -110, 1.0f);  // clamped; the spring back has just begun
    advance(0.3);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), -100);
    list->setLimitScroll(false, 0, 0);
    EXPECT_EQ(list->getCustomizeMoveAbleRect(), Rect());
}

TEST_F(ScrollDragTest, ASlowReleasePastTheEndSpringsBackInAFifthOfASecond) {
    KzScrollLayer* list = flingList(4);
    ASSERT_NE(list, nullptr);
    drag({Vec2(250, 550), Vec2(350, 550)}, 0.5);  // past the start: damped
    float released = list->getScrollPosition();
    EXPECT_GT(released, 0);
    EXPECT_LT(released, 100);
    advanceMs(100);
    EXPECT_GT(list->getScrollPosition(), 0);
    advanceMs(120);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 0);
    EXPECT_EQ(scrollLog_->stops, 1);
}

struct PageDragCase {
    bool horizontal;
    float distance;  // finger travel along the axis
    int page;
    float position;
};

class PageDragTest : public ScrollTest, public ::testing::WithParamInterface<PageDragCase> {};

TEST_P(PageDragTest, MoreThanAHundredPointsTurnsThePage) {
    const PageDragCase& c = GetParam();
    ListShape shape = shapeFor(c.horizontal, lengths(10, 100));
    KzScrollLayer* list = putList(shape);
    ASSERT_NE(list, nullptr);
    Vec2 from = c.horizontal ? Vec2(350, 550) : Vec2(150, 450);
    Vec2 to = from + (c.horizontal ? Vec2(c.distance, 0) : Vec2(0, c.distance));
    drag({from, to}, 0.5);
    advance(0.4);
    EXPECT_EQ(list->getCurrentPage(), c.page) << c.distance;
    EXPECT_FLOAT_EQ(list->getScrollPosition(), c.position) << c.distance;
    EXPECT_EQ(scrollLog_->pages.size(), c.page == 0 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Distances, PageDragTest,
                         ::testing::Values(PageDragCase{true, -100, 0, 0}, PageDragCase{true, -101, 1, -300},
                                           PageDragCase{true, 101, 0, 0}, PageDragCase{false, 100, 0, 0},
                                           PageDragCase{false, 101, 1, 300}, PageDragCase{false, -101, 0, 0}),
                         [](const ::testing::TestParamInfo<PageDragCase>& i) {
                             int d = static_cast<int>(i.param.distance);
                             return std::string(i.param.horizontal ? "x" : "y") + (d < 0 ? "minus" : "plus") +
                                    std::to_string(d < 0 ? -d : d);
                         });

struct ClickCase {
    const char* name;
    Vec2 at;
    bool narrowTouch;  // the touch rectangle covers x 100..250 only
    int clicked;       // -1: no handler call
};

class ItemClickTest : public ScrollTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ItemClickTest, OnlyClicksInsideTheTouchRectangleCount) {
    const ClickCase& c = GetParam();
    Rect narrow(100, 500, 150, 100);
    ListShape shape;
    shape.lengths = lengths(6, 100);
    shape.touchRect = c.narrowTouch ? &narrow : nullptr;
    KzScrollLayer* list = putList(shape);
    ASSERT_NE(list, nullptr);
    list->setSelectOnClick(true);
    tap(c.at);
    advance(0.4);
    if (c.clicked < 0) {
        EXPECT_TRUE(scrollLog_->clicks.empty()) << c.name;
        EXPECT_EQ(list->getSelectedItem(), -1) << c.name;
    } else {
        EXPECT_EQ(scrollLog_->clicks, std::vector<int>{c.clicked}) << c.name;
        EXPECT_EQ(list->getSelectedItem(), c.clicked) << c.name;
        EXPECT_TRUE(list->getItem(c.clicked)->getContentKzBase()->getIsSelected()) << c.name;
    }
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Places, ItemClickTest,
                         ::testing::Values(ClickCase{"inside", {250, 550}, false, 1},
                                           ClickCase{"on a clipped item beyond the window", {450, 550}, false, -1},
                                           ClickCase{"inside the window, outside the touch rect", {275, 550}, true, -1},
                                           ClickCase{"inside the narrow touch rect", {150, 550}, true, 0}),
                         [](const ::testing::TestParamInfo<ClickCase>& i) { return "case" + std::to_string(i.index); });

TEST_F(ScrollTest, SelectingAnotherItemDeselectsTheOldOne) {
    KzScrollLayer* list = makeList(shapeFor(true, lengths(3, 100)));
    ASSERT_NE(list, nullptr);
    list->setSelectedItem(0);
    list->setSelectedItem(2);
    EXPECT_EQ(list->getSelectedItem(), 2);
    EXPECT_EQ(list->getPreSelectedItem(), 0);
    EXPECT_FALSE(list->getItem(0)->getContentKzBase()->getIsSelected());
    EXPECT_TRUE(list->getItem(2)->getContentKzBase()->getIsSelected());
}

TEST_F(ScrollDragTest, APausedListIgnoresDragsUntilATenthAfterResume) {
    KzScrollLayer* list = flingList(10);
    ASSERT_NE(list, nullptr);
    list->pauseScroll();
    EXPECT_TRUE(list->isScrollPaused());
    drag({Vec2(350, 550), Vec2(250, 550)}, 0.1);
    advance(0.4);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 0);
    EXPECT_EQ(scrollLog_->stops, 0);  // no lift-off either
    list->resumeScroll();
    advanceMs(50);
    EXPECT_TRUE(list->isScrollPaused());
    advanceMs(70);
    EXPECT_FALSE(list->isScrollPaused());
    drag({Vec2(350, 550), Vec2(250, 550)}, 0.5);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), -100);
}

TEST_F(ScrollDragTest, APendingResumeSurvivesLeavingTheStage) {
    KzScrollLayer* list = flingList(10);
    ASSERT_NE(list, nullptr);
    eng::RefPtr<KzScrollLayer> keep(list);
    list->pauseScroll();
    list->resumeScroll();
    advanceMs(50);
    list->removeFromParentAndCleanup(false);  // e.g. the shelf is taken off while a tool is put back
    advance(0.5);
    EXPECT_TRUE(list->isScrollPaused()) << "the wait only runs on stage";
    put(list);
    advanceMs(70);
    EXPECT_FALSE(list->isScrollPaused()) << "the list stays frozen for good";
    drag({Vec2(350, 550), Vec2(250, 550)}, 0.5);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), -100);
}

struct TouchSpaceCase {
    const char* name;
    float fingerY;  // world y of a drag along x
    bool scrolls;
};

void PrintTo(const TouchSpaceCase& c, std::ostream* os) { *os << c.name; }

// The list sits in a holder raised 300 points, so its parent's space is not the
// world: the window x 100..400, y 500..600 of the holder is y 800..900 on screen.
class WorldTouchRectTest : public ScrollDragTest, public ::testing::WithParamInterface<TouchSpaceCase> {};

TEST_P(WorldTouchRectTest, ARectangleMarkedWorldSpaceIsTestedAgainstTheWorldPoint) {
    const TouchSpaceCase& c = GetParam();
    eng::Node* holder = put(eng::Node::create());
    holder->setPosition(0, 300);
    ListShape shape;
    shape.lengths = lengths(10, 100);
    shape.clip = false;
    KzScrollLayer* list = makeList(shape);
    ASSERT_NE(list, nullptr);
    list->setPageMode(false);
    list->setCustomizeTouchRect(Rect(100, 800, 300, 100), false);
    put(list, holder);
    drag({Vec2(350, c.fingerY), Vec2(250, c.fingerY)}, 0.5);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), c.scrolls ? -100 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Fingers, WorldTouchRectTest,
    ::testing::Values(TouchSpaceCase{"on the rectangle on screen", 850, true},
                      TouchSpaceCase{"where the rectangle would be in the holder's space", 1150, false}),
    [](const ::testing::TestParamInfo<TouchSpaceCase>& i) { return "case" + std::to_string(i.index); });

// Items that a page registered the drag-out handlers on.
class ItemDragTest : public ScrollDragTest {
protected:
    KzScrollLayer* dragList() {
        KzScrollItems items = KzScrollItem::itemsSpriteWithFileVector(tileFiles(10), false, 0, 550, 1, 100, 100);
        KzScrollLayer* list = KzHScrollLayer::create();
        if (!list->initWithItems(items, Rect(100, 500, 300, 100), nullptr, false, nullptr, nullptr, 255,
                                 eng::Color3B::white(), false, false, true, 0, true))
            return nullptr;
        list->setPageMode(false);
        scrollLog_->listenTo(list);
        for (const auto& item : list->getItems()) {
            KzBase* kz = item->getContentKzBase();
            kz->setOnTouchAble(list, &KzScrollLayer::onItemTouchAble);
            kz->setOnMoving(list, &KzScrollLayer::onItemMoving);
            kz->setOnTouchEnded(list, &KzScrollLayer::onItemTouchEnded);
            kz->moveAbleX = kz->moveAbleY = false;  // the page moves its own picture
        }
        put(list);
        scrollLog_->stops = 0;  // entering showed the first page
        return list;
    }
};

TEST_F(ItemDragTest, HoldingAnItemStartsADragThatFreezesTheList) {
    KzScrollLayer* list = dragList();
    ASSERT_NE(list, nullptr);
    press(0, Vec2(250, 550));
    advanceMs(320);
    EXPECT_EQ(scrollLog_->dragBegan, 1);
    EXPECT_TRUE(list->isDraggingItem());
    EXPECT_FALSE(list->moveAbleX);
    for (float x : {230.f, 200.f, 150.f}) {
        move(0, Vec2(x, 550));
        frames(1);
    }
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 0);
    EXPECT_EQ(scrollLog_->dragMoving, 3);
    release(0, Vec2(150, 550));
    advance(0.4);
    EXPECT_EQ(scrollLog_->dragEnded, 1);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 0);
    EXPECT_EQ(scrollLog_->stops, 0);  // no lift-off after an item drag
    EXPECT_TRUE(list->moveAbleX);
    EXPECT_FALSE(list->isDraggingItem());
}

struct NoDragCase {
    const char* name;
    bool refuse;     // the drag-began handler answers false
    bool earlyMove;  // 11 points along the list before the hold ends
    int asked;       // drag-began calls
};

class ItemNoDragTest : public ItemDragTest, public ::testing::WithParamInterface<NoDragCase> {};

TEST_P(ItemNoDragTest, WithoutAnItemDragTheTouchScrollsTheList) {
    const NoDragCase& c = GetParam();
    KzScrollLayer* list = dragList();
    ASSERT_NE(list, nullptr);
    scrollLog_->dragBeganAnswer = !c.refuse;
    press(0, Vec2(250, 550));
    frames(2);
    if (c.earlyMove) {
        move(0, Vec2(239, 550));
        frames(1);
    }
    advanceMs(400);
    EXPECT_EQ(scrollLog_->dragBegan, c.asked) << c.name;
    EXPECT_FALSE(list->isDraggingItem()) << c.name;
    move(0, Vec2(200, 550));
    frames(1);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), -50) << c.name;
    release(0, Vec2(200, 550));
    frames(1);
    EXPECT_EQ(scrollLog_->dragEnded, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, ItemNoDragTest,
                         ::testing::Values(NoDragCase{"moved before the hold ended", false, true, 0},
                                           NoDragCase{"the page refused", true, false, 1}),
                         [](const ::testing::TestParamInfo<NoDragCase>& i) {
                             return "case" + std::to_string(i.index);
                         });

// A shelf as the care room runs it: a vertical list whose tools are taken out by
// their own drag events, the page pausing the list once the finger heads off to
// the right and putting it back inside its range on release.
class Shelf : public eng::Ref {
public:
    static eng::RefPtr<Shelf> make(KzScrollLayer* list) {
        eng::RefPtr<Shelf> p(new Shelf());
        p->release();
        p->list = list;
        return p;
    }
    KzScrollLayer* list = nullptr;
    void onToolMoving(eng::Node*, void* data) {
        auto* e = static_cast<KzTouchEvent*>(data);
        if (e->moveFromStartInWorld.x >= 80 && !list->isScrollPaused()) list->pauseScroll();
    }
    void onToolEnded(eng::Node*, void*) {
        if (!list->isScrollPaused()) return;
        list->resumeScroll();
        float y = eng::clampf(list->getPositionY(), list->getMinPosition(), list->getMaxPosition());
        list->setPositionY(y);
    }

private:
    Shelf() = default;
};

TEST_F(ScrollTest, AShelfPausedMidDragStaysWhereItWasAndTakesNoLiftOff) {
    ListShape shape;
    shape.horizontal = false;
    shape.lengths = lengths(8, 100);
    shape.window = Rect(100, 400, 100, 300);
    KzScrollLayer* list = makeList(shape);
    ASSERT_NE(list, nullptr);
    list->setPageMode(false);
    eng::RefPtr<Shelf> shelf = Shelf::make(list);
    for (const auto& item : list->getItems()) {
        KzBase* tool = item->getContentKzBase();
        tool->setOnMoving(shelf.get(), &Shelf::onToolMoving);
        tool->setOnTouchEnded(shelf.get(), &Shelf::onToolEnded);
        tool->moveAbleX = tool->moveAbleY = false;
    }
    put(list);
    // Up the shelf by 40, then off to the right with the tool.
    press(0, Vec2(150, 450));
    frames(1);
    move(0, Vec2(150, 490));
    frames(1);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 40);
    // 90 to the right: the tool hears the step before the shelf, so the page
    // pauses the shelf before it could follow.
    move(0, Vec2(240, 520));
    frames(1);
    EXPECT_TRUE(list->isScrollPaused());
    move(0, Vec2(300, 600));
    frames(1);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 40);
    release(0, Vec2(300, 200));
    advance(0.4);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), 40);  // no fling, no spring back
    EXPECT_FALSE(list->isScrollPaused());
    EXPECT_TRUE(list->moveAbleY);
    EXPECT_FALSE(list->moveAbleX);
}

}  // namespace
}  // namespace kztest
