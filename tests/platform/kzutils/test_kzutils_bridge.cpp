// The bridge's way out: every operation's action code, kind, tag and payload, the
// answers read from queries, cached answers, "method not found", advert switches
// and the start() guard.
#include <functional>
#include <vector>

#include "KzUtilsTestEnv.h"
#include "platform/kzutils/KzFormat.h"

namespace kztest {
namespace {

using Kind = RecordingJavaSide::Kind;

// One row of the outgoing table: call is run alone against an emptied recorder, and the other
// fields must match the single call it leaves there. The tag carries meaning only for VoidWithTag
// rows; the Void and ReturnsString rows expect 0.
struct Outgoing {
    const char* name;
    std::function<void()> call;
    Kind kind;
    int action;
    int tag;
    std::string payload;
};

class KzUtilsBridgeTest : public KzUtilsTest {};

// Pins the wire format that the Java side has to parse, so a changed number, separator or field
// order here means changing both ends.
TEST_F(KzUtilsBridgeTest, EachOperationSendsItsActionAndPayload) {
    // The fixture shows a 128 design on a 128 frame, so the scale is 1 and the positions in these
    // payloads equal the arguments. Null strings become empty fields (sendEMail gives
    // "Hi||/tmp/x.png"), booleans become 1 or 0, and floats carry six decimals (2.5 becomes
    // 2.500000). Field order is not always argument order: facebookUploadPhoto puts its last
    // argument first. The reward video's argument is not sent at all, and a negative chartboost
    // location sends an empty payload.
    const std::vector<Outgoing> table = {
        {"openURL", [] { KzUtils::openURL("https://example.com/a?b=1"); }, Kind::Void, 1, 0,
         "https://example.com/a?b=1"},
        {"sendEMail", [] { KzUtils::sendEMail("a@b.c", "Hi", nullptr, "/tmp/x.png"); }, Kind::Void, 2, 0,
         "a@b.c|Hi||/tmp/x.png"},
        {"showMessageYesNo", [] { KzUtils::showMessageYesNo("Sure?", 5, nullptr, nullptr); }, Kind::VoidWithTag, 3, 5,
         "Sure?"},
        {"showMessage", [] { KzUtils::showMessage("Hello"); }, Kind::VoidWithTag, 7, -1, "Hello"},
        {"facebookUploadPhoto", [] { KzUtils::facebookUploadPhoto("/p.png", "look", "app1"); }, Kind::Void, 8, 0,
         "app1|/p.png|look"},
        {"showAds", [] { KzUtils::showAds("unit", '5', -2, -1, 0, 0, 0, eng::Vec2(0, 0)); }, Kind::Void, 12, 0,
         "5,-2,-1,0,0,unit,0,0"},
        {"hideAds", [] { KzUtils::hideAds(); }, Kind::Void, 13, 0, ""},
        {"splash over", [] { KzUtils::nativeSplashFinished(); }, Kind::Void, 14, 0, ""},
        {"quit request", [] { KzUtils::requestQuit(); }, Kind::Void, 16, 0, ""},
        {"showMoreGameButton", [] { KzUtils::showMoreGameButton(10, 20, 30, 40, "key", "link", 0, 'a'); }, Kind::Void,
         19, 0, "10,20,30,40,a,key,link"},
        {"hideMoreGameButton", [] { KzUtils::hideMoreGameButton(); }, Kind::Void, 20, 0, ""},
        {"updateMoreGameData", [] { KzUtils::updateMoreGameData("", true, "abcdefghijklm"); }, Kind::Void, 21, 0,
         ",1,abcdefghijklm"},
        {"checkRatingOnStartup", [] { KzUtils::checkRatingOnStartup(nullptr, "Rate us", "https://s/l", false); },
         Kind::Void, 22, 0, ",Rate us,https://s/l,0"},
        {"promptForRating", [] { KzUtils::promptForRating("T", "m", "l", true); }, Kind::Void, 23, 0, "T,m,l,1"},
        {"setMoreGameFolder", [] { KzUtils::setMoreGameFolder("more"); }, Kind::Void, 24, 0, "more"},
        {"showMoreGameDialog", [] { KzUtils::showMoreGameDialog("k", "l"); }, Kind::Void, 25, 0, "k,l"},
        {"showAwardDialog", [] { KzUtils::showAwardDialog("url", "https://x"); }, Kind::Void, 29, 0, "url|https://x"},
        {"showARCamera", [] { KzUtils::showARCamera(true, false, "smile", 9, nullptr, nullptr); }, Kind::VoidWithTag,
         30, 9, "1|0|smile"},
        {"showChartboost(2)", [] { KzUtils::showChartboost(2); }, Kind::Void, 31, 0, "2"},
        {"showChartboost(no location)", [] { KzUtils::showChartboost(-1); }, Kind::Void, 31, 0, ""},
        {"removeAds", [] { KzUtils::removeAds(); }, Kind::Void, 35, 0, ""},
        {"prepareAdsFullScreen", [] { KzUtils::prepareAdsFullScreen("unit"); }, Kind::Void, 41, 0, "unit"},
        {"showAdsFullScreen", [] { KzUtils::showAdsFullScreen(); }, Kind::Void, 42, 0, ""},
        {"umengEvent", [] { KzUtils::umengEvent("pet", "dog", "3", static_cast<const char*>(nullptr)); }, Kind::Void,
         43, 0, "pet,dog,3"},
        {"umengEvent0", [] { KzUtils::umengEvent0("start"); }, Kind::Void, 43, 0, "start"},
        {"umengEvent1", [] { KzUtils::umengEvent1("page", "spa"); }, Kind::Void, 43, 0, "page,spa"},
        {"talkingStartRecord", [] { KzUtils::talkingStartRecord(1, 2, 3, 'm', 4, 7, nullptr, nullptr); },
         Kind::VoidWithTag, 45, 7, "1.000000,2.000000,3.000000,m,4.000000"},
        {"talkingStopRecord", [] { KzUtils::talkingStopRecord(); }, Kind::Void, 46, 0, ""},
        {"talkingStartPlayLast", [] { KzUtils::talkingStartPlayLast(1.5f, 8, nullptr, nullptr); }, Kind::VoidWithTag,
         47, 8, "1.500000"},
        {"talkingStopPlaying", [] { KzUtils::talkingStopPlaying(true); }, Kind::Void, 48, 0, "1"},
        {"clearAllLocalNotifications", [] { KzUtils::clearAllLocalNotifications(); }, Kind::Void, 49, 0, ""},
        {"addLocalNotification", [] { KzUtils::addLocalNotification("Feed me", 2.5f, true, "k"); }, Kind::Void, 50, 0,
         "Feed me|2.500000|1|k"},
        {"playGetFreeRewardVideo", [] { KzUtils::playGetFreeRewardVideo("level_complete"); }, Kind::Void, 51, 0, ""},
        {"showForParentDialog", [] { KzUtils::showForParentDialog("k", "https://p"); }, Kind::Void, 63, 0,
         "k|https://p"},
        {"setMoreGameDialogClickCallbackEnabled", [] { KzUtils::setMoreGameDialogClickCallbackEnabled(true); },
         Kind::Void, 83, 0, "1"},
        {"setRateClickCallbackEnabled", [] { KzUtils::setRateClickCallbackEnabled(false); }, Kind::Void, 86, 0, "0"},
        {"setChartboostParentControlEnabled", [] { KzUtils::setChartboostParentControlEnabled(); }, Kind::Void, 97, 0,
         ""},
        {"getVersion", [] { KzUtils::getVersion(); }, Kind::ReturnsString, 18, 0, ""},
        {"getFolderFiles",
         [] {
             // The relative folder "game/pics" is what sends this question to Java; a folder
             // inside the writable one would be read from disk and record nothing. The vector only
             // gives the call somewhere to put its results.
             std::vector<std::string> v;
             KzUtils::getFolderFiles("game/pics", v, ".png", 0);
         },
         Kind::ReturnsString, 28, 0, "game/pics|.png"},
        {"backPressed", [] { KzUtils::backPressed(); }, Kind::ReturnsString, 32, 0, ""},
        {"getDeviceType", [] { KzUtils::getDeviceType(); }, Kind::ReturnsString, 33, 0, ""},
        {"isAdsVisible", [] { KzUtils::isAdsVisible(); }, Kind::ReturnsString, 36, 0, ""},
        {"getTemporaryFolderPath", [] { KzUtils::getTemporaryFolderPath(); }, Kind::ReturnsString, 40, 0, ""},
        {"isGetFreeRewardVideoReady", [] { KzUtils::isGetFreeRewardVideoReady(); }, Kind::ReturnsString, 52, 0, ""},
        {"isAdsReallyVisible", [] { KzUtils::isAdsReallyVisible(); }, Kind::ReturnsString, 57, 0, ""},
        {"isNetworkAvailable", [] { KzUtils::isNetworkAvailable(); }, Kind::ReturnsString, 64, 0, ""},
        {"getPlatformStoreName", [] { KzUtils::getPlatformStoreName(); }, Kind::ReturnsString, 78, 0, ""},
        {"isMoreGameEnabled", [] { KzUtils::isMoreGameEnabled(); }, Kind::ReturnsString, 79, 0, ""},
        {"getAdsSize", [] { KzUtils::getAdsSize('5'); }, Kind::ReturnsString, 102, 0, "5"},
    };
    // Without start() the showAds and updateMoreGameData rows would send nothing and would end the
    // director instead.
    KzUtils::start();
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Emptied before each row, so that the count of one and the index 0 below belong to this
        // row alone.
        java_->clear();
        row.call();
        // This has to be an ASSERT because the next line indexes the list. A row that sends
        // nothing therefore ends the whole test, while a wrong field only fails its own check and
        // lets the later rows run.
        ASSERT_EQ(java_->calls().size(), 1u);
        const auto& c = java_->calls()[0];
        EXPECT_EQ(c.kind, row.kind);
        EXPECT_EQ(c.action, row.action);
        EXPECT_EQ(c.tag, row.tag);
        EXPECT_EQ(c.payload, row.payload);
    }
}

TEST_F(KzUtilsBridgeTest, PositionsAndSizesAreConvertedToScreenPixels) {
    // A 1080 x 1920 phone showing the 768 x 1363 design with no border.
    eng::Director& d = eng::Director::instance();
    // The frame size is set before the design size, as in the fixture's set-up. NoBorder takes the
    // larger of the two ratios: 1080/768 is 1.40625 and 1920/1363 is about 1.40866, so the height
    // decides and the picture becomes about 1081.85 pixels wide, slightly more than the screen.
    d.setFrameSize(eng::Size(1080, 1920));
    d.setDesignResolutionSize(768, 1363, eng::ResolutionPolicy::NoBorder);
    float s = d.getScaleX();
    float originX = d.getViewportRect().origin.x;
    // The two candidate ratios differ by about 0.0024, so a tolerance of 1e-4 is fine enough to
    // tell which one was picked. If the wrong one were in use, the expected strings below would be
    // built from it too and prove nothing, hence the ASSERT.
    ASSERT_NEAR(s, 1920.0f / 1363.0f, 1e-4);
    KzUtils::start();
    KzUtils::showAds("u", '1', 100, 0, 320, 50, 1, eng::Vec2(10, 20));
    KzUtils::showMoreGameButton(-1, 5, 60, 70, "k", "l", 0, 'b');
    ASSERT_EQ(java_->calls().size(), 2u);
    // Each number is scaled and then cut to an int, not rounded. With s near 1.40866, 100 gives
    // 140, 320 gives 450 (from 450.77), 50 gives 70, and the offset 10, 20 gives 14, 28, so the
    // payload reads "1,140,0,450,70,u,14,28". The viewport origin is not added here.
    EXPECT_EQ(
        java_->calls()[0].payload,
        kzFormat("1,%d,%d,%d,%d,u,%d,%d", static_cast<int>(100 * s), static_cast<int>(0 * s), static_cast<int>(320 * s),
                 static_cast<int>(50 * s), static_cast<int>(10 * s), static_cast<int>(20 * s)));
    // The x of -1 goes out as it is, neither scaled nor shifted, while y passes through
    // design2RuntimeY. Width 60 becomes 84 and height 70 becomes 98. The letter precedes the key
    // and the link in the payload although it is the last argument of the call.
    EXPECT_EQ(java_->calls()[1].payload, kzFormat("-1,%d,%d,%d,b,k,l", KzUtils::design2RuntimeY(5, 0),
                                                  static_cast<int>(60 * s), static_cast<int>(70 * s)));
    // Unlike the advert numbers above, this conversion adds the viewport's left edge, and it does
    // so before the cut to int, so the fraction of the origin can change the result.
    EXPECT_EQ(KzUtils::design2RuntimeX(100, 0), static_cast<int>(100 * s + originX));
}

// One answer from Java and how it must be read. The action has to be the one that result asks for,
// or the answer is set on a number nobody queries.
struct QueryCase {
    int action;
    std::string answer;
    std::function<bool()> result;
    bool expected;
};

// These queries need no start(), and their answers are not cached: several actions appear twice
// with different answers, and the later row would fail if the first result were kept.
TEST_F(KzUtilsBridgeTest, QueryAnswersAreRead) {
    // The spelling of yes depends on the action: 32 and 52 answer "1", while 36 and 57 answer "Y",
    // and a lower-case "y" on 36 counts as no. Action 79 leans the other way: "0" means disabled,
    // but an empty answer means enabled, so a Java side that does not answer leaves it on.
    const std::vector<QueryCase> table = {
        {32, "1", [] { return KzUtils::backPressed(); }, true},
        {32, "0", [] { return KzUtils::backPressed(); }, false},
        {36, "Y", [] { return KzUtils::isAdsVisible(); }, true},
        {36, "y", [] { return KzUtils::isAdsVisible(); }, false},
        {52, "1", [] { return KzUtils::isGetFreeRewardVideoReady(); }, true},
        {57, "Y", [] { return KzUtils::isAdsReallyVisible(); }, true},
        {64, "N", [] { return KzUtils::isNetworkAvailable(); }, false},
        {79, "0", [] { return KzUtils::isMoreGameEnabled(); }, false},
        {79, "", [] { return KzUtils::isMoreGameEnabled(); }, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.action) + " '" + row.answer + "'");
        java_->setAnswer(row.action, row.answer);
        EXPECT_EQ(row.result(), row.expected);
    }
}

