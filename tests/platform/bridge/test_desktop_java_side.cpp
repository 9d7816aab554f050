// The desktop Java side: e-mail drafts with their attachment, safe URL opening,
// advert placeholders, stand-ins for what a phone would show, the launch picture until action 14, the quit answer on
// the next tick (or none when turned down), folders and the settings-backed answers; and KzUtils driving it end to end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "platform/bridge/DesktopJavaSide.h"
#include "platform/bridge/DesktopMailDraft.h"
#include "platform/bridge/DesktopUrlOpener.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/harness/LogCapture.h"
#include "tests/harness/TempFolder.h"

namespace {

// Binary mode keeps every \r\n as written, which the draft checks below compare byte for byte. A
// file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A missing path makes stat fail and counts as no folder, so this also tells whether a call
// created the folder it names.
bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Plays the game's end of the bridge: each answer is kept as "tag|value|action", so a quit
// answered with tag 0 and no value reads "0||16".
class RecordingNative : public KzNativeSide {
public:
    void cppcallback(int tag, const std::string& value, int action) override {
        got.push_back(std::to_string(tag) + "|" + value + "|" + std::to_string(action));
    }
    std::string javaActionRetString(int) override { return ""; }
    std::vector<std::string> got;
};

class DesktopJavaSideTest : public ::testing::Test {
protected:
    // One scratch folder serves all tests of the suite, and files from earlier tests stay in it.
    // The writable path has to point there before the first fixture is built, because drafts and
    // the tmp folder are expected below it.
    static void SetUpTestSuite() {
        scratch_ = std::make_unique<eng::test::TempFolder>("petcare-desktop");
        folder_ = scratch_->slashed();
        eng::FileUtils::instance().setWritablePath(folder_);
    }
    static void TearDownTestSuite() { scratch_.reset(); }
    // Settings and the Director are singletons, so a key or an ended Director left by one test
    // would change the defaults the next one expects.
    void SetUp() override {
        eng::Director::instance().reset();
        for (const char* key : {"DesktopOpenUrls", "DesktopStoreName", "DesktopAlbumFolder", "DesktopAnswer33"})
            eng::Settings::instance().remove(key);
    }
    void TearDown() override { eng::Director::instance().reset(); }
    // No main loop runs here. Work put off to the next frame, such as the quit answer, happens
    // only when a test calls this.
    void tick() { eng::Director::instance().getScheduler().update(1.0f / 60.0f); }

