// KzScrollLayer layout: the page-count rule, item placement along either axis with
// and without spacing, the positions range, the items of a page, the layout taken
// from sub-nodes a scene file left, the item factories, and refused input.
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/toolkit/scroll/ScrollTestSupport.h"
#include "toolkit/nodes/KzSprite.h"

namespace kztest {
namespace {

using eng::Rect;
using eng::Vec2;

// Checks the geometry a list works out when it is built: slots, content length, scroll limits and
// pages. Most tests describe a list in a ListShape, have makeList build it and stop at once if it
// returns null, then compare the numbers the list reports. Others hand items or child nodes to an
// init call themselves, because the source of the items is what they test. Position 0 is the start
// on both axes, but a horizontal list scrolls towards negative positions and a vertical one
// towards positive, so their limits mirror each other. Three suites take their numbers from case
// structs.
struct PageCountCase {
    bool horizontal;
    // One tile per entry; the value is the tile's length along the scrolling axis.
    std::vector<float> lengths;
    int pages;
};

class PageCountTest : public ScrollTest, public ::testing::WithParamInterface<PageCountCase> {};

// The page count is the content length divided by the window length, with a leftover counted as a
// page only above 5 percent of one. In the 300-point window 906 points are 3.02 pages and stay at
// 3, while 930 points are 3.1 and become 4.
TEST_P(PageCountTest, CountsWholePagesPlusOneForARemainderOverFivePercent) {
    const PageCountCase& c = GetParam();
    ListShape shape = shapeFor(c.horizontal, c.lengths);
    KzScrollLayer* list = makeList(shape);
    ASSERT_NE(list, nullptr);
    float total = 0;
    for (float l : c.lengths) total += l;
    // Exact comparison is fine here: the lengths are small whole numbers, so their float sum has
    // no rounding error.
    EXPECT_EQ(c.horizontal ? list->getContentWidth() : list->getContentHeight(), total);
    EXPECT_EQ(list->getPageCount(), c.pages) << total << " points";
}

// The ends of the rule are covered too: an empty list has 0 pages, yet 100 points, a third of the
// window, still make 1. The vertical cases repeat horizontal lengths to show that both axes count
// alike.
INSTANTIATE_TEST_SUITE_P(
    Lengths, PageCountTest,
    ::testing::Values(PageCountCase{true, std::vector<float>(10, 100), 4},                       // 3.33
                      PageCountCase{true, {100, 100, 100, 100, 100, 100, 100, 100, 100, 6}, 3},  // 3.02
                      PageCountCase{true, {300, 300, 300, 30}, 4},                               // 3.1
                      PageCountCase{false, std::vector<float>(10, 100), 4}, PageCountCase{false, {300, 300, 300, 6}, 3},
                      PageCountCase{true, {300}, 1}, PageCountCase{true, {100}, 1}, PageCountCase{true, {}, 0}));

// Without spacing each slot begins where the one before it ends. The slots here start at 100, 200
// and 350, so the centres are 100 + 50, 200 + 75 and 350 + 50.
TEST_F(ScrollTest, HorizontalItemsFollowOneAnotherFromTheWindowStart) {
    ListShape shape;
    shape.lengths = {100, 150, 100};
    KzScrollLayer* list = makeList(shape);
    ASSERT_NE(list, nullptr);
    // Centre-anchored tiles: x = slot start + half the slot.
    EXPECT_EQ(list->getItem(0)->getContentNode()->getPosition(), Vec2(150, 550));
    EXPECT_EQ(list->getItem(1)->getContentNode()->getPosition(), Vec2(275, 550));
    EXPECT_EQ(list->getItem(2)->getContentNode()->getPosition(), Vec2(400, 550));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->getItem(i)->getContentNode()->getTag(), i);
        EXPECT_EQ(list->getItem(i)->getContentNode()->getParent(), list);
        // Items take their touch settings from the list: their priority is the list's minus one,
        // and they do not swallow touches although the list itself does.
        EXPECT_EQ(list->getItem(i)->getContentKzBase()->touchPriority, list->touchPriority - 1);
        EXPECT_FALSE(list->getItem(i)->getContentKzBase()->swallowTouches);
    }
    EXPECT_EQ(list->getContentHeight(), 100);
    EXPECT_EQ(list->getMaxPosition(), 0);
    // The lowest position is window length minus content length, 300 - 350 = -50, which brings the
    // end of the last tile to the end of the window.
    EXPECT_EQ(list->getMinPosition(), -50);
}

