// Page switching: the "next" and "back" routes by page number with their fades
// through white, the steps around them (level-complete adverts, music 1 when going
// back to the pet choice, forgetting the spa's foam), home, the base page's music
// and back key, and what happens when a target page is not in the build.
#include "AppTestEnv.h"

namespace apptest {
namespace {

class PageFlowTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        prepareRoutes();
    }
    void restart() {
        startAt(540, 960);
        prepareRoutes();
    }
    void prepareRoutes() {
        registerStandInPages(101, 108);
        java_->setAnswer(78, "GDT");  // a store where level-complete adverts show
        countFoamResets();
    }
    // The page `number` on screen with its entering over; the records start empty.
    void openPage(int number) {
        runScene(PageCatalog::makeScene(number));
        frame();
        ASSERT_EQ(currentPageNumber(), number);
        forgetSteps();
    }
    eng::TransitionFade* fadeOnScreen() const { return dynamic_cast<eng::TransitionFade*>(running()); }
};

struct RouteCase {
    int from;
    int to;  // -1: the page stays
    float fade;
    std::vector<std::string> steps;  // in order, see AppTest::stepsSoFar
};

class RouteTest : public PageFlowTest {
protected:
    void follow(const RouteCase& c, void (PBase::*navigate)(eng::Node*, void*)) {
        restart();
        ASSERT_NO_FATAL_FAILURE(openPage(c.from));
        (currentPage()->*navigate)(nullptr, nullptr);
        frame();
        if (c.to < 0) {
            EXPECT_EQ(fadeOnScreen(), nullptr);
            EXPECT_EQ(currentPageNumber(), c.from);
        } else {
            eng::TransitionFade* fade = fadeOnScreen();
            ASSERT_NE(fade, nullptr);
            EXPECT_FLOAT_EQ(fade->getDuration(), c.fade);
            EXPECT_EQ(currentPageNumber(), c.to);
        }
        EXPECT_EQ(stepsSoFar(), c.steps);
        eng::Director::instance().reset();
    }
};

// The spa's foam is forgotten before the spa is built; adverts and music come
// after the switch has started.
TEST_F(RouteTest, NextFollowsThePageNumber) {
    const RouteCase cases[] = {
        {102, 103, 1.0f, {"build 103"}},
        {103, 104, 1.0f, {"foam reset", "build 104", "action 51"}},
        {104, 105, 1.0f, {"build 105", "action 51"}},
        {105, 106, 1.0f, {"build 106", "action 51"}},
        {106, -1, 0, {}},
        {101, -1, 0, {}},
        {107, -1, 0, {}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE("next from " + std::to_string(c.from));
        follow(c, &PBase::onClickGoNext);
    }
}

TEST_F(RouteTest, BackFollowsThePageNumber) {
    const RouteCase cases[] = {
        {102, 101, 1.0f, {"build 101"}},
        {103, 102, 1.0f, {"build 102", "music sound/background1.mp3"}},
        {104, -1, 0, {}},
        {105, -1, 0, {"foam reset"}},
        {106, 105, 1.0f, {"build 105"}},
        {101, -1, 0, {}},
        {108, -1, 0, {}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE("back from " + std::to_string(c.from));
        follow(c, &PBase::onClickGoBack);
    }
}

TEST_F(PageFlowTest, BackToThePetChoiceKeepsMusicOneWhenItIsCurrent) {
    openPage(103);
    Common::playBgMusic(1);  // index 1 is current while on the care room
    audio_->clear();
    currentPage()->onClickGoBack(nullptr, nullptr);
    EXPECT_TRUE(musicStarted().empty());
}

TEST_F(PageFlowTest, HomeFadesThroughWhiteInHalfASecond) {
    openPage(104);
    currentPage()->onClickGoHome(nullptr, nullptr);
    frame();
    ASSERT_NE(fadeOnScreen(), nullptr);
    EXPECT_FLOAT_EQ(fadeOnScreen()->getDuration(), 0.5f);
    EXPECT_EQ(currentPageNumber(), 101);
}

TEST_F(PageFlowTest, TheFadeGoesThroughWhite) {
    openPage(102);  // the stand-in pages draw nothing: the screen is black
    ASSERT_TRUE(PageFlow::goNext(102));
    struct Moment {
        int64_t atMs;
        int grey;  // expected red, green and blue of the screen's centre
    };
    const Moment moments[] = {{250, 128}, {500, 255}, {750, 128}, {1100, 0}};
    int64_t done = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE("at " + std::to_string(m.atMs) + " ms");
        advanceMs(m.atMs - done);
        done = m.atMs;
        eng::Image shot = runtime.screenshot();
        const uint8_t* p = shot.pixel(shot.width() / 2, shot.height() / 2);
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(p[ch], m.grey, 12) << "channel " << ch;
    }
    EXPECT_EQ(fadeOnScreen(), nullptr) << "the fade has handed over";
    EXPECT_EQ(currentPageNumber(), 103);
}

struct MusicCase {
    int page;
    std::vector<std::string> music;
};

TEST_F(PageFlowTest, PagesStartTheirMusicWhenTheirFadeHasFinished) {
    const MusicCase cases[] = {
        {102, {}},
        {103, {"sound/background2.mp3"}},
        {104, {"sound/background2.mp3"}},
        {105, {"sound/background3.mp3"}},
        {106, {}},
        {107, {}},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        restart();
        runScene(eng::Scene::create());
        ASSERT_TRUE(PageFlow::switchToPage(c.page, 1.0f));
        advanceMs(900);
        EXPECT_TRUE(musicStarted().empty()) << "music before the fade ended";
        advanceMs(200);
        EXPECT_EQ(musicStarted(), c.music);
        eng::Director::instance().reset();
    }
}

TEST_F(PageFlowTest, CareRoomAndSpaShareTheirMusicWithoutARestart) {
    openPage(103);
    Common::playBgMusic(2);
    audio_->clear();
    ASSERT_TRUE(PageFlow::goNext(103));
    advanceMs(1100);
    EXPECT_EQ(currentPageNumber(), 104);
    EXPECT_TRUE(musicStarted().empty());
}

struct BackKeyCase {
    int page;
    int pageAfter;
    int backClicks;
};

TEST_F(PageFlowTest, TheBackKeyGoesBackExceptOnTheHomePage) {
    const BackKeyCase cases[] = {{101, 101, 0}, {102, 101, 1}, {104, 104, 1}, {106, 105, 1}};
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE("back key on " + std::to_string(c.page));
        restart();
        ASSERT_NO_FATAL_FAILURE(openPage(c.page));
        auto* page = dynamic_cast<NumberedPage*>(currentPage());
        ASSERT_NE(page, nullptr);
        page->retain();
        runtime.keyBack();
        frame();
        EXPECT_EQ(currentPageNumber(), c.pageAfter);
        EXPECT_EQ(page->backClicks, c.backClicks);
        page->release();
        eng::Director::instance().reset();
    }
}

