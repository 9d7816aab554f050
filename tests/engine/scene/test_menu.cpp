// Menus under a finger: a tap fires once, a press that slides off does not, a
// slide back on does; the pressed picture shows while held; cancel lets go; the
// menu's priority against a page layer, disabled items and hidden menus; layouts;
// a callback that takes the menu away; label items.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/engine/scene/SceneTestEnv.h"

namespace eng::test {
namespace {

// Fingers are simulated by handing touches straight to the director's dispatcher, which offers
// them to the menu and to a CountingLayer in order of priority, lower numbers first. A touch that
// the menu claims on an item stays with that item until it ends or is cancelled, and the item's
// callback adds to the fixture's `fired`; a touch it does not claim shows up in the layer's
// `began`. Comparing the two counters tells who got the touch. Touches act at once, without a
// frame, but a test that looks at pixels has to call frame() first.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

// A page layer under the menu that claims every touch and counts them.
class CountingLayer : public Layer {
public:
    static CountingLayer* create(int priority) {
        // The layer is autoreleased, so a test adds it to the scene before a frame can drain the
        // pool and destroy it.
        auto* l = createAutoreleased<CountingLayer>();
        l->setTouchPriority(priority);
        l->setTouchEnabled(true);
        return l;
    }
    bool onTouchBegan(Touch*) override {
        ++began;
        // Returning true claims the touch, which keeps it from handlers of a later priority.
        return true;
    }
    int began = 0;

protected:
    ENG_CREATABLE
    CountingLayer() = default;
};

class MenuTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = runEmptyScene();
    }
    Sprite* solid(Color4B c, int size = 40) {
        // A checker of one cell is a plain square, `size` points on a side.
        Texture2D* t = makeCheckerTexture({c}, 1, 1, size);
        return Sprite::createWithTexture(t);
    }
    // A 40 x 40 item (red, pressed green, disabled blue) counting its callbacks.
    MenuItemImage* countingItem() {
        // The callback captures the fixture, so all items made here count into the same `fired`.
        return MenuItemImage::createWithSprites(solid(kRed), solid(kGreen), solid(kBlue),
                                                [this](MenuItem*) { ++fired; });
    }
    // A menu at the screen centre with one item over 108..148 on both axes.
    Menu* oneItemMenu() {
        // Kept in the fixture so that tests can ask about its state. The item stays at the menu's
        // origin, the point (128, 128), and reaches half of its 40 points to each side.
        item = countingItem();
        Menu* m = Menu::createWithItems({item});
        scene->addChild(m);
        return m;
    }
    TouchDispatcher& touches() { return director().getTouchDispatcher(); }
    // The id tells fingers apart: a touch has to keep the same id from began to ended. Each helper
    // sends a batch of one touch.
    void began(float x, float y, int id = 1) { touches().touchesBegan({{id, Vec2(x, y)}}); }
    void moved(float x, float y, int id = 1) { touches().touchesMoved({{id, Vec2(x, y)}}); }
    void ended(float x, float y, int id = 1) { touches().touchesEnded({{id, Vec2(x, y)}}); }
    // No frame runs in between; the item's callback has already run when this returns.
    void tap(float x, float y) {
        began(x, y);
        ended(x, y);
    }

    Scene* scene = nullptr;
    MenuItemImage* item = nullptr;
    int fired = 0;
};

struct PathCase {
    const char* name;
    std::vector<Vec2> path;  // began at the first point, moves through the rest, ended at the last
    int fires;
};

class MenuTouchPath : public MenuTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(MenuTouchPath, FiresOnlyWhenReleasedOverTheItemItBeganOn) {
    oneItemMenu();
    const auto& path = GetParam().path;
    began(path.front().x, path.front().y);
    // Starts at 1 because the first point was the press. A path of one point is therefore a plain
    // tap, with no moves.
    for (size_t i = 1; i < path.size(); ++i) moved(path[i].x, path[i].y);
    ended(path.back().x, path.back().y);
    EXPECT_EQ(fired, GetParam().fires);
    EXPECT_FALSE(item->isSelected()) << "the item must look normal again after the touch";
}