// With spacing the tiles are anchored at their leading edge, so the x checked here is the slot
// start itself and not the slot's centre: 100, 220, 340.
TEST_F(ScrollTest, SpacingAnchorsItemsAtTheirStartAndAddsTheGap) {
    ListShape shape;
    shape.lengths = {100, 100, 100};
    shape.spacing = 20;
    KzScrollLayer* list = makeList(shape);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 3; ++i) {
        eng::Node* n = list->getItem(i)->getContentNode();
        EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 0.5f)) << i;
        EXPECT_EQ(n->getPositionX(), 100 + 120.0f * static_cast<float>(i)) << i;
    }
    // The gap is counted after each tile, the last one included: 3 x (100 + 20) = 360, not 340.
    EXPECT_EQ(list->getContentWidth(), 360);
}

// A negative gap is stored as 0 instead of making the tiles overlap; applied as given it would
// make the content 2 x (100 - 30) = 140 points long.
TEST_F(ScrollTest, NegativeSpacingCountsAsNone) {
    ListShape shape;
    shape.lengths = {100, 100};
    shape.spacing = -30;
    KzScrollLayer* list = makeList(shape);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItemSpacing(), 0);
    EXPECT_EQ(list->getContentWidth(), 200);
}

// A vertical list stacks downwards, so y falls as the index grows. The slot tops are 700, 600 and
// 400, and the last slot ends at 300, 100 points below the window.
TEST_F(ScrollTest, VerticalItemsRunDownFromTheWindowTop) {
    ListShape shape;
    shape.horizontal = false;
    shape.lengths = {100, 200, 100};
    shape.window = Rect(100, 400, 100, 300);
    KzScrollLayer* list = makeList(shape);
    ASSERT_NE(list, nullptr);
    // Top 700; centre-anchored tiles sit half their slot below its top.
    EXPECT_EQ(list->getItem(0)->getContentNode()->getPosition(), Vec2(150, 650));
    EXPECT_EQ(list->getItem(1)->getContentNode()->getPosition(), Vec2(150, 500));
    EXPECT_EQ(list->getItem(2)->getContentNode()->getPosition(), Vec2(150, 350));
    EXPECT_EQ(list->getContentWidth(), 100);
    EXPECT_EQ(list->getMinPosition(), 0);
    // The sign is the reverse of the horizontal case: the list moves up to show its lower items,
    // by at most 400 - 300 = 100.
    EXPECT_EQ(list->getMaxPosition(), 100);
    EXPECT_FALSE(list->isHScrollbox());
    EXPECT_FALSE(list->moveAbleX);
    EXPECT_TRUE(list->moveAbleY);
}

// These are the defaults right after create, before any init call. Code that builds lists by other
// routes relies on one axis being open, on page mode being on and on nothing being selected.
TEST_F(ScrollTest, ConstructionMakesADraggableSwallowingListOnOneAxis) {
    KzScrollLayer* h = KzHScrollLayer::create();
    EXPECT_TRUE(h->moveAble);
    EXPECT_FALSE(h->clickAble);
    EXPECT_FALSE(h->moveEffect);
    EXPECT_TRUE(h->swallowTouches);
    EXPECT_TRUE(h->moveAbleX);
    EXPECT_FALSE(h->moveAbleY);
    EXPECT_TRUE(h->isPageMode());
    EXPECT_TRUE(h->getIsPageScrollAni());
    EXPECT_EQ(h->getSelectedItem(), -1);
    // The previous selection starts at -2, not -1, so the two values differ before anything has
    // been selected.
    EXPECT_EQ(h->getPreSelectedItem(), -2);
}

// The expected result of getPageItems: the first and last item index, both inclusive, and the
// distance of the first item from the content start, which is not negated as a scroll position
// would be.
struct PageItemsCase {
    float view;  // window width, over ten 100-point tiles
    int page;
    int first, last;
    float position;
};