struct UnbuiltCase {
    const char* what;
    bool inTheBuild;  // the page number has a maker, which gives no scene
    const char* logLine;
    std::vector<std::string> steps;
};

// The page stays, and the advert belongs only to a switch that really started.
TEST_F(PageFlowTest, ATargetPageThatIsMissingOrCannotBeBuiltCostsNoAdvert) {
    const UnbuiltCase cases[] = {
        {"not in the build", false, "page 104 is not in this build", {}},
        {"gives no scene", true, "no scene", {"foam reset", "build 104"}},
    };
    for (const UnbuiltCase& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        PageCatalog::Maker unbuilt = [this]() -> eng::Scene* {
            noteStep("build 104");
            return nullptr;
        };
        PageCatalog::setMaker(104, c.inTheBuild ? unbuilt : nullptr);
        ASSERT_NO_FATAL_FAILURE(openPage(103));
        eng::test::LogCapture log;
        EXPECT_FALSE(PageFlow::goNext(103));
        frame();
        EXPECT_EQ(log.count("PageFlow", {c.logLine}), 1);
        EXPECT_EQ(currentPageNumber(), 103);
        EXPECT_EQ(stepsSoFar(), c.steps);
        eng::Director::instance().reset();
    }
}

TEST_F(PageFlowTest, ANullSceneIsALogLine) {
    eng::test::LogCapture log;
    EXPECT_FALSE(PageFlow::showThroughWhite(nullptr, 1.0f));
    EXPECT_EQ(log.count("PageFlow", {"no scene"}), 1);
}

TEST_F(PageFlowTest, ReplayFromTheShowGoesToThePetChoiceWithMusicAndAnAdvert) {
    openPage(106);
    KzUtils::addEffect("sound/sfx_general_01.mp3");  // preloaded by the pages that play it
    Common::playBgMusic(3);
    audio_->clear();
    ASSERT_TRUE(PageFlow::replayFromShow());
    EXPECT_EQ(stepsSoFar(), (std::vector<std::string>{"music sound/background1.mp3", "build 102", "action 51",
                                                      "effect sound/sfx_general_01.mp3"}));
    frame();
    EXPECT_EQ(currentPageNumber(), 102);
}

TEST_F(PageFlowTest, StartFromHomeRequestsTheStartupInterstitialFirst) {
    openPage(101);
    ASSERT_TRUE(PageFlow::startFromHome());
    ASSERT_EQ(stepsSoFar(), (std::vector<std::string>{"action 31", "build 102"}));
    EXPECT_EQ(payloadOf(31), "1");
    frame();
    EXPECT_EQ(currentPageNumber(), 102);
    EXPECT_FLOAT_EQ(fadeOnScreen()->getDuration(), 1.0f);
}

}  // namespace
}  // namespace apptest
