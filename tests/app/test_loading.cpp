// The loading page: one second after its entering fade it opens the page held in
// targetPageNumber through a 0.5 s fade through white, with the steps some pages
// need; a number that is not a game page leaves it on screen.
#include "AppTestEnv.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace apptest {
namespace {

class LoadingTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        prepare();
    }
    void prepare() {
        registerStandInPages(101, 106);
        countFoamResets();
    }
};

TEST_F(LoadingTest, SceneRemembersTheTargetAndThePageAnswers108) {
    eng::Scene* scene = Loading::scene(105);
    EXPECT_EQ(Loading::targetPageNumber, 105);
    runScene(scene);
    EXPECT_EQ(currentPageNumber(), 108);
}

struct TargetCase {
    int target;
    bool opens;
    std::vector<std::string> steps;  // in order, see AppTest::stepsSoFar
};

// The foam is forgotten and the music stopped before the target is built; the
// care room's music starts after its switch has started.
TEST_F(LoadingTest, OpensTheTargetPageOneSecondAfterEntering) {
    const TargetCase cases[] = {
        {101, true, {"build 101"}},
        {102, true, {"build 102"}},
        {103, true, {"build 103", "music sound/background1.mp3"}},
        {104, true, {"foam reset", "build 104"}},
        {105, true, {"build 105"}},
        {106, true, {"stop music", "build 106"}},
        {0, false, {}},
        {107, false, {}},
        {108, false, {}},
        {-3, false, {}},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE("target " + std::to_string(c.target));
        startAt(540, 960);
        prepare();
        Common::playBgMusic(2);
        forgetSteps();
        eng::test::LogCapture log;
        runScene(Loading::scene(c.target));
        advanceMs(980);
        EXPECT_EQ(currentPageNumber(), 108) << "opened before the wait was over";
        advanceMs(40);
        auto* fade = dynamic_cast<eng::TransitionFade*>(running());
        if (c.opens) {
            ASSERT_NE(fade, nullptr);
            EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
            EXPECT_EQ(currentPageNumber(), c.target);
        } else {
            EXPECT_EQ(fade, nullptr);
            EXPECT_EQ(currentPageNumber(), 108);
            EXPECT_EQ(log.count("Loading", {"not a page to open"}), 1);
        }
        EXPECT_EQ(stepsSoFar(), c.steps);
        eng::Director::instance().reset();
    }
}

TEST_F(LoadingTest, ItsJsonSceneSitsCentredAndCarriesTheWait) {
    runScene(Loading::scene(102));
    auto* page = dynamic_cast<Loading*>(currentPage());
    ASSERT_NE(page, nullptr);
    eng::Node* json = page->getJsonScene();
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->getParent(), page);
    EXPECT_EQ(json->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(json->isIgnoreAnchorPointForPosition());
    const eng::Size win = eng::Director::instance().getWinSize();
    EXPECT_EQ(json->getPosition(), eng::Vec2(win.width / 2, win.height / 2));
    EXPECT_EQ(json->getContentSize(), page->getContentSize());
    EXPECT_EQ(json->getNumberOfRunningActions(), 1u);
}

TEST_F(LoadingTest, ShowpPageSceneCanBeCalledDirectly) {
    runScene(Loading::scene(0));
    auto* page = dynamic_cast<Loading*>(currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->showpPageScene());
    Loading::targetPageNumber = 102;
    EXPECT_TRUE(page->showpPageScene());
    frame();
    EXPECT_EQ(currentPageNumber(), 102);
}

// The base page's exit already drops unused textures, so the purge shows in what
// only it drops: the sprite frames, and with them the sheets those frames held.
TEST_F(LoadingTest, LeavingPurgesSpriteFramesAndTheTexturesTheyHeld) {
    runScene(Loading::scene(102));
    eng::TextureCache* cache = eng::Director::instance().getTextureCache();
    ASSERT_NE(cache, nullptr);
    eng::Texture2D* sheet = cache->addImage("pen/solid_brush.png");
    ASSERT_NE(sheet, nullptr);
    const eng::Rect whole(0, 0, sheet->contentSize().width, sheet->contentSize().height);
    eng::SpriteFrameCache::instance().addSpriteFrame(eng::SpriteFrame::create(sheet, whole), "loading-test-brush");
    advanceMs(980);
    ASSERT_EQ(currentPageNumber(), 108);
    ASSERT_TRUE(eng::SpriteFrameCache::instance().hasSpriteFrame("loading-test-brush")) << "purged before leaving";
    advanceMs(720);  // the rest of the wait, then the fade: the loading page leaves half-way
    EXPECT_EQ(currentPageNumber(), 102);
    EXPECT_FALSE(eng::SpriteFrameCache::instance().hasSpriteFrame("loading-test-brush"));
    EXPECT_EQ(cache->textureForKey("pen/solid_brush.png"), nullptr) << "the frame's sheet stayed";
}

}  // namespace
}  // namespace apptest
