// The dress-up page through real taps on the virtual clock: the open tab tapped
// again only clicks; each list glides into place the first time and appears in
// place once all three have been opened; a worn hat tapped again comes off with
// its frame back; switching clothes updates every frame of the list; an icon
// below the list window is not worn; the pet answers with a line of its own
// kind; the outfit and frames are the same after leaving and coming back; the
// icons of a list left are let go of; a list's frames and its icons each take one
// draw call. The wardrobe is compared with a golden screenshot.
#include "engine/core/LiveCounts.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "pages/core/Model.h"
#include "pages/dressup/P003.h"
#include "tests/harness/GoldenImage.h"
#include "tests/pages/home/HomeTestSupport.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzScrollLayer.h"

namespace hometest {
namespace {

const std::string kGoldens = std::string(PETCARE_TEST_DATA) + "/";

class P003Test : public HomePagesTest {
protected:
    void SetUp() override {
        HomePagesTest::SetUp();
        if (HasFatalFailure()) return;
        PBase::setProtagonistPetTag(3);
        open();
    }
    void open() {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(P003::create());
        runScene(scene);
        frames(1);
        page = pageAs<P003>();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->getItemList(), nullptr);
    }
    // Opens a tab and waits until its list has glided into place.
    void openTab(int category) {
        tapNode(page->getTab(category));
        advance(1.1);
    }
    // Taps item n (1 to 26) of the list on screen, past the 100 ms click guard.
    void tapItem(int n) {
        advanceMs(150);
        tapNode(icon(n));
    }
    eng::Node* icon(int n) const { return page->getItemFrames().at(static_cast<size_t>(n - 1))->getChildren().front(); }
    std::string frameOf(int n) const {
        return static_cast<KzSprite*>(page->getItemFrames().at(static_cast<size_t>(n - 1)))->getSpriteFileName();
    }
    // The items whose frames show the worn picture.
    std::vector<int> wornFrames() const {
        std::vector<int> out;
        for (int n = 1; n <= static_cast<int>(page->getItemFrames().size()); ++n)
            if (frameOf(n) == P003::kFrameWorn) out.push_back(n);
        return out;
    }
    P003* page = nullptr;
};

TEST_F(P003Test, TheHatListIsOpenWithItsTabRaised) {
    EXPECT_EQ(page->getCurrentCategory(), P003::kHats);
    EXPECT_EQ(page->getShownCategory(), P003::kHats);
    ASSERT_EQ(page->getItemFrames().size(), 26u);
    EXPECT_EQ(static_cast<KzSprite*>(icon(7))->getSpriteFileName(), "game/P003/choosePage/classify002/icon/007.png");
    EXPECT_EQ(icon(7)->getTag(), 7);
    const float base = page->getTabBasePosition().y;
    const struct {
        int category;
        const char* picture;
        float y;
    } tabs[] = {
        {P003::kHats, "game/P003/button001s.png", base + 20},
        {P003::kClothes, "game/P003/button002.png", base},
        {P003::kAccessories, "game/P003/button003.png", base},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.picture);
        EXPECT_EQ(page->getTab(t.category)->getSpriteFileName(), t.picture);
        EXPECT_FLOAT_EQ(page->getTab(t.category)->getPositionY(), t.y);
    }
    EXPECT_TRUE(wornFrames().empty());
}

TEST_F(P003Test, TheOpenTabTappedAgainOnlyClicks) {
    KzScrollLayer* list = page->getItemList();
    advance(1.1);
    audio().clear();
    tapNode(page->getTab(P003::kHats));
    EXPECT_EQ(countEffect("sound/button2.mp3"), 1);
    EXPECT_EQ(countEffect("sound/sfx_p003_01.mp3"), 0);
    EXPECT_EQ(page->getItemList(), list);
}

// The frames come from the page's sheet and the icons from their category's; on the
// software rasterizer here, at a phone's size, each is big enough to break a batch,
// so drawn cell by cell the list would take two draw calls for every cell on screen.
class P003PhoneSizeTest : public P003Test {
protected:
    eng::Size screenSize() const override { return eng::Size(540, 960); }
};

