// The loading page: one second after its entering fade it opens the page held in
// targetPageNumber through a 0.5 s fade through white, with the steps some pages
// need; a number that is not a game page leaves it on screen.
#include "AppTestEnv.h"
#include "engine/render/TextureCache.h"

namespace apptest {
namespace {

class LoadingTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        prepare();
    }
    void prepare() {
        registerStandInPages();
        foamResets = 0;
        PageFlow::setSpaFoamReset([this] { ++foamResets; });
    }
    int foamResets = 0;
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
    std::vector<std::string> musicAfter;  // started by the switch itself
    bool stopsMusic;
    int foamResets;
};

TEST_F(LoadingTest, OpensTheTargetPageOneSecondAfterEntering) {
    const TargetCase cases[] = {
        {101, true, {}, false, 0},
        {102, true, {}, false, 0},
        {103, true, {"sound/background1.mp3"}, false, 0},
        {104, true, {}, false, 1},
        {105, true, {}, false, 0},
        {106, true, {}, true, 0},
        {0, false, {}, false, 0},
        {107, false, {}, false, 0},
        {108, false, {}, false, 0},
        {-3, false, {}, false, 0},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE("target " + std::to_string(c.target));
        startAt(540, 960);
        prepare();
        Common::playBgMusic(2);
        audio_->clear();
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
        EXPECT_EQ(musicStarted(), c.musicAfter);
        bool stopped = false;
        for (const auto& op : audio_->ops()) stopped = stopped || op == "stopMusic";
        EXPECT_EQ(stopped, c.stopsMusic);
        EXPECT_EQ(foamResets, c.foamResets);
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

TEST_F(LoadingTest, LeavingPurgesUnusedTextures) {
    runScene(Loading::scene(102));
    eng::TextureCache* cache = eng::Director::instance().getTextureCache();
    ASSERT_NE(cache, nullptr);
    ASSERT_NE(cache->addImage("pen/solid_brush.png"), nullptr);
    ASSERT_NE(cache->textureForKey("pen/solid_brush.png"), nullptr);
    advanceMs(1700);  // the wait, then the fade: the loading page leaves half-way
    EXPECT_EQ(currentPageNumber(), 102);
    EXPECT_EQ(cache->textureForKey("pen/solid_brush.png"), nullptr);
}

}  // namespace
}  // namespace apptest