// The edge case presses the item's top-left corner, so the bounds 108 and 148 count as inside. In
// the last case the finger goes down 8 points left of the item, so the menu never claims the touch
// and sliding onto the item does nothing.
INSTANTIATE_TEST_SUITE_P(
    Paths, MenuTouchPath,
    ::testing::Values(PathCase{"tap", {Vec2(128, 128)}, 1}, PathCase{"tapOnTheEdge", {Vec2(108, 148)}, 1},
                      PathCase{"moveWithinTheItem", {Vec2(112, 112), Vec2(130, 140), Vec2(144, 144)}, 1},
                      PathCase{"slideOffAndRelease", {Vec2(128, 128), Vec2(170, 128), Vec2(200, 200)}, 0},
                      PathCase{"slideOffAndBack", {Vec2(128, 128), Vec2(200, 128), Vec2(130, 130)}, 1},
                      PathCase{"beganBesideTheItem", {Vec2(100, 128), Vec2(128, 128)}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MenuTest, PressedPictureShowsWhileTheFingerStaysOnTheItem) {
    oneItemMenu();
    frame();
    EXPECT_TRUE(pixelNear(at(screen(), 128, 128), kRed)) << "normal";
    began(128, 128);
    frame();
    EXPECT_TRUE(pixelNear(at(screen(), 128, 128), kGreen)) << "pressed";
    moved(220, 220);
    frame();
    EXPECT_TRUE(pixelNear(at(screen(), 128, 128), kRed)) << "finger slid off";
    moved(128, 128);
    // Checked without a frame: the move itself switches the picture, drawing merely shows it.
    EXPECT_EQ(item->getShownImage(), item->getSelectedImage()) << "finger came back";
    ended(128, 128);
    frame();
    EXPECT_TRUE(pixelNear(at(screen(), 128, 128), kRed)) << "released";
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, CancelLetsGoWithoutFiring) {
    Menu* menu = oneItemMenu();
    began(128, 128);
    // Makes sure the menu was really holding the item; otherwise the checks after the cancel could
    // pass without a touch having been claimed.
    ASSERT_EQ(menu->getTrackedItem(), item);
    touches().touchesCancelled({{1, Vec2(128, 128)}});
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(menu->getTrackedItem(), nullptr);
    // Uses finger 1 again, which would be turned away if the menu were still tracking the
    // cancelled touch.
    tap(128, 128);
    EXPECT_EQ(fired, 1) << "the menu takes new touches after a cancel";
}

TEST_F(MenuTest, DefaultPriorityBeatsAPageLayerAndSwallows) {
    // Priority 0 comes after the menu's default, so the page hears a touch only when the menu has
    // not claimed it.
    CountingLayer* page = CountingLayer::create(0);
    scene->addChild(page);
    Menu* menu = oneItemMenu();
    EXPECT_EQ(menu->getHandlerPriority(), Menu::kDefaultHandlerPriority);
    tap(128, 128);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(page->began, 0) << "the menu swallowed the touch on its item";
    tap(20, 20);
    EXPECT_EQ(page->began, 1) << "a touch beside every item goes on to the page";
}

TEST_F(MenuTest, LaterPriorityLetsThePageClaimFirst) {
    CountingLayer* page = CountingLayer::create(0);
    scene->addChild(page);
    Menu* menu = oneItemMenu();
    // 10 comes after the page's 0, so the page claims the touch and the menu never sees it.
    menu->setHandlerPriority(10);
    tap(128, 128);
    EXPECT_EQ(page->began, 1);
    EXPECT_EQ(fired, 0);
    // The new priority takes effect on the next touch, with the menu already on stage. The page's
    // count stays at 1 from the first tap.
    menu->setHandlerPriority(-10);
    tap(128, 128);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(page->began, 1);
}

TEST_F(MenuTest, DisabledItemShowsItsPictureAndLetsTouchesThrough) {
    CountingLayer* page = CountingLayer::create(0);
    scene->addChild(page);
    oneItemMenu();
    item->setEnabled(false);
    frame();
    EXPECT_TRUE(pixelNear(at(screen(), 128, 128), kBlue));
    tap(128, 128);
    EXPECT_EQ(fired, 0);
    // A disabled item is not claimed by the menu, so it does not block what lies beneath it.
    EXPECT_EQ(page->began, 1);
    item->setEnabled(true);
    tap(128, 128);
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, ItemDisabledWhileHeldDoesNotFire) {
    oneItemMenu();
    began(128, 128);
    // The press was accepted while the item was enabled, so this shows that being enabled matters
    // at the release too.
    item->setEnabled(false);
    ended(128, 128);
    EXPECT_EQ(fired, 0);
}

struct HiddenCase {
    const char* name;
    int what;  // 0 menu hidden, 1 parent hidden, 2 menu disabled, 3 item hidden
};

class MenuNotClaiming : public MenuTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(MenuNotClaiming, TouchesPassWhenTheItemCannotBeSeenOrUsed) {
    // A node between scene and menu lets the parent be hidden while the menu's own visible flag
    // stays true.
    Node* holder = Node::create();
    scene->addChild(holder);
    item = countingItem();
    Menu* menu = Menu::createWithItems({item});
    holder->addChild(menu);
    switch (GetParam().what) {
        case 0: menu->setVisible(false); break;
        case 1: holder->setVisible(false); break;
        case 2: menu->setEnabled(false); break;
        default: item->setVisible(false); break;
    }
    // Has to be told of the tap in all four cases; a menu that swallowed the touch without firing
    // would pass the check on `fired` alone.
    CountingLayer* page = CountingLayer::create(0);
    scene->addChild(page);
    tap(128, 128);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(page->began, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuNotClaiming,
                         ::testing::Values(HiddenCase{"menuHidden", 0}, HiddenCase{"parentHidden", 1},
                                           HiddenCase{"menuDisabled", 2}, HiddenCase{"itemHidden", 3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MenuTest, TopmostOfOverlappingItemsWins) {
    std::vector<std::string> hits;
    // `name` is captured by value because the parameter is gone once the outer lambda returns,
    // while `hits` lives as long as the test.
    auto named = [&](const char* name) { return [&hits, name](MenuItem*) { hits.push_back(name); }; };
    auto* low = MenuItemImage::createWithSprites(solid(kRed), nullptr, nullptr, named("low"));
    auto* high = MenuItemImage::createWithSprites(solid(kBlue), nullptr, nullptr, named("high"));
    Menu* menu = Menu::create();
    // The higher item is added first, so arrival order and z-order disagree and the result shows
    // that z decides.
    menu->addChild(high, 2);
    menu->addChild(low, 1);
    // Moves its span to 128..168 while the lower item covers 108..148. They overlap from 128 to
    // 148, so x 140 hits both and x 115 just the lower one.
    high->setPosition(20, 0);
    scene->addChild(menu);
    tap(140, 128);  // both
    tap(115, 128);  // only the lower one
    EXPECT_EQ(hits, (std::vector<std::string>{"high", "low"}));
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // Declared ahead of the item because the callback refers to it, while the menu cannot be made
    // until the item exists. It is set before the first tap, which is when the callback reads it.
    Menu* menu = nullptr;
    item = MenuItemImage::createWithSprites(solid(kRed), nullptr, nullptr, [&](MenuItem*) {
        ++fired;
        // Runs while the menu is still handling the release, so both menu and item have to survive
        // until that call has returned.
        menu->removeFromParent();
    });
    menu = Menu::createWithItems({item});
    scene->addChild(menu);
    tap(128, 128);
    // Drains the pool, so anything still pointing at the removed menu would show in this frame or
    // in the tap below.
    frame();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(128, 128);
    EXPECT_EQ(fired, 1) << "a menu off stage hears nothing";
}

TEST_F(MenuTest, SecondFingerIsLeftAloneWhileOneIsHeld) {
    CountingLayer* page = CountingLayer::create(0);
    scene->addChild(page);
    oneItemMenu();
    began(128, 128, 1);
    // The second finger lands on the same item, but the menu is busy with the first, so the touch
    // passes to the page and its release fires nothing.
    began(130, 130, 2);
    ended(130, 130, 2);
    ended(128, 128, 1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(page->began, 1);
}

struct AlignCase {
    const char* name;
    bool vertical;
    // Expected positions of a, b and c in that order, measured from the menu's origin.
    std::vector<Vec2> positions;
};

class MenuAlign : public MenuTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(MenuAlign, ItemsAreSpreadAroundTheOriginWithPadding) {
    // 40, 20 and 40 points tall and wide, 10 apart.
    auto* a = MenuItemImage::createWithSprites(solid(kRed, 40), nullptr, nullptr);
    // The smaller middle item shows that sizes count: 40 + 20 + 40 and two gaps of 10 make 120, so
    // the run starts at 60, the first centre is 60 - 20 = 40 and the middle one 60 - 40 - 10 - 10
    // = 0.
    auto* b = MenuItemImage::createWithSprites(solid(kRed, 20), nullptr, nullptr);
    auto* c = MenuItemImage::createWithSprites(solid(kRed, 40), nullptr, nullptr);
    Menu* menu = Menu::createWithItems({a, b, c});
    if (GetParam().vertical) menu->alignItemsVertically(10);
    else
        menu->alignItemsHorizontally(10);
    const auto& want = GetParam().positions;
    EXPECT_EQ(a->getPosition(), want[0]);
    EXPECT_EQ(b->getPosition(), want[1]);
    EXPECT_EQ(c->getPosition(), want[2]);
}

// A column is laid out from the top down, so the first item has the largest y; a row goes from
// left to right.
INSTANTIATE_TEST_SUITE_P(Layouts, MenuAlign,
                         ::testing::Values(AlignCase{"vertical", true, {Vec2(0, 40), Vec2(0, 0), Vec2(0, -40)}},
                                           AlignCase{"horizontal", false, {Vec2(-40, 0), Vec2(0, 0), Vec2(40, 0)}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MenuTest, FontItemFiresAndItsLabelGrowsWhilePressed) {
    MenuItemFont* font = MenuItemFont::create("Play", [this](MenuItem*) { ++fired; });
    ASSERT_NE(font, nullptr);
    Size size = font->getContentSize();
    EXPECT_GT(size.width, 20);
    Menu* menu = Menu::createWithItems({font});
    scene->addChild(menu);
    began(128, 128);
    // The zoom is applied to the label inside the item, not to the item itself.
    EXPECT_FLOAT_EQ(font->getLabel()->getScale(), MenuItemLabel::kSelectedZoom);
    ended(128, 128);
    EXPECT_FLOAT_EQ(font->getLabel()->getScale(), 1.0f);
    EXPECT_EQ(fired, 1);
    font->setEnabled(false);
    EXPECT_EQ(font->getLabel()->getColor(), font->getDisabledColor());
}

TEST_F(MenuTest, ImageItemTakesSpriteFrameNamesBeforeFiles) {
    std::string sheet = std::string(PETCARE_TEST_DATA) + "/sheet_f2.plist";
    // Loaded first, because the picture names below are looked up among the cached frames.
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(sheet));
    MenuItemImage* framed = MenuItemImage::create("red.png", "trim.png", "", [this](MenuItem*) { ++fired; });
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getContentSize(), Size(16, 16));
    EXPECT_EQ(framed->getDisabledImage(), nullptr);
    // 16 points times 4 is 64, so the item covers 96..160 on both axes. The point (110, 146) is
    // then in its upper left quarter and (144, 112) in its lower right one.
    framed->setScale(4);
    scene->addChild(Menu::createWithItems({framed}));
    frame();
    EXPECT_TRUE(pixelNear(at(screen(), 110, 146), kRed)) << "normal: the red frame";
    began(110, 146);
    frame();
    EXPECT_TRUE(pixelNear(at(screen(), 110, 146), Color4B(0, 0, 0, 255))) << "pressed: the trimmed frame's gap";
    EXPECT_TRUE(pixelNear(at(screen(), 144, 112), Color4B(255, 255, 0, 255))) << "pressed: its yellow quarter";
    ended(110, 146);
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, ImageItemFromMissingFileIsNullWithALogLine) {
    captureWarnings();
    EXPECT_EQ(MenuItemImage::create("no/such/button.png", ""), nullptr);
    EXPECT_TRUE(warned("normal picture 'no/such/button.png' cannot be loaded"));
}

}  // namespace
}  // namespace eng::test