TEST_F(P003PhoneSizeTest, EachListDrawsItsFramesInOneCallAndItsIconsInAnother) {
    // The first hat's icon is a loose picture (the pet's own scene names it too), so
    // it takes a call of its own.
    const struct { int category, calls; } lists[] = {{P003::kHats, 3}, {P003::kClothes, 2}, {P003::kAccessories, 2}};
    for (const auto& [category, calls] : lists) {
        SCOPED_TRACE(category);
        openTab(category);
        tapItem(2);    // one frame shows the worn picture, from the same sheet
        advance(2.5);  // the burst over
        const int shown = eng::Director::instance().drawCallsLastFrame();
        page->getItemList()->setVisible(false);
        frames(1);
        const int hidden = eng::Director::instance().drawCallsLastFrame();
        page->getItemList()->setVisible(true);
        EXPECT_EQ(shown - hidden, calls);
    }
}

// A list that goes lets its icons go: a child flipping through the tabs for a
// while must not pile up copies of every list in memory.
TEST_F(P003Test, SwitchingTabsKeepsOnlyTheListOnScreen) {
    openTab(P003::kClothes);
    openTab(P003::kHats);
    const int64_t nodes = eng::liveCounts().nodes;
    for (int round = 0; round < 3; ++round) {
        openTab(P003::kClothes);
        openTab(P003::kAccessories);
        openTab(P003::kHats);
    }
    EXPECT_EQ(eng::liveCounts().nodes, nodes);
}

// Every category's icons are a sheet of their own: the list left is let go of, so
// a child opening every tab holds one category's icons, not three.
TEST_F(P003Test, SwitchingTabsLetsGoOfTheIconsOfTheListLeft) {
    eng::TextureCache* cache = eng::Director::instance().getTextureCache();
    // The cache's key of an icon's texture (the seventh: the first hat is a loose
    // picture that other pages show too); a texture let go of may leave its
    // address to the next one made.
    auto iconPicture = [this, cache] {
        const eng::Texture2D* t = static_cast<eng::Sprite*>(icon(7))->getTexture();
        for (const std::string& key : cache->keys())
            if (cache->textureForKey(key) == t) return key;
        return std::string();
    };
    auto held = [cache](const std::string& key) { return cache->textureForKey(key) != nullptr; };
    const std::string hats = iconPicture();
    ASSERT_FALSE(hats.empty());
    openTab(P003::kClothes);  // while the hats' list is still gliding in
    const std::string clothes = iconPicture();
    ASSERT_FALSE(clothes.empty());
    ASSERT_NE(clothes, hats) << "the categories share their icons' texture";
    EXPECT_FALSE(held(hats)) << "the hats' icons are still held";
    openTab(P003::kHats);
    EXPECT_FALSE(held(clothes)) << "the clothes' icons are still held";
    EXPECT_EQ(iconPicture(), hats);
    EXPECT_EQ(static_cast<KzSprite*>(icon(7))->getSpriteFileName(), "game/P003/choosePage/classify002/icon/007.png");
}

TEST_F(P003Test, ListsGlideInTheFirstTimeAndAppearInPlaceOnceAllWereOpened) {
    KzScrollLayer* hats = page->getItemList();
    EXPECT_GT(hats->getPositionY(), 100) << "the first list starts scrolled to its end";
    advance(0.5);
    EXPECT_GT(hats->getPositionY(), 1);
    advance(0.6);
    EXPECT_FLOAT_EQ(hats->getPositionY(), 0);

    for (int category : {P003::kClothes, P003::kAccessories}) {
        SCOPED_TRACE(category);
        tapNode(page->getTab(category));
        EXPECT_EQ(page->getShownCategory(), category);
        EXPECT_GT(page->getItemList()->getPositionY(), 100);
        EXPECT_FLOAT_EQ(page->getTab(category)->getPositionY(), page->getTabBasePosition().y + 20);
        advance(1.1);
        EXPECT_FLOAT_EQ(page->getItemList()->getPositionY(), 0);
    }
    EXPECT_EQ(countEffect("sound/sfx_p003_01.mp3"), 2);
    EXPECT_EQ(static_cast<KzSprite*>(icon(1))->getSpriteFileName(), "game/P003/choosePage/classify004/icon/001.png");
    tapNode(page->getTab(P003::kHats));
    EXPECT_FLOAT_EQ(page->getItemList()->getPositionY(), 0) << "all lists were opened: no glide";
    EXPECT_EQ(page->getTab(P003::kHats)->getSpriteFileName(), "game/P003/button001s.png");
    EXPECT_EQ(page->getTab(P003::kAccessories)->getSpriteFileName(), "game/P003/button003.png");
}