// Java answers in screen pixels, and the result is divided by the scale. A 256 frame over a 128
// design gives a scale of 2, so "640,100" comes back as 320 by 50.
TEST_F(KzUtilsBridgeTest, AdsSizeComesBackInDesignUnits) {
    eng::Director::instance().setFrameSize(eng::Size(256, 256));
    eng::Director::instance().setDesignResolutionSize(128, 128, eng::ResolutionPolicy::ExactFit);
    java_->setAnswer(102, "640,100");
    eng::Size size = KzUtils::getAdsSize('5');
    EXPECT_EQ(size.width, 320);
    EXPECT_EQ(size.height, 50);
    // Capture begins after the good answer, so the one line counted below comes from the answer
    // that cannot be parsed. That case returns a default Size instead of a half-read one.
    eng::test::LogCapture log;
    java_->setAnswer(102, "wide");
    EXPECT_EQ(KzUtils::getAdsSize('5'), eng::Size());
    EXPECT_EQ(log.count("KzUtils", {"getAdsSize", "wide"}), 1);
}

// Both values are kept after the first answer. That only works between tests because the fixture's
// resetState puts KzUtils back at its launch state; otherwise "GDT" would leak into the next test.
TEST_F(KzUtilsBridgeTest, DeviceTypeAndStoreNameAreAskedOnce) {
    java_->setAnswer(33, "Android-tablet");
    java_->setAnswer(78, "GDT");
    EXPECT_EQ(KzUtils::getDeviceType(), "Android-tablet");
    EXPECT_TRUE(KzUtils::isLowPerformanceDevice());
    EXPECT_FALSE(KzUtils::isSmallScreen());
    EXPECT_FALSE(KzUtils::isIPhone5());
    EXPECT_EQ(KzUtils::getPlatformStoreName(), "GDT");
    // A different answer is planted so that a second question would show up in the returned value
    // as well as in the call count.
    java_->setAnswer(33, "iPhone5");
    EXPECT_EQ(KzUtils::getDeviceType(), "Android-tablet");
    EXPECT_EQ(KzUtils::getPlatformStoreName(), "GDT");
    // One question covers two getDeviceType calls and the three device checks, which therefore
    // work from the kept answer too.
    EXPECT_EQ(java_->callsOf(33).size(), 1u);
    EXPECT_EQ(java_->callsOf(78).size(), 1u);
}