    static std::unique_ptr<eng::test::TempFolder> scratch_;
    static std::string folder_;
    // Declared before side_, which takes its address: members are built in this order and
    // destroyed in reverse, so the recorder outlives the side that reports to it.
    RecordingNative native_;
    DesktopJavaSide side_{&native_};
};
std::unique_ptr<eng::test::TempFolder> DesktopJavaSideTest::scratch_;
std::string DesktopJavaSideTest::folder_;

// The payload is to|subject|body|attachment with a bar inside the body. The first two bars and the
// last one separate the fields, so "Look|at this!" stays whole.
TEST_F(DesktopJavaSideTest, EmailBecomesADraftWithACopyOfTheAttachment) {
    std::string shot = folder_ + "shot.png";
    std::ofstream(shot, std::ios::binary) << "PNGDATA";
    ASSERT_TRUE(side_.callVoid(2, "kid@example.org|My pet|Look|at this!|" + shot));
    const std::string& draft = side_.lastDraftPath();
    ASSERT_FALSE(draft.empty());
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // check.
    EXPECT_EQ(draft.rfind(side_.draftsFolder(), 0), 0u);
    std::string text = readFile(draft);
    EXPECT_NE(text.find("To: kid@example.org\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Subject: My pet\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n\r\nLook|at this!\r\n"), std::string::npos) << "the body keeps its bar";
    // The copy sits beside the draft: the draft's last four characters are cut and "-shot.png" is
    // added, so the copy carries both the draft's name and the attachment's.
    std::string copy = draft.substr(0, draft.size() - 4) + "-shot.png";
    EXPECT_NE(text.find("Attachment: " + copy + "\r\n(copied from " + shot + ")"), std::string::npos) << text;
    EXPECT_EQ(readFile(copy), "PNGDATA");
}

TEST_F(DesktopJavaSideTest, DraftHeadersStayOneLineAndNamesNeverCollide) {
    // The line break in the subject would otherwise start a header line of its own. Carriage
    // return and line feed each become one space, hence the two spaces in "Hi  Bcc:" below.
    side_.callVoid(2, "a@b.c|Hi\r\nBcc: all@example.org|body|");
    // Copied into a string of its own, because the next e-mail changes what lastDraftPath returns.
    std::string first = side_.lastDraftPath();
    std::string text = readFile(first);
    EXPECT_EQ(text.find("\r\nBcc:"), std::string::npos) << text;
    EXPECT_NE(text.find("Subject: Hi  Bcc: all@example.org\r\n"), std::string::npos);
    side_.callVoid(2, "a@b.c|again|body|");
    EXPECT_NE(side_.lastDraftPath(), first);
    EXPECT_NE(readFile(first).find("Subject: Hi"), std::string::npos) << "the first draft is untouched";
}

TEST_F(DesktopJavaSideTest, MissingAttachmentGivesADraftWithoutIt) {
    eng::test::LogCapture log;
    // The draft is still written when the attachment cannot be read; it just has no Attachment
    // line, and the log names the file once.
    side_.callVoid(2, "a@b.c|s|b|" + folder_ + "nope.png");
    EXPECT_EQ(log.count("DesktopJavaSide", {"nope.png", "not a readable file"}), 1);
    EXPECT_EQ(readFile(side_.lastDraftPath()).find("Attachment"), std::string::npos);
    // A payload without bars is all recipient, and the remaining fields stay empty.
    MailDraft d = MailDraft::fromPayload("only@to");
    EXPECT_EQ(d.to, "only@to");
    EXPECT_EQ(d.attachment, "");
}

struct UrlCase {
    const char* url;
    bool openable;
};

TEST_F(DesktopJavaSideTest, OnlyPlainWebLinksMayBeOpened) {
    const std::vector<UrlCase> table = {
        {"https://example.com/a?b=1", true},
        {"http://x", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a b", false},
        {"https://x\n--flag", false},
        {"http://", false},
        {"ftp://example.com", false},
        {"", false},
        {"-https://x", false},
    };
    for (const auto& row : table) EXPECT_EQ(isOpenableWebUrl(row.url), row.openable) << row.url;
}

TEST_F(DesktopJavaSideTest, OpeningSpawnsTheOpenerWithoutAShell) {
    eng::test::LogCapture log;
    // The second argument names the program to start. The standard "true" command ignores its
    // arguments and succeeds, so no browser opens during the test.
    EXPECT_TRUE(openWebUrl("https://example.com", "true"));
    EXPECT_FALSE(openWebUrl("file:///etc/passwd", "true"));
    EXPECT_EQ(log.count("DesktopJavaSide", {"refused", "file:///etc/passwd"}), 1);
    // A program that cannot be started has to come back as false to the caller, not only as a log
    // line.
    EXPECT_FALSE(openWebUrl("https://example.com", "/nonexistent/opener"));
    EXPECT_EQ(log.count("DesktopJavaSide", {"cannot start", "/nonexistent/opener"}), 1);
}

TEST_F(DesktopJavaSideTest, FullScreenAdvertsBecomePlaceholdersAndTheBannerAState) {
    side_.callVoid(12, "5,-2,-1,0,0,unit,0,0");
    side_.callVoid(31, "");
    side_.callVoid(51, "");
    EXPECT_TRUE(side_.isBannerShown());
    EXPECT_EQ(side_.bannerEdge(), DesktopJavaSide::BannerEdge::Top);
    EXPECT_EQ(side_.callReturningString(57, "").text, "Y");
    // Taking the cards also empties the list, so the second call below finds none. They come in
    // the order of the calls: action 31, then action 51.
    auto shown = side_.takePlaceholders();
    ASSERT_EQ(shown.size(), 2u) << "a banner is no full-screen card";
    EXPECT_EQ(shown[0].text, "Interstitial advert");
    EXPECT_EQ(shown[1].text, "Reward video");
    EXPECT_GT(shown[0].seconds, 0);
    EXPECT_TRUE(side_.takePlaceholders().empty());
    side_.callVoid(13, "");
    EXPECT_FALSE(side_.isBannerShown());
    EXPECT_EQ(side_.callReturningString(36, "").text, "N");
}

// The third field is y, and only exactly -2 means the bottom. -20 begins with the same characters
// yet gives the top, so the whole number has to be compared. Unreadable or empty payloads still
// show a banner, at the top.
TEST_F(DesktopJavaSideTest, TheBannersEdgeComesFromItsY) {
    const struct {
        const char* payload;
        DesktopJavaSide::BannerEdge edge;
    } cases[] = {{"5,-2,-1,0,0,unit,0,0", DesktopJavaSide::BannerEdge::Top},
                 {"5,-2,-2,0,0,unit,0,0", DesktopJavaSide::BannerEdge::Bottom},
                 {"5,-2,-20,0,0,unit,0,0", DesktopJavaSide::BannerEdge::Top},
                 {"5,-2,140,0,0,unit,0,0", DesktopJavaSide::BannerEdge::Top},
                 {"garbage", DesktopJavaSide::BannerEdge::Top},
                 {"", DesktopJavaSide::BannerEdge::Top}};
    // The same side is used for all rows, so each call must replace the edge before it: the third
    // row has to return to Top after the second row's Bottom.
    for (const auto& c : cases) {
        side_.callVoid(12, c.payload);
        EXPECT_EQ(side_.bannerEdge(), c.edge) << c.payload;
        EXPECT_TRUE(side_.isBannerShown()) << c.payload;
    }
}

// Nothing may reach the native side from inside the call itself; the answer comes with the
// scheduler's next update.
TEST_F(DesktopJavaSideTest, QuitIsAnsweredOnTheNextTick) {
    side_.callVoid(16, "");
    EXPECT_TRUE(native_.got.empty());
    tick();
    EXPECT_EQ(native_.got, std::vector<std::string>{"0||16"});
}

TEST_F(DesktopJavaSideTest, TurnedDownQuitIsNeverAnswered) {
    side_.setDeclinesQuit(true);
    eng::test::LogCapture log;
    side_.callVoid(16, "");
    tick();
    EXPECT_TRUE(native_.got.empty());
    // Stops the test here when nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().message, "quit request turned down");
    EXPECT_EQ(log.warnings(), 0) << "turning a quit down is meant, not a fault";
    // The refused request must not linger: after one more request and one tick there is exactly
    // one answer, not two.
    side_.setDeclinesQuit(false);
    side_.callVoid(16, "");
    tick();
    EXPECT_EQ(native_.got, std::vector<std::string>{"0||16"});
}

TEST_F(DesktopJavaSideTest, LaunchPictureIsUpUntilTheNativeSplashEnds) {
    EXPECT_TRUE(side_.isSplashShown());
    for (int action : {12, 13, 31, 16}) side_.callVoid(action, "");
    EXPECT_TRUE(side_.isSplashShown()) << "only action 14 ends it";
    side_.callVoid(14, "");
    EXPECT_FALSE(side_.isSplashShown());
}

TEST_F(DesktopJavaSideTest, AnswersAreSettingsWithHarmlessDefaults) {
    EXPECT_EQ(side_.callReturningString(78, "").text, "GDT");
    // Set after side_ was built and after a first answer, so the value has to be read from the
    // settings on each call.
    eng::Settings::instance().setString("DesktopStoreName", "Amazon");
    EXPECT_EQ(side_.callReturningString(78, "").text, "Amazon");
    eng::Settings::instance().setString("DesktopAnswer33", "iPad1");
    EXPECT_EQ(side_.callReturningString(33, "").text, "iPad1");
    EXPECT_EQ(side_.callReturningString(18, "").text, "1.0");
    // An unknown action counts as found with empty text, so the caller sees an empty answer
    // instead of a missing method.
    KzJavaAnswer unknown = side_.callReturningString(777, "");
    EXPECT_TRUE(unknown.found);
    EXPECT_EQ(unknown.text, "");
    std::string temp = side_.callReturningString(40, "").text;
    EXPECT_EQ(temp, folder_ + "tmp/");
    EXPECT_TRUE(isFolder(temp));
}

// The setting comes first; without it the album is a PetCare folder below XDG_PICTURES_DIR. Either
// way the path ends in a slash and the folder is created when asked for.
TEST_F(DesktopJavaSideTest, AlbumFolderFromSettingOrPicturesFolder) {
    eng::Settings::instance().setString("DesktopAlbumFolder", folder_ + "myalbum");
    EXPECT_EQ(side_.callReturningString(5, "pet").text, folder_ + "myalbum/");
    EXPECT_TRUE(isFolder(folder_ + "myalbum"));
    eng::Settings::instance().remove("DesktopAlbumFolder");
    std::string pics = folder_ + "Pictures";
    ::setenv("XDG_PICTURES_DIR", pics.c_str(), 1);
    EXPECT_EQ(side_.albumFolder(), pics + "/PetCare/");
    ::unsetenv("XDG_PICTURES_DIR");
    EXPECT_TRUE(isFolder(pics + "/PetCare"));
}

TEST_F(DesktopJavaSideTest, AssetFolderListingHasPlainFilesWithTheSuffix) {
    std::string dir = folder_ + "assets/pics";
    // A folder whose name ends in the suffix must be left out of the listing. Creating it also
    // creates the parent folder for the files written next.
    eng::FileUtils::createDirectories(dir + "/sub.png");
    for (const char* n : {"b.png", "a.png", ".hidden.png", "c.txt"}) std::ofstream(dir + "/" + n) << "x";
    // Names come sorted, though b.png was written first, and each is followed by a bar, the last
    // one too.
    EXPECT_EQ(side_.callReturningString(28, dir + "|.png").text, "a.png|b.png|");
    // Relative asset folders are found through the search paths.
    eng::FileUtils::instance().setSearchPaths({folder_ + "assets"});
    EXPECT_EQ(side_.callReturningString(28, "pics|.txt").text, "c.txt|");
    // The search paths belong to the shared FileUtils, so they are emptied again before the lookup
    // that must fail.
    eng::FileUtils::instance().setSearchPaths({});
    eng::test::LogCapture log;
    EXPECT_EQ(side_.callReturningString(28, "nowhere|.png").text, "");
    EXPECT_EQ(log.count("DesktopJavaSide", {"no folder 'nowhere'"}), 1);
}

// Driven through KzUtils, so each payload is the one the game really sends.
TEST_F(DesktopJavaSideTest, WhatAPhoneWouldShowBecomesACardWithItsLink) {
    auto owned = std::make_unique<DesktopJavaSide>();
    // KzUtils owns the side from the next line on; this pointer is good only until
    // setJavaSide(nullptr) at the end of the test.
    DesktopJavaSide* side = owned.get();
    KzUtils::setJavaSide(std::move(owned));
    struct Shown {
        std::function<void()> call;
        const char* text;
        const char* detail;
    };
    // Each row pairs a call with its card. A comma inside a link must survive the payload, the
    // photo shows its file name without the folders, and the award shows its title rather than the
    // prize.
    const std::vector<Shown> table = {
        {[] { KzUtils::showForParentDialog("key", "https://example.com/parents"); },
         "A phone would open the page for parents", "https://example.com/parents"},
        {[] { KzUtils::promptForRating(nullptr, "Love it, do you?", "https://store/rate", false); },
         "A phone would ask for a rating in the store", "https://store/rate"},
        {[] { KzUtils::openURL("https://example.com/like"); }, "A phone would open this link",
         "https://example.com/like"},
        {[] { KzUtils::showMoreGameDialog("key", "https://store/more,games"); },
         "A phone would open the more-games page", "https://store/more,games"},
        {[] { KzUtils::sendEMail("feedback@example.com", "Hello", "", ""); }, "A phone would open a new e-mail",
         "to feedback@example.com"},
        {[] { KzUtils::facebookUploadPhoto("/tmp/shots/photo.png", "", "id"); }, "A phone would share the photo",
         "photo.png"},
        {[] { KzUtils::showAwardDialog("Well done", "a star"); }, "A phone would show an award", "Well done"},
        {[] { KzUtils::showMessage("Saved"); }, "A phone would show this message", "Saved"},
    };
    for (const Shown& s : table) {
        s.call();
        // Emptied after every row, so a call that made no card, or two, fails on its own row.
        std::vector<PhoneAnswer> cards = side->takePhoneAnswers();
        ASSERT_EQ(cards.size(), 1u) << s.text;
        EXPECT_EQ(cards[0].text, s.text);
        EXPECT_EQ(cards[0].detail, s.detail);
    }
    // What a phone does unseen shows nothing.
    KzUtils::checkRatingOnStartup(nullptr, "Love it?", "https://store/rate", false);
    KzUtils::umengEvent1("page", "home");
    KzUtils::hideAds();
    side->callVoid(17, "/tmp/album/a.png");
    EXPECT_TRUE(side->takePhoneAnswers().empty());
    KzUtils::setJavaSide(nullptr);
    KzUtils::resetState();
}

TEST_F(DesktopJavaSideTest, KzUtilsQuitThroughTheDesktopSideEndsTheDirector) {
    KzUtils::setJavaSide(std::make_unique<DesktopJavaSide>());  // KzUtils attaches itself
    // The request goes out as action 16 and its answer returns to KzUtils on the tick, which then
    // ends the Director. That is why the Director is still running right after the call.
    KzUtils::requestQuit();
    EXPECT_FALSE(eng::Director::instance().isEnded());
    tick();
    EXPECT_TRUE(eng::Director::instance().isEnded());
    EXPECT_EQ(KzUtils::getPlatformStoreName(), "GDT");
    KzUtils::setJavaSide(nullptr);
    KzUtils::resetState();
}

}  // namespace