class PageItemsTest : public ScrollTest, public ::testing::WithParamInterface<PageItemsCase> {};

// A page starts at a whole tile, so its position can differ from page x window length: with a
// 250-point window page 1 would begin at 250 but is reported at 300, the start of tile 3.
TEST_P(PageItemsTest, APageStartsAtTheFirstItemMostlyOnIt) {
    const PageItemsCase& c = GetParam();
    ListShape shape;
    shape.lengths = lengths(10, 100);
    shape.window = Rect(100, 500, c.view, 100);
    KzScrollLayer* list = makeList(shape);
    ASSERT_NE(list, nullptr);
    // No case expects -9, so an output that getPageItems left unwritten would fail the checks
    // below.
    int first = -9, last = -9;
    float position = -9;
    ASSERT_TRUE(list->getPageItems(c.page, first, last, position));
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(position, c.position);
}

// Neighbouring pages share no item. With the 250-point window page 2 covers 500 to 750, and tile 7
// (700 to 800), only half on it, is still its last item. Page 7 of a four-page list gives the same
// answer as page 3, the last one.
INSTANTIATE_TEST_SUITE_P(Pages, PageItemsTest,
                         ::testing::Values(PageItemsCase{300, 0, 0, 2, 0}, PageItemsCase{300, 1, 3, 5, 300},
                                           PageItemsCase{300, 2, 6, 8, 600}, PageItemsCase{300, 3, 9, 9, 900},
                                           // Page 1 begins at 250: tile 2 is only half on it.
                                           PageItemsCase{250, 1, 3, 4, 300}, PageItemsCase{250, 2, 5, 7, 500},
                                           PageItemsCase{300, 7, 9, 9, 900}));

// A layout given as loose children and the slots the list should derive from it; centres are in
// the list's own coordinates, with y growing upwards.
struct SubNodeCase {
    bool horizontal;
    eng::Size size;
    std::vector<Vec2> centres;    // of 100 x 100 tiles, in the order they are added
    // The children are added out of order on purpose, so a list that kept the order of adding
    // would fail.
    std::vector<int> sortedFrom;  // which added child becomes item i
    std::vector<float> slots;
    float content;
    int pages;
};

class SubNodeLayoutTest : public ScrollTest, public ::testing::WithParamInterface<SubNodeCase> {};

// The border between two slots lies midway between the tile centres. The first slot starts at the
// list's edge and the last ends at the far edge of the last tile. Horizontally, centres 50, 200
// and 450 give borders 125 and 325 and an end at 500, hence slots of 125, 200 and 175.
TEST_P(SubNodeLayoutTest, ChildrenBecomeItemsWithSlotsReachingHalfwayToTheirNeighbours) {
    const SubNodeCase& c = GetParam();
    KzScrollLayer* list = c.horizontal ? static_cast<KzScrollLayer*>(KzHScrollLayer::create())
                                       : static_cast<KzScrollLayer*>(KzVScrollLayer::create());
    // Size and position are set before the init call because the scroll rectangle is taken from
    // them; no window is passed in.
    list->setContentSize(c.size);
    list->setPosition(100, 500);
    std::vector<KzSprite*> added;
    for (const Vec2& at : c.centres) {
        KzSprite* s = makeSprite("tile", at, "tile_red.png");
        list->addChild(s);
        added.push_back(s);
    }
    put(list);
    ASSERT_TRUE(list->initWithSubNodes(true));
    EXPECT_EQ(list->getScrollRect(), Rect(100, 500, c.size.width, c.size.height));
    EXPECT_EQ(list->getTouchRect(), list->getScrollRect());
    ASSERT_EQ(list->getItemCount(), static_cast<int>(c.slots.size()));
    for (int i = 0; i < list->getItemCount(); ++i) {
        KzScrollItem* item = list->getItem(i);
        EXPECT_EQ(item->getContentNode(), added[static_cast<size_t>(c.sortedFrom[static_cast<size_t>(i)])]) << i;
        EXPECT_EQ(item->getContentNode()->getTag(), i);
        EXPECT_FLOAT_EQ(c.horizontal ? item->getWidth() : item->getHeight(), c.slots[static_cast<size_t>(i)]) << i;
        EXPECT_FLOAT_EQ(c.horizontal ? item->getHeight() : item->getWidth(),
                        c.horizontal ? c.size.height : c.size.width);
    }
    EXPECT_FLOAT_EQ(c.horizontal ? list->getContentWidth() : list->getContentHeight(), c.content);
    EXPECT_EQ(list->getPageCount(), c.pages);
    // The home position keeps only the scrolling axis' coordinate of where the list was put; the
    // other one is 0.
    EXPECT_EQ(list->getHomePosition(), c.horizontal ? Vec2(100, 0) : Vec2(0, 500));
    EXPECT_TRUE(list->isClipAreaEnabled());
}