// Only a non-empty answer is kept. The recorder has no answer for 78 at first, so the empty string
// must not stick, and the count of two proves that Java was asked again.
TEST_F(KzUtilsBridgeTest, AnEmptyCachedAnswerIsAskedAgain) {
    EXPECT_EQ(KzUtils::getPlatformStoreName(), "");
    java_->setAnswer(78, "Amazon");
    EXPECT_EQ(KzUtils::getPlatformStoreName(), "Amazon");
    EXPECT_EQ(java_->callsOf(78).size(), 2u);
}

TEST_F(KzUtilsBridgeTest, MissingJavaMethodsAreNoOps) {
    // A real answer is planted first, so the empty result below shows that a missing method wins
    // over it.
    java_->setAnswer(18, "2.1");
    java_->setMissing(Kind::ReturnsString);
    java_->setMissing(Kind::Void);
    EXPECT_EQ(KzUtils::callaction_retstr(18, "x"), "");
    KzUtils::openURL("https://example.com");
    EXPECT_TRUE(java_->calls().empty());
    // No Java side at all behaves the same.
    KzUtils::setJavaSide(nullptr);
    // The recorder has just been replaced, so java_ must not be used from here on. The last call
    // has no check after it: the point is that it returns.
    EXPECT_EQ(KzUtils::getVersion(), "");
    KzUtils::hideAds();
}

