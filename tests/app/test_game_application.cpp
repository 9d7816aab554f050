// The application object: launch order and its delayed session task, the screen
// fitting and width scale on several phones, and the background/foreground rule
// (a stay of 30000 ms or more asks for an interstitial and refreshes the session).
#include <cmath>

#include "AppTestEnv.h"
#include "app/GameApplication.h"
#include "pages/splash/Splash.h"
#include "host/game/GameHostApp.h"
#include "platform/AppConstants.h"

namespace apptest {
namespace {

using Kind = RecordingJavaSide::Kind;

// Launched the way the runners launch it.
class GameApplicationTest : public AppTest {
protected:
    // The ASSERT ends just this helper, so after a failed launch the failure is recorded and the
    // calling test carries on.
    void launch() { ASSERT_TRUE(runtime.launch(host)); }
    GameHostApp host;
    // This refers to the application inside host, so host has to be declared first: members are
    // initialised in the order of their declaration.
    GameApplication& app = host.application();
};

TEST_F(GameApplicationTest, LaunchRunsTheSplashAndRegistersTheCommonEffects) {
    launch();
    eng::Director& d = eng::Director::instance();
    ASSERT_NE(running(), nullptr);
    // The size is asserted before front() is called, because front() on an empty vector is
    // undefined.
    ASSERT_EQ(running()->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<Splash*>(running()->getChildren().front()), nullptr);
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60);
    // The common three come first; the home page built behind the splash adds its own.
    const std::vector<std::string>& keys = KzUtils::effectKeys();
    // This guards the range below, which would run past the end if there were fewer than three
    // keys.
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 3),
              (std::vector<std::string>{"button", "camera", "close"}));
    // The common effects fill the first three places, so an effect added by the home page has
    // index 3 or higher. Loading the common list after the home page was built would have wiped
    // it.
    EXPECT_GE(KzUtils::getEffectIndexByKey("mainballoon_1"), 3) << "the home page's pops survive the launch";
    EXPECT_TRUE(KzUtils::isStarted());
    EXPECT_TRUE(app.getSessionTimer().isStartPending());
    // Nothing reaches the Java side during launch itself.
    EXPECT_TRUE(flowActionsSent().empty());
}

TEST_F(GameApplicationTest, SessionTaskRunsTwoSecondsLaterThenTheSplashEnds) {
    launch();
    // 1980 ms stops just short of the two-second task and the next 40 ms reach 2020, so the task
    // is pinned to a narrow window without depending on the exact frame.
    advanceMs(1980);
    EXPECT_TRUE(flowActionsSent().empty());
    EXPECT_FALSE(eng::Settings::instance().has(SessionTimer::kFirstRunKey));
    advanceMs(40);
    ASSERT_EQ(flowActionsSent(), (std::vector<int>{21, 22, 41}));
    EXPECT_EQ(payloadOf(21), std::string(",1,") + AppConstants::moreGamesAppKey);
    EXPECT_EQ(payloadOf(22),
              std::string(",If you like this game please rate it to keep free updates coming. Thanks!,") +
                  AppConstants::storeRatingLink + ",0");
    EXPECT_EQ(payloadOf(41), AppConstants::adUnitId);
    EXPECT_TRUE(eng::Settings::instance().has(SessionTimer::kFirstRunKey));
    // The default passed is true, so a missing key would fail here; false can only come from a
    // stored value.
    EXPECT_FALSE(eng::Settings::instance().getBool(SessionTimer::kFirstRunKey, true));
    // The flag is on disk, not only in memory.
    eng::Settings reread(eng::Settings::instance().path());
    EXPECT_FALSE(reread.getBool(SessionTimer::kFirstRunKey, true));

    // This brings the total to 3020 ms, by which time the splash has handed over and sent action
    // 14.
    advanceMs(1000);
    EXPECT_EQ(flowActionsSent(), (std::vector<int>{21, 22, 41, 14}));
    advanceMs(5000);
    EXPECT_EQ(flowActionsSent().size(), 4u) << "the start task and the hand-over run once";
}