// The vertical case mirrors the horizontal one from the top edge at 300: centres 250, 100 and -150
// give borders 175 and -25 and an end at -200, so the slots are again 125, 200 and 175. Both
// contents are 500 / 300 = 1.67 windows long, hence 2 pages.
INSTANTIATE_TEST_SUITE_P(
    Axes, SubNodeLayoutTest,
    ::testing::Values(
        SubNodeCase{true, {300, 100}, {{200, 50}, {50, 50}, {450, 50}}, {1, 0, 2}, {125, 200, 175}, 500, 2},
        SubNodeCase{false, {100, 300}, {{50, 100}, {50, 250}, {50, -150}}, {1, 0, 2}, {125, 200, 175}, 500, 2}));

TEST_F(ScrollTest, ItemFactoriesMakeOneTaggedItemPerFileAndSkipMissingOnes) {
    captureWarnings();
    std::vector<std::string> files = tileFiles(2);
    // The missing file goes in the middle, which shows both that the factory carries on after it
    // and how the later item is numbered.
    files.insert(files.begin() + 1, dataFile("no_such_tile.png"));
    KzScrollItems sprites = KzScrollItem::itemsSpriteWithFileVector(files, false, 140, 5, 0.5f, 0, 200);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_TRUE(warned("item 1"));
    // The tag is the index in the file list, not in the result: the second sprite made comes from
    // file 2. Placing the items in a list numbers them anew from 0.
    EXPECT_EQ(sprites[1]->getContentNode()->getTag(), 2);
    EXPECT_EQ(sprites[0]->getContentNode()->getPosition(), Vec2(140, 5));
    EXPECT_EQ(sprites[0]->getContentNode()->getScale(), 0.5f);
    EXPECT_EQ(sprites[0]->getHeight(), 200);

    // The array only borrows the strings' characters, so files must stay alive and unchanged while
    // names is used. A bare array carries no length, hence the count of 2 in the call.
    std::vector<const char*> names = {files[0].c_str(), files[2].c_str()};
    KzScrollItems layers = KzScrollItem::itemsLayerWithFileArray(names.data(), 2, true, 140, 0, 1, 0, 200);
    ASSERT_EQ(layers.size(), 2u);
    eng::Node* wrapper = layers[1]->getContentNode();
    EXPECT_EQ(layers[1]->getContentKzBase()->getKzInstanceType(), 2);
    // In the layer form the offset goes to the sprite inside, while the wrapper that becomes the
    // item's content stays at the origin.
    EXPECT_EQ(wrapper->getPosition(), Vec2(0, 0));
    ASSERT_EQ(wrapper->getChildrenCount(), 1u);
    auto* inner = dynamic_cast<KzSprite*>(wrapper->getChildren()[0]);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getTag(), 1);
    EXPECT_EQ(inner->getPosition(), Vec2(140, 0));
    EXPECT_FALSE(inner->isSpriteLoaded());  // lazy
    EXPECT_EQ(inner->getSpriteFileName(), files[2]);
}

