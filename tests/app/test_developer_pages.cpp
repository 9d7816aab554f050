// The two developer pages: their numbers, their text menus (names, colours, places
// and font size) and the pages their items open through a fade through black.
#include "AppTestEnv.h"
#include "pages/developer/SceneManage.h"
#include "pages/developer/TestScene.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"

namespace apptest {
namespace {

class DeveloperPageTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        registerStandInPages();
    }
    // Page needs a static create() and must be a node that a scene can hold. One frame is run
    // before returning, so that the scene is up when the test touches it.
    template <typename Page>
    Page* openDeveloperPage() {
        eng::Scene* scene = eng::Scene::create();
        Page* page = Page::create();
        scene->addChild(page);
        runScene(scene);
        frame();
        return page;
    }
    // The result is null when no child has the tag and also when the child is of another type, so
    // callers check it before use.
    static eng::MenuItemFont* item(eng::Menu* menu, int tag) {
        return dynamic_cast<eng::MenuItemFont*>(menu->getChildByTag(tag));
    }
    // The middle is worked out in the node's own space and then converted, since tap() needs a
    // world position. A node of 200 by 40 gives the local point (100, 20).
    static eng::Vec2 centreOf(eng::Node* n) {
        const eng::Size& s = n->getContentSize();
        return n->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    }
    void expectBlackFadeTo(int page) {
        auto* fade = dynamic_cast<eng::TransitionFade*>(running());
        // A failed ASSERT leaves this helper but not the test that called it; here it keeps a null
        // fade from being used below.
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
        EXPECT_EQ(currentPageNumber(), page);
        advanceMs(250);  // the middle of the fade: all veil
        eng::Image shot = runtime.screenshot();
        const uint8_t* p = shot.pixel(shot.width() / 2, shot.height() / 2);
        // The sum of the three colour channels may reach 6, for example 2 in each, which leaves
        // room for rounding.
        EXPECT_LE(p[0] + p[1] + p[2], 6) << "the veil is not black";
    }
};

TEST_F(DeveloperPageTest, SceneManageListsThreeBlueItemsAndOnlyTheFirstActs) {
    SceneManage* page = openDeveloperPage<SceneManage>();
    EXPECT_EQ(page->getPageNumber(), 107);
    eng::Menu* menu = page->getMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 2);
    EXPECT_EQ(menu->getPosition(), eng::Vec2(0, 0));
    const char* names[] = {"P001", "P002", "P003"};
    for (int tag = 1; tag <= 3; ++tag) {
        SCOPED_TRACE(names[tag - 1]);
        eng::MenuItemFont* it = item(menu, tag);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->getLabelTTF()->getString(), names[tag - 1]);
        EXPECT_EQ(it->getColor(), eng::Color3B(0, 0, 255));
        EXPECT_FLOAT_EQ(it->getPositionX(), 100);
        // Items go downwards from 150 by one item height each: with a height of 40 they would sit
        // at 110, 70 and 30.
        EXPECT_FLOAT_EQ(it->getPositionY(), 150 - tag * it->getContentSize().height);
    }
    EXPECT_EQ(menu->getChildByTag(4), nullptr);

    // The two items without an action are tapped first, because the tap on item 1 starts the fade
    // away from this page.
    tap(centreOf(item(menu, 2)));
    tap(centreOf(item(menu, 3)));
    EXPECT_EQ(dynamic_cast<eng::TransitionFade*>(running()), nullptr) << "P002 and P003 do nothing";
    tap(centreOf(item(menu, 1)));
    expectBlackFadeTo(103);
}

TEST_F(DeveloperPageTest, SceneManageShowAddsAPageToANode) {
    eng::Node* holder = eng::Node::create();
    SceneManage* page = SceneManage::show(holder);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getParent(), holder);
    // The capture begins after the successful call, so the count covers just the call with a null
    // node.
    eng::test::LogCapture log;
    EXPECT_EQ(SceneManage::show(nullptr), nullptr);
    EXPECT_EQ(log.count("SceneManage", {"no node"}), 1);
}

TEST_F(DeveloperPageTest, TestSceneOpensEachPlayPage) {
    for (int tag = 1; tag <= 4; ++tag) {
        SCOPED_TRACE("P00" + std::to_string(tag));
        // Every turn starts afresh, since the tap at the end of the turn before has left the
        // developer page.
        startAt(540, 960);
        registerStandInPages();
        TestScene* page = openDeveloperPage<TestScene>();
        EXPECT_EQ(page->getPageNumber(), 109);
        eng::Menu* menu = page->getMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getLocalZOrder(), 2);
        eng::MenuItemFont* it = item(menu, tag);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->getLabelTTF()->getString(), "P00" + std::to_string(tag));
        EXPECT_FLOAT_EQ(it->getLabelTTF()->getFontSize(), 100);
        EXPECT_EQ(it->getColor(), eng::Color3B(129, 0, 255));
        const eng::Size win = eng::Director::instance().getWinSize();
        EXPECT_FLOAT_EQ(it->getPositionX(), win.width / 2);
        // Spacing is two item heights. In a window 1200 high with items 100 high, tag 1 sits at
        // 1000 - 200 = 800 and tag 4 at 200.
        EXPECT_FLOAT_EQ(it->getPositionY(), win.height / 1.2f - tag * 2 * it->getContentSize().height);
        tap(centreOf(it));
        // Tags 1 to 4 lead to pages 103 to 106.
        expectBlackFadeTo(102 + tag);
        eng::Director::instance().reset();
    }
}

TEST_F(DeveloperPageTest, AnItemForAPageNotBuiltStaysPut) {
    // Item 2 leads to page 104, so removing that page's maker leaves the item with nothing to
    // open. The page on screen must then remain 109.
    PageCatalog::setMaker(104, nullptr);
    TestScene* page = openDeveloperPage<TestScene>();
    eng::test::LogCapture log;
    page->onItem(2);
    frame();
    EXPECT_EQ(log.count("PageCatalog", {"page 104 is not in this build"}), 1);
    EXPECT_EQ(currentPageNumber(), 109);
}

}  // namespace
}  // namespace apptest