TEST_F(GameApplicationTest, LaterLaunchKeepsTheFirstRunFlagFalse) {
    // The flag is stored as false before launch, the state an earlier run leaves behind. The 2100
    // ms wait then takes the start task past its two seconds.
    eng::Settings::instance().setBool(SessionTimer::kFirstRunKey, false);
    launch();
    advanceMs(2100);
    EXPECT_FALSE(eng::Settings::instance().getBool(SessionTimer::kFirstRunKey, true));
}

// One screen size and the fitting expected for it. The visible size is the pixel size divided by
// the scale, and the width scale is the visible width divided by 768.
struct ScreenCase {
    int width, height;
    float scale;  // pixels per design point on both axes
    float visibleWidth, visibleHeight;
    float toScaleWidth;
};

TEST_F(GameApplicationTest, ScreenFittingAndWidthScaleOnSeveralPhones) {
    // For 1080 by 1920 the scale is 1920 / 1363 = 1.4087, the visible width 1080 / 1.4087 = 766.69
    // and the width scale 766.69 / 768 = 0.9983. The taller 2340 phone has the same visible height
    // but a narrower width, 629.08, which gives 0.8191.
    const ScreenCase cases[] = {
        {1536, 2048, 2.0f, 768.0f, 1024.0f, 1.0f},
        {1080, 1920, 1920.0f / 1363, 766.69f, 1363.0f, 0.99830f},
        {1080, 2340, 2340.0f / 1363, 629.08f, 1363.0f, 0.81911f},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The screen size must be in place before the application launches, since the fitting is
        // read straight after the launch.
        startAt(c.width, c.height);
        GameApplication fresh;
        ASSERT_TRUE(fresh.applicationDidFinishLaunching());
        eng::Director& d = eng::Director::instance();
        EXPECT_NEAR(d.getScaleX(), c.scale, 1e-4);
        EXPECT_NEAR(d.getScaleY(), c.scale, 1e-4);
        EXPECT_NEAR(d.getVisibleSize().width, c.visibleWidth, 0.01);
        EXPECT_NEAR(d.getVisibleSize().height, c.visibleHeight, 0.01);
        EXPECT_NEAR(TO_SCALE_WIDTH, c.toScaleWidth, 1e-4);
        // The height scale is compared exactly because it is 1 on all of these screens, whatever
        // the width scale is.
        EXPECT_EQ(TO_SCALE_HEIGHT, 1.0f);
        eng::Director::instance().reset();
    }
}

TEST_F(GameApplicationTest, BrokenVisibleWidthKeepsTheScaleAtOne) {
    eng::test::LogCapture log;
    EXPECT_EQ(scaleWidthForVisibleWidth(0.0f), 1.0f);
    // Ordered comparisons with NaN are false, so a check for a width of zero or less would not
    // catch it by itself.
    EXPECT_EQ(scaleWidthForVisibleWidth(std::nanf("")), 1.0f);
    EXPECT_EQ(log.count("ScreenScale", {"not usable"}), 2);
}

TEST_F(GameApplicationTest, BackgroundPausesTheDirectorAndTheMusic) {
    launch();
    // 3100 ms takes the run past the start task and the splash, so the home page's music is
    // playing.
    advanceMs(3100);
    const std::string tune = audio_->musicPath();
    ASSERT_EQ(tune, "sound/background1.mp3") << "the home page plays music 1";
    // No time is advanced between this reading and entering the background, so the stored time can
    // be compared without a tolerance.
    int64_t before = KzUtils::millisecond();
    runtime.enterBackground();
    eng::Director& d = eng::Director::instance();
    EXPECT_TRUE(d.isPaused());
    EXPECT_FALSE(d.isAnimating());
    EXPECT_FALSE(audio_->isMusicPlaying());
    EXPECT_EQ(app.getBackgroundTime(), before);
    // Clearing the record leaves just what the return starts, which must be the same tune, once.
    audio_->clear();
    runtime.enterForeground();
    EXPECT_FALSE(d.isPaused());
    EXPECT_TRUE(d.isAnimating());
    EXPECT_TRUE(audio_->isMusicPlaying());
    EXPECT_EQ(musicStarted(), (std::vector<std::string>{tune}));
}

// A time away and whether it is long enough to count as a new visit.
struct StayCase {
    int64_t awayMs;
    bool resumes;
};

