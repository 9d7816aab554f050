// The sound and advert policy: music by index without restarting the current one,
// music by file, the common effects, the banner by page number, interstitials with
// and without removed adverts, and the level-complete advert sequence by store.
#include "AppTestEnv.h"
#include "engine/io/FileUtils.h"
#include "platform/AppConstants.h"

namespace apptest {
namespace {

// Calls the sound and advert rules in Common and compares what reached the recording audio and
// Java sides with the expected tunes and action numbers. Both recorders add up over a test, so a
// sequence of calls is checked as one list, while the loops over cases clear the Java side before
// each call. The bridge has to be started before the first advert call, which SetUp does after the
// base fixture is ready.
class CommonTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        KzUtils::start();  // the banner needs a started bridge, as after launch
    }
};

// Six calls start four tunes: the indexes 2, 2, 3, 1, 1, 2 give starts of 2, 3, 1, 2. The last 2
// starts again because just the current index counts, not whether a tune was played earlier.
TEST_F(CommonTest, MusicByIndexStartsOnlyWhenTheIndexChanges) {
    Common::playBgMusic(2);
    Common::playBgMusic(2);
    EXPECT_EQ(musicStarted(), (std::vector<std::string>{"sound/background2.mp3"}));
    Common::playBgMusic(3);
    Common::playBgMusic(1);
    Common::playBgMusic(1);
    Common::playBgMusic(2);
    EXPECT_EQ(musicStarted(), (std::vector<std::string>{"sound/background2.mp3", "sound/background3.mp3",
                                                        "sound/background1.mp3", "sound/background2.mp3"}));
    EXPECT_EQ(Common::bgMusicIndex(), 2);
}

TEST_F(CommonTest, MusicFilesExistForEveryIndex) {
    // Indexes begin at 1 and match the number in the file name, so index 2 is
    // sound/background2.mp3.
    for (int i = 1; i <= 3; ++i) {
        std::string file = "sound/background" + std::to_string(i) + ".mp3";
        EXPECT_TRUE(eng::FileUtils::instance().isFileExist(file)) << file;
    }
    for (const char* effect : {"sound/button.mp3", "sound/camera.wav", "sound/close.mp3"})
        EXPECT_TRUE(eng::FileUtils::instance().isFileExist(effect)) << effect;
}

TEST_F(CommonTest, MusicByFileTurnsPicturesIntoTunesAndSkipsTheCurrentOne) {
    Common::playBgMusic("sound/theme_1.png");
    // The repeat has to be recognised although the name passed in ends in .png and the tune being
    // played ends in .mp3.
    Common::playBgMusic("sound/theme_1.png");
    Common::playBgMusic("sound/theme_2.mp3");
    EXPECT_EQ(musicStarted(), (std::vector<std::string>{"sound/theme_1.mp3", "sound/theme_2.mp3"}));
    // Music by file does not touch the index, so index 1 still starts afterwards.
    Common::playBgMusic(1);
    EXPECT_EQ(musicStarted().back(), "sound/background1.mp3");
}

TEST_F(CommonTest, MusicByMissingFileNameIsALogLine) {
    eng::test::LogCapture log;
    Common::playBgMusic(static_cast<const char*>(nullptr));
    Common::playBgMusic("");
    // Null and empty names are handled alike: each of the two calls logs one line and starts
    // nothing.
    EXPECT_EQ(log.count("Common", {"no file name"}), 2);
    EXPECT_TRUE(musicStarted().empty());
}

TEST_F(CommonTest, LoadEffectReplacesTheListWithTheThreeCommonEffects) {
    // An effect added beforehand tells replacing from appending: appending would leave four keys,
    // with "finish" among them. A key is the file name without folder and extension, so
    // sound/button.mp3 becomes "button".
    KzUtils::addEffect("sound/finish.mp3");
    Common::loadEffect();
    EXPECT_EQ(KzUtils::effectKeys(), (std::vector<std::string>{"button", "camera", "close"}));
}

// One page number and the single banner action it must send.
struct BannerCase {
    int page;
    int action;  // 13 hide, 12 show
};