TEST_F(P003Test, AWornHatTappedAgainComesOffWithItsFrameBack) {
    advance(1.1);
    tapItem(5);
    EXPECT_EQ(page->getModel()->getHatItemSelect(), 5);
    EXPECT_EQ(wornFrames(), std::vector<int>{5});
    tapItem(8);
    EXPECT_EQ(wornFrames(), std::vector<int>{8});
    tapItem(8);
    EXPECT_LE(page->getModel()->getHatItemSelect(), 0);
    EXPECT_EQ(frameOf(8), "game/P003/choosePage/frame002_01.png");
    EXPECT_TRUE(wornFrames().empty());
    EXPECT_EQ(countEffect("sound/sfx_p003_02.mp3"), 3);
}

TEST_F(P003Test, SwitchingClothesUpdatesEveryFrameOfTheList) {
    advance(1.1);
    openTab(P003::kClothes);
    tapItem(2);
    EXPECT_EQ(wornFrames(), std::vector<int>{2});
    tapItem(3);
    EXPECT_EQ(wornFrames(), std::vector<int>{3}) << "the new outfit replaces the old one in every slot";
    // Accessories are kept apart from clothes.
    openTab(P003::kAccessories);
    EXPECT_TRUE(wornFrames().empty());
    tapItem(1);
    EXPECT_EQ(wornFrames(), std::vector<int>{1});
}

TEST_F(P003Test, AnIconBelowTheListWindowIsNotWorn) {
    advance(1.1);
    const eng::Rect window = page->getItemList()->getScrollRect();
    eng::Node* below = icon(11);
    const eng::Vec2 at = centreOf(below);
    ASSERT_LT(below->getParent()->worldPosition().y,
              page->getItemList()->getParent()->convertToWorldSpace(window.origin).y)
        << "item 11 should lie below the window";
    ASSERT_GT(at.y, 0);
    advanceMs(150);
    tap(at);
    EXPECT_EQ(countEffect("sound/sfx_p003_02.mp3"), 1) << "the click is heard";
    EXPECT_LE(page->getModel()->getHatItemSelect(), 0);
    EXPECT_TRUE(wornFrames().empty());
}