TEST_F(GameApplicationTest, OnlyAStayOf30000MsOrMoreResumesTheSession) {
    // 29999 and 30000 pin the limit, which itself counts as long enough. 0 is a return at the same
    // instant, which is still a real background stay and is treated as a short one.
    const StayCase cases[] = {{29999, false}, {30000, true}, {120000, true}, {0, false}};
    for (const StayCase& c : cases) {
        SCOPED_TRACE("away " + std::to_string(c.awayMs) + " ms");
        startAt(540, 960);
        GameApplication fresh;
        ASSERT_TRUE(fresh.applicationDidFinishLaunching());
        advanceMs(3100);  // past the start task and the splash
        // The launch has already sent its own actions, and they would otherwise stand in front of
        // those caused by the return.
        java_->clear();
        // The start task writes false to this flag, so a true that survives to the end of the turn
        // shows that the return did not run that task again.
        eng::Settings::instance().setBool(SessionTimer::kFirstRunKey, true);  // must stay untouched

        std::vector<eng::test::LogCapture::Line> lines;
        {
            eng::test::LogCapture log;
            fresh.applicationDidEnterBackground();
            // The time away goes straight onto the clock, between two calls made directly on the
            // application rather than through the runtime.
            eng::Clock::instance().advanceMs(c.awayMs);
            fresh.applicationWillEnterForeground();
            lines = log.lines();
        }
        bool loggedShort = false;
        for (const auto& l : lines)
            loggedShort = loggedShort || (l.tag == "KzUtils" &&
                                          l.message.find("session resume less than: 30000") != std::string::npos);
        if (c.resumes) {
            // The interstitial is asked for at once on return, while the session refresh is still
            // pending and follows about two seconds later.
            EXPECT_EQ(flowActionsSent(), (std::vector<int>{31}));
            EXPECT_TRUE(fresh.getSessionTimer().isResumePending());
            EXPECT_FALSE(loggedShort);
            advanceMs(2100);
            // More-games data and the rating check again; no new interstitial is prepared.
            EXPECT_EQ(flowActionsSent(), (std::vector<int>{31, 21, 22}));
        } else {
            EXPECT_TRUE(flowActionsSent().empty());
            EXPECT_FALSE(fresh.getSessionTimer().isResumePending());
            EXPECT_TRUE(loggedShort);
            // Waiting past the two-second delay shows that a short stay leaves nothing scheduled,
            // not just nothing sent so far.
            advanceMs(2100);
            EXPECT_TRUE(flowActionsSent().empty());
        }
        EXPECT_TRUE(eng::Settings::instance().getBool(SessionTimer::kFirstRunKey, false));
        eng::Director::instance().reset();
    }
}

TEST_F(GameApplicationTest, ForegroundWithoutBackgroundAsksForNoAdvert) {
    launch();
    // 60000 ms is well over the limit, so if the missing background time were taken as a long
    // stay, an advert would be asked for.
    eng::Clock::instance().advanceMs(60000);
    eng::test::LogCapture log;
    app.applicationWillEnterForeground();
    EXPECT_EQ(log.count("GameApplication", {"foreground without a background"}), 1);
    EXPECT_TRUE(java_->callsOf(31).empty());
    EXPECT_FALSE(app.getSessionTimer().isResumePending());
}

TEST_F(GameApplicationTest, RemovedAdvertsMeanNoInterstitialOnResume) {
    launch();
    advanceMs(3100);
    KzUtils::setAdsDisabled(true);
    java_->clear();
    app.applicationDidEnterBackground();
    // 30000 ms is the shortest stay that resumes the session.
    eng::Clock::instance().advanceMs(30000);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(java_->callsOf(31).empty());
    // The session refresh does not depend on adverts: it is scheduled although the interstitial
    // was held back.
    EXPECT_TRUE(app.getSessionTimer().isResumePending());
}

TEST_F(GameApplicationTest, DestroyedApplicationLeavesNoTaskBehind) {
    {
        // The inner block destroys the application while its start task is still waiting.
        GameApplication shortLived;
        ASSERT_TRUE(shortLived.applicationDidFinishLaunching());
    }
    // This runs past the moment the task was due. A task left in the scheduler would act on a
    // destroyed object, and action 21 would show that it had run.
    advanceMs(2100);
    EXPECT_TRUE(java_->callsOf(21).empty());
}

}  // namespace
}  // namespace apptest
