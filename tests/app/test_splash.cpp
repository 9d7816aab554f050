// The splash page: at least 3000 ms on screen from its creation, the home page
// built while it waits, a hand-over without a transition and bridge action 14
// once, at 3000 ms on the clock however long the home page takes to build; a splash
// that finished entering late hands over at once.
#include "AppTestEnv.h"
#include "pages/splash/Splash.h"
#include "host/game/GameHostApp.h"
#include "pages/home/Welcome.h"

namespace apptest {
namespace {

class SplashTest : public AppTest {
protected:
    Splash* splashOnScreen() const {
        eng::Scene* s = running();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<Splash*>(s->getChildren().front());
    }
};

TEST_F(SplashTest, HandsOverToTheHomePageNotBefore3000Ms) {
    runScene(Splash::scene());
    ASSERT_NE(splashOnScreen(), nullptr);
    EXPECT_TRUE(splashOnScreen()->isHandOverPending());
    advanceMs(2990);
    ASSERT_NE(splashOnScreen(), nullptr) << "the splash left early";
    EXPECT_TRUE(java_->callsOf(14).empty());
    advanceMs(30);
    EXPECT_EQ(splashOnScreen(), nullptr);
    EXPECT_EQ(currentPageNumber(), 101);
    EXPECT_NE(dynamic_cast<Welcome*>(currentPage()), nullptr);
    // No transition: the home scene itself is running.
    EXPECT_EQ(dynamic_cast<eng::TransitionScene*>(running()), nullptr);
    ASSERT_EQ(java_->callsOf(14).size(), 1u);
    EXPECT_EQ(java_->callsOf(14)[0].payload, "");
    advanceMs(3000);
    EXPECT_EQ(java_->callsOf(14).size(), 1u);
}

TEST_F(SplashTest, HandOverComesAt3000MsWhateverTheBuildTakes) {
    const int64_t frameMs = 17;  // one 60 Hz frame, rounded up
    for (int64_t buildMs : {int64_t{0}, int64_t{170}, int64_t{250}, int64_t{1200}, int64_t{2900}}) {
        SCOPED_TRACE("the home page took " + std::to_string(buildMs) + " ms to build");
        startAt(540, 960);
        // The build takes time on the clock, as a phone's does.
        PageCatalog::setMaker(101, [buildMs] {
            eng::Clock::instance().advanceMs(buildMs);
            return Welcome::scene();
        });
        GameHostApp host;
        ASSERT_TRUE(runtime.launch(host));
        Splash* splash = splashOnScreen();
        ASSERT_NE(splash, nullptr);
        const int64_t created = splash->getSplashStartTime();
        int64_t handOver = -1;
        for (int i = 0; i < 400 && handOver < 0; ++i) {
            frame();
            if (!java_->callsOf(14).empty()) handOver = KzUtils::millisecond() - created;
        }
        EXPECT_GE(handOver, Splash::kMinimumShowMs);
        EXPECT_LE(handOver, Splash::kMinimumShowMs + frameMs);
        EXPECT_EQ(currentPageNumber(), 101);
        eng::Director::instance().reset();
    }
}

struct LateEntryCase {
    int64_t enteringMs;  // from the splash's creation to the end of its entering
    bool waits;
};

TEST_F(SplashTest, LateEntryHandsOverAtOnce) {
    const LateEntryCase cases[] = {{0, true}, {2999, true}, {3000, false}, {4500, false}};
    for (const LateEntryCase& c : cases) {
        SCOPED_TRACE("entering took " + std::to_string(c.enteringMs) + " ms");
        startAt(540, 960);
        eng::Scene* scene = Splash::scene();
        Splash* splash = dynamic_cast<Splash*>(scene->getChildren().front());
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->getSplashStartTime(), KzUtils::millisecond());
        eng::Clock::instance().advanceMs(c.enteringMs);  // a slow device, no frames meanwhile
        runScene(scene);
        EXPECT_EQ(splash->isHandOverPending(), c.waits);
        EXPECT_EQ(splash->hasHandedOver(), !c.waits);
        EXPECT_EQ(java_->callsOf(14).size(), c.waits ? 0u : 1u);
        advanceMs(c.waits ? 3000 - c.enteringMs + 20 : 20);
        EXPECT_EQ(currentPageNumber(), 101);
        EXPECT_EQ(java_->callsOf(14).size(), 1u);
        eng::Director::instance().reset();
    }
}

TEST_F(SplashTest, HomeMusicStartsAtTheHandOver) {
    runScene(Splash::scene());
    advanceMs(2900);
    EXPECT_TRUE(musicStarted().empty());
    advanceMs(200);
    EXPECT_EQ(musicStarted(), (std::vector<std::string>{"sound/background1.mp3"}));
}

TEST_F(SplashTest, MissingHomePageKeepsTheSplashWithALogLine) {
    PageCatalog::setMaker(101, nullptr);
    eng::test::LogCapture log;
    runScene(Splash::scene());
    EXPECT_EQ(log.count("Splash", {"no home page"}), 1);
    advanceMs(3500);
    EXPECT_NE(splashOnScreen(), nullptr);
    EXPECT_TRUE(java_->callsOf(14).empty());
}

TEST_F(SplashTest, SplashLeavingEarlyReleasesTheHomeScene) {
    runScene(Splash::scene());
    eng::Scene* other = eng::Scene::create();
    eng::Director::instance().replaceScene(other);
    advanceMs(3500);  // the splash is gone with its timer: nothing hands over
    EXPECT_EQ(running(), other);
    EXPECT_TRUE(java_->callsOf(14).empty());
}

}  // namespace
}  // namespace apptest