// The window of the open list and the centre of an icon, both in design points.
eng::Rect windowOnScreen(const KzScrollLayer* list) {
    const eng::Rect& r = list->getScrollRect();
    const eng::Vec2 lo = list->getParent()->convertToWorldSpace(r.origin);
    const eng::Vec2 hi = list->getParent()->convertToWorldSpace(eng::Vec2(r.maxX(), r.maxY()));
    return eng::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// A finger dragged up over a list moves its column, wears nothing, and brings a
// lower item into the window where a tap wears it; a plain tap on a visible item
// wears it and leaves the list where it was; a flick stops at the list's end.
TEST_F(P003Test, ADragOverAListScrollsItAndTheItemsItBringsUpCanBeWorn) {
    advance(1.1);
    for (int category : {P003::kHats, P003::kClothes, P003::kAccessories}) {
        SCOPED_TRACE(category);
        if (category != P003::kHats) openTab(category);
        KzScrollLayer* list = page->getItemList();
        const eng::Rect window = windowOnScreen(list);
        constexpr int kLow = 11;
        ASSERT_LT(centreOf(icon(kLow)).y, window.minY()) << "item 11 starts below the window";

        const float home = list->getPositionY();
        tapItem(2);
        EXPECT_EQ(frameOf(2), P003::kFrameWorn);
        EXPECT_FLOAT_EQ(list->getPositionY(), home) << "a tap does not scroll";

        const std::vector<int> worn = wornFrames();
        audio().clear();
        const eng::Vec2 from = centreOf(icon(3));
        advanceMs(150);
        drag({from, from + eng::Vec2(0, 350)}, 0.6);
        advance(1.0);
        EXPECT_GT(list->getPositionY(), home + 150) << "the column follows the finger up";
        EXPECT_LE(list->getPositionY(), list->getMaxPosition());
        EXPECT_EQ(wornFrames(), worn) << "a drag wears nothing";
        EXPECT_EQ(countEffect("sound/sfx_p003_02.mp3"), 0);

        const eng::Vec2 low = centreOf(icon(kLow));
        ASSERT_TRUE(window.containsPoint(low)) << "item 11 came up into the window, at y " << low.y;
        const float scrolled = list->getPositionY();
        tapItem(kLow);
        EXPECT_EQ(frameOf(kLow), P003::kFrameWorn);
        EXPECT_FLOAT_EQ(list->getPositionY(), scrolled);

        // A hard flick overshoots and comes to rest at the end, the last item in view.
        advanceMs(150);
        drag({from, from + eng::Vec2(0, 500)}, 0.1);
        advance(1.0);
        EXPECT_FLOAT_EQ(list->getPositionY(), list->getMaxPosition());
        EXPECT_TRUE(window.containsPoint(centreOf(icon(26))));
    }
}

TEST_F(P003Test, ThePetAnswersWithALineOfItsKind) {
    advance(1.1);
    const std::vector<std::string> boyLines = {
        "sound/voice1_I_like_it_01.mp3", "sound/voice1_cool_01.mp3", "sound/voice1_so_beautiful_01.mp3",
        "sound/DUB_boy_1.mp3",           "sound/DUB_boy_2.mp3",      "sound/DUB_boy_3.mp3"};
    for (int n = 1; n <= 6; ++n) {
        audio().clear();
        tapItem(n);
        int heard = 0;
        for (const std::string& line : boyLines) heard += countEffect(line);
        EXPECT_EQ(heard, 1) << "item " << n;
        EXPECT_EQ(audio().effectPath(static_cast<int>(page->getReactionEffectId())).find("girl"), std::string::npos);
    }
}

TEST_F(P003Test, TheOutfitAndFramesAreTheSameAfterComingBack) {
    advance(1.1);
    tapItem(10);
    openTab(P003::kClothes);
    tapItem(4);
    open();
    advance(1.1);
    EXPECT_EQ(page->getModel()->getHatItemSelect(), 10);
    EXPECT_EQ(wornFrames(), std::vector<int>{10});
    openTab(P003::kClothes);
    EXPECT_EQ(wornFrames(), std::vector<int>{4});
}

TEST_F(P003Test, TheWardrobeLooksRight) {
    advance(1.1);
    tapItem(3);
    advance(2.2);
    EXPECT_TRUE(eng::test::matchesGolden(screenshot(), kGoldens + "dressup_wardrobe.png"));
}

}  // namespace
}  // namespace hometest

namespace hometest {
namespace {

class P003BrokenSceneTest : public HomePagesTest {};

TEST_F(P003BrokenSceneTest, AWardrobeWithoutItsListLayerStillSwitchesTabs) {
    captureWarnings();
    shadowAssetsWithBrokenFiles();
    PBase::setProtagonistPetTag(2);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(P003::create());
    runScene(scene);
    advance(1.2);
    P003* page = pageAs<P003>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(warned("no list: the scene has no \"items\" layer"));
    EXPECT_EQ(page->getItemList(), nullptr);
    ASSERT_NE(page->getModel(), nullptr) << "the pet still stands in the wardrobe";
    tapNode(page->getTab(P003::kAccessories));
    EXPECT_EQ(page->getShownCategory(), P003::kAccessories);
    EXPECT_EQ(page->getTab(P003::kAccessories)->getSpriteFileName(), "game/P003/button003s.png");
    EXPECT_TRUE(page->getItemFrames().empty());
}

}  // namespace
}  // namespace hometest