TEST_F(ScrollTest, FolderFactoryTakesThePicturesOfAFolderInNameOrder) {
    std::string folder = writableFolder() + "/shelf";
    ASSERT_TRUE(eng::FileUtils::createDirectories(folder));
    // b.png is written before a.png, so the expected order can come only from sorting by name.
    ASSERT_TRUE(KzUtils::copyFile(dataFile("tile_red.png"), folder + "/b.png"));
    ASSERT_TRUE(KzUtils::copyFile(dataFile("tile_green.png"), folder + "/a.png"));
    // The data is a real picture, so c.txt can be left out only because of its extension.
    ASSERT_TRUE(KzUtils::copyFile(dataFile("dot_gray.png"), folder + "/c.txt"));
    KzScrollItems items = KzScrollItem::itemsSpriteWithFolder(folder, false, 0, 0, 1, 100, 100);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(dynamic_cast<KzSprite*>(items[0]->getContentNode())->getSpriteFileName(), folder + "/a.png");
    EXPECT_EQ(dynamic_cast<KzSprite*>(items[1]->getContentNode())->getSpriteFileName(), folder + "/b.png");
}

// The window has a height but no width, and width is the length of a horizontal list. The init
// call must return false and leave the list without items.
TEST_F(ScrollTest, AWindowWithoutLengthIsRefused) {
    captureWarnings();
    KzScrollLayer* list = KzHScrollLayer::create();
    KzScrollItems items = KzScrollItem::itemsSpriteWithFileVector(tileFiles(2), false, 0, 0, 1, 100, 100);
    EXPECT_FALSE(list->initWithItems(items, Rect(0, 0, 0, 100), nullptr, false, nullptr, nullptr, 255,
                                     eng::Color3B::white(), false, false, false, 0, false));
    EXPECT_TRUE(warned("no length along the axis"));
    EXPECT_EQ(list->getItemCount(), 0);
    EXPECT_EQ(KzScrollItem::create(nullptr, 1, 1), nullptr);
    EXPECT_TRUE(warned("no node for the item"));
}

// The rectangle passed in limits touches only across the axis: its y range of 520 to 580 is kept
// for each item, while along the axis the item's own slot counts, not the rectangle's full 300
// points.
TEST_F(ScrollTest, ItemTouchLimitSpansTheSlotAlongAndTheTouchRectangleAcross) {
    KzScrollItems items = KzScrollItem::itemsLayerWithFileVector(tileFiles(3), false, 50, 50, 1, 100, 100);
    KzScrollLayer* list = KzHScrollLayer::create();
    Rect touch(100, 520, 300, 60);
    ASSERT_TRUE(list->initWithItems(items, Rect(100, 500, 300, 100), &touch, false, nullptr, nullptr, 200,
                                    eng::Color3B(10, 20, 30), true, true, false, 0, false));
    KzBase* kz = list->getItem(1)->getContentKzBase();
    ASSERT_TRUE(kz->hasCustomizeTouchRect());
    // Item 1's slot is x 200..300 of the list, wherever its layer was placed.
    eng::Node* node = list->getItem(1)->getContentNode();
    // The item's touch rectangle is held in the node's own coordinates, so it is converted to the
    // list's before being compared with the slot.
    Rect inList = node->nodeToParentTransform().apply(kz->getCustomizeTouchRect());
    EXPECT_FLOAT_EQ(inList.minX(), 200);
    EXPECT_FLOAT_EQ(inList.size.width, 100);
    EXPECT_FLOAT_EQ(inList.minY(), 520);
    EXPECT_FLOAT_EQ(inList.size.height, 60);
    EXPECT_EQ(kz->effectOpacity, 200);
    EXPECT_EQ(kz->effectColor, eng::Color3B(10, 20, 30));
}

TEST_F(ScrollTest, TheContentLengthCanBeSetAndRecomputedFromTheItems) {
    KzScrollLayer* list = putList(shapeFor(true, lengths(10, 100)));
    ASSERT_NE(list, nullptr);
    list->setScrollContentLength(2000);
    EXPECT_EQ(list->getContentWidth(), 2000);
    // 300 - 2000: the limit follows the length that was set, although the tiles still cover only
    // 1000 points.
    EXPECT_EQ(list->getMinPosition(), -1700);
    // With page mode off the list comes to rest at the content end, -700; in page mode the last
    // page would be at -900.
    list->setPageMode(false);
    list->setPositionX(-1500);
    list->refreshScrollContent();  // back to 1000: -1500 is past the end now
    EXPECT_EQ(list->getContentWidth(), 1000);
    advance(0.3);
    EXPECT_FLOAT_EQ(list->getScrollPosition(), -700);
}

}  // namespace
}  // namespace kztest