TEST_F(KzUtilsBridgeTest, DisabledAdvertsDropEveryAdvertRequest) {
    KzUtils::start();
    KzUtils::setAdsDisabled(true);
    EXPECT_TRUE(KzUtils::isAdsRemoved());
    KzUtils::showAds("u", '5', -2, -1, 0, 0, 0, eng::Vec2());
    KzUtils::showChartboost(1);
    // The raw call with the same action number is dropped as well, so the switch acts below the
    // named methods and cannot be passed by going around them.
    KzUtils::callaction_void(31, "");
    KzUtils::prepareAdsFullScreen("u");
    KzUtils::showAdsFullScreen();
    KzUtils::showChartboost(1, true, false, 2);
    EXPECT_TRUE(java_->calls().empty());
    // Java can ask for the state of the switch through action 39 and gets "1" or "0"; action 40
    // has no native answer and yields an empty string, as checked at the end.
    EXPECT_EQ(KzUtils::javaActionRetString(39), "1");
    // Ignoring the switch is the caller's explicit choice.
    KzUtils::showChartboost(5, false, true, 2);
    ASSERT_EQ(java_->calls().size(), 0u) << "action 31 stays dropped while adverts are disabled";
    KzUtils::setAdsDisabled(false);
    EXPECT_EQ(KzUtils::javaActionRetString(39), "0");
    EXPECT_EQ(KzUtils::javaActionRetString(40), "");
}