TEST_F(CommonTest, BannerShowsOnlyOnThePlayPages) {
    // Pages 102 and 107 check both edges of the range 103 to 106 that shows the banner. 0 stands
    // for a number outside the listed pages and must hide it as well.
    const BannerCase cases[] = {{101, 13}, {102, 13}, {103, 12}, {104, 12}, {105, 12},
                                {106, 12}, {107, 13}, {108, 13}, {109, 13}, {0, 13}};
    // The advert unit id is the sixth of eight comma-separated fields. A hide carries an empty
    // payload instead.
    const std::string showPayload = std::string("5,-2,-1,0,0,") + AppConstants::adUnitId + ",0,0";
    for (const BannerCase& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        java_->clear();
        Common::showAds(c.page);
        // This has to be an ASSERT, because the next line reads the last recorded call and needs
        // one to exist.
        ASSERT_EQ(actionsSent(), (std::vector<int>{c.action}));
        EXPECT_EQ(java_->last()->payload, c.action == 12 ? showPayload : "");
    }
}

TEST_F(CommonTest, RemovedAdvertsKeepTheBannerAwayButStillHideIt) {
    KzUtils::setAdsDisabled(true);
    // Page 104 normally shows the banner, so an empty list here means the show was held back. The
    // hide for page 102 must still go out, or a banner already on screen would stay there.
    Common::showAds(104);
    EXPECT_TRUE(actionsSent().empty());
    Common::showAds(102);
    EXPECT_EQ(actionsSent(), (std::vector<int>{13}));
}

TEST_F(CommonTest, InterstitialRespectsRemovedAdvertsUnlessIgnored) {
    // Two gates are told apart here: the log line shows that the request passed the first, and
    // action 31 shows that it passed the second. With adverts removed and ignoreRemoved set, the
    // line is logged but no action follows.
    struct Case {
        bool removed, ignoreRemoved;
        bool requested;  // passed the policy: the log line is written
        bool reachesJava;
    };
    // With adverts removed the bridge itself drops an interstitial, even one asked
    // for with ignoreRemoved.
    const Case cases[] = {
        {false, false, true, true}, {false, true, true, true}, {true, false, false, false}, {true, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("removed ") + (c.removed ? "yes" : "no") + ", ignored " +
                     (c.ignoreRemoved ? "yes" : "no"));
        KzUtils::setAdsDisabled(c.removed);
        java_->clear();
        // The lines are copied out because the capture ends with the inner block, before the
        // expectations run.
        std::vector<eng::test::LogCapture::Line> lines;
        {
            eng::test::LogCapture log;
            Common::showChartBoost(false, c.ignoreRemoved);
            lines = log.lines();
        }
        EXPECT_EQ(actionsSent(), c.reachesJava ? std::vector<int>{31} : std::vector<int>{});
        if (c.reachesJava) {
            EXPECT_EQ(java_->last()->payload, "");
        }
        bool logged = false;
        for (const auto& l : lines)
            logged = logged || (l.tag == "KzUtils" && l.message == "showChartBoost: show chart boost integration.");
        EXPECT_EQ(logged, c.requested);
    }
}

TEST_F(CommonTest, LevelCompleteAdvertsOnGdtGoVideoVideoInterstitial) {
    java_->setAnswer(78, "GDT");
    // Six calls make two rounds of 51, 51, 31, and the counter is back at 0 after them.
    for (int i = 0; i < 6; ++i) Common::showLevelCompleteAd();
    EXPECT_EQ(actionsSent(), (std::vector<int>{51, 51, 31, 51, 51, 31}));
    EXPECT_EQ(Common::levelCompleteAdCount(), 0);
}

TEST_F(CommonTest, LevelCompleteAdvertsNeverShowOnOtherStores) {
    // The lower-case "gdt" checks that the store name is compared with regard to case.
    for (const char* store : {"", "GooglePlay", "gdt"}) {
        SCOPED_TRACE(std::string("store '") + store + "'");
        // Each store begins with a reset bridge, so state from the previous store does not carry
        // over into this one.
        KzUtils::resetState();
        java_->setAnswer(78, store);
        java_->clear();
        // Four calls are one more than a full round of three, so a counter that still advanced
        // would end at 1 rather than 0.
        for (int i = 0; i < 4; ++i) Common::showLevelCompleteAd();
        EXPECT_TRUE(actionsSent().empty());
        EXPECT_EQ(Common::levelCompleteAdCount(), 0);
    }
}

TEST_F(CommonTest, StopBgMusicStopsTheTune) {
    Common::playBgMusic(1);
    Common::stopBgMusic();
    EXPECT_EQ(audio_->ops().back(), "stopMusic");
}

}  // namespace
}  // namespace apptest