// With a count of 3, six unforced calls send two requests. The last argument is the location, and
// it travels as the payload. No start() is needed for these.
TEST_F(KzUtilsBridgeTest, CountedInterstitialShowsEveryNthOrWhenForced) {
    for (int i = 0; i < 6; ++i) KzUtils::showChartboost(3, false, false, 7);
    ASSERT_EQ(java_->callsOf(31).size(), 2u);
    EXPECT_EQ(java_->callsOf(31)[0].payload, "7");
    // A true first argument holds the startup request back even though the second one is true, so
    // the total stays at two.
    KzUtils::showChartboostOnAppStartup(true, true, false, 1);
    EXPECT_EQ(java_->callsOf(31).size(), 2u);
    // Startup sends location 1 and resume sends location 2. The trailing 9 does not reach the
    // payload in either call.
    KzUtils::showChartboostOnAppStartup(false, true, false, 9);
    KzUtils::showChartboostOnAppResume(true, false, 9);
    ASSERT_EQ(java_->callsOf(31).size(), 4u);
    EXPECT_EQ(java_->callsOf(31)[2].payload, "1");
    EXPECT_EQ(java_->callsOf(31)[3].payload, "2");
}

// Called too early, these two do not merely skip the request: they log one message and end the
// director, so forgetting start() stops the game.
TEST_F(KzUtilsBridgeTest, BannerAndMoreGamesNeedStartFirst) {
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have two
    // different types, and the braced list needs a single one.
    for (auto call : {+[] { KzUtils::showAds("u", '5', -2, -1, 0, 0, 0, eng::Vec2()); },
                      +[] { KzUtils::updateMoreGameData("", true, "k"); }}) {
        // The first call leaves the director ended. Without this reset the second pass would see
        // that old end and succeed whatever its own call did.
        eng::Director::instance().reset();
        eng::test::LogCapture log;
        call();
        EXPECT_TRUE(java_->calls().empty());
        EXPECT_TRUE(eng::Director::instance().isEnded());
        EXPECT_EQ(log.count("KzUtils", {"please call KzUtils::start(xxx, xxx)."}), 1);
    }
}

}  // namespace
}  // namespace kztest
