// The game as the runners' application: launched through the runner's Runtime it
// brings the desktop Java side when none is installed; that side's launch picture
// covers the splash until action 14; an interstitial asked for after a long
// background stay shows as a placeholder that holds touches for its time and then
// goes, or sooner on its own close; a banner is a strip at the top of the visible
// area that takes only the touches on it, gone when hidden; with adverts off none
// is asked for or drawn; it answers the page on screen.
#include "AppTestEnv.h"
#include "host/game/AdPlaceholder.h"
#include "host/game/BannerStandIn.h"
#include "host/game/GameHostApp.h"
#include "host/game/LaunchPicture.h"
#include "pages/home/Welcome.h"

namespace apptest {
namespace {

class GameHostAppTest : public AppTest {
protected:
    AdPlaceholder* placeholderOnScreen() const {
        eng::Scene* s = running();
        if (!s) return nullptr;
        for (eng::Node* n : s->getChildren())
            if (auto* p = dynamic_cast<AdPlaceholder*>(n)) return p;
        return nullptr;
    }
    GameHostApp host;
};

TEST_F(GameHostAppTest, LaunchPictureCoversTheSplashUntilActionFourteen) {
    KzUtils::setJavaSide(nullptr);
    ASSERT_TRUE(runtime.launch(host));
    ASSERT_NE(host.launchPicture(), nullptr) << "up before the first frame";
    frame();
    // Not the empty splash's black: the sky at the top, the icon's yellow in the middle.
    eng::Image shot = runtime.screenshot();
    ASSERT_FALSE(shot.empty());
    const uint8_t* sky = shot.pixel(20, 20);
    EXPECT_GT(sky[2], 200);
    EXPECT_GT(sky[1], 150);
    const uint8_t* icon = shot.pixel(shot.width() / 2, shot.height() * 52 / 100);
    EXPECT_GT(icon[0], 200);
    EXPECT_GT(icon[1], 150);
    EXPECT_LT(icon[2], 120);

    advanceMs(2900);
    EXPECT_NE(host.launchPicture(), nullptr);
    advanceMs(200);
    EXPECT_EQ(currentPageNumber(), 101);
    EXPECT_EQ(host.launchPicture(), nullptr);
    EXPECT_EQ(host.pageNumber(), 101);
    frame();
    EXPECT_EQ(host.launchPicture(), nullptr) << "it never comes back";
}

TEST_F(GameHostAppTest, NoLaunchPictureOverAnotherJavaSide) {
    ASSERT_TRUE(runtime.launch(host));
    frame();
    EXPECT_EQ(host.launchPicture(), nullptr);
    EXPECT_EQ(host.pageNumber(), 0) << "the splash is no numbered page";
}

TEST_F(GameHostAppTest, KeepsAnInstalledJavaSide) {
    ASSERT_TRUE(runtime.launch(host));
    EXPECT_EQ(KzUtils::javaSide(), java_);
}

TEST_F(GameHostAppTest, LongBackgroundStayShowsAnInterstitialPlaceholder) {
    KzUtils::setJavaSide(nullptr);
    java_ = nullptr;  // the recording side is gone
    ASSERT_TRUE(runtime.launch(host));
    ASSERT_NE(KzUtils::javaSide(), nullptr);
    advanceMs(3100);
    ASSERT_EQ(currentPageNumber(), 101);
    EXPECT_EQ(placeholderOnScreen(), nullptr);

    runtime.enterBackground();
    advanceMs(30000);
    runtime.enterForeground();
    frame();
    AdPlaceholder* card = placeholderOnScreen();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getText(), "Interstitial advert");

    // The child's tap on the start button lands on the advert, not the game.
    registerStandInPages();
    auto* welcome = dynamic_cast<Welcome*>(currentPage());
    ASSERT_NE(welcome, nullptr);
    eng::Node* b = welcome->getStartButton();
    eng::Vec2 start = b->convertToWorldSpace(eng::Vec2(b->getContentSize().width / 2, b->getContentSize().height / 2));
    tap(start);
    EXPECT_EQ(currentPageNumber(), 101);
    EXPECT_EQ(dynamic_cast<eng::TransitionScene*>(running()), nullptr);

    advanceMs(2100);
    EXPECT_EQ(placeholderOnScreen(), nullptr);
    // A bubble rising through the button takes a tap before the button does (it
    // pops); at this moment of the seeded run one does, so the child taps twice.
    tap(start);
    advanceMs(300);
    tap(start);
    EXPECT_EQ(currentPageNumber(), 102);
}

TEST_F(GameHostAppTest, AFullScreenAdvertEndsEarlyOnItsOwnCloseOnly) {
    runScene(eng::Scene::create());
    AdPlaceholder* card = AdPlaceholder::showOver(running(), "Reward video", 3.0f);
    ASSERT_NE(card, nullptr);
    frame();
    const eng::Rect close = card->closeArea();
    const eng::Director& d = eng::Director::instance();
    const eng::Rect visible(d.getVisibleOrigin(), d.getVisibleSize());
    EXPECT_TRUE(visible.containsPoint(close.origin) && visible.containsPoint(eng::Vec2(close.maxX(), close.maxY())));
    tap(eng::Vec2(visible.midX(), visible.midY()));
    EXPECT_NE(placeholderOnScreen(), nullptr) << "a tap beside the close button is the advert's";
    tap(eng::Vec2(close.midX(), close.midY()));
    EXPECT_EQ(placeholderOnScreen(), nullptr);
}

TEST_F(GameHostAppTest, ABannerIsAStripAtTheTopThatLeavesThePagePlayable) {
    KzUtils::setJavaSide(nullptr);
    java_ = nullptr;  // the recording side is gone
    ASSERT_TRUE(runtime.launch(host));
    advanceMs(3100);
    ASSERT_EQ(currentPageNumber(), 101);
    KzUtils::showAds("unit", '5', -2, -1, 0, 0, 0, eng::Vec2());
    frame();
    BannerStandIn* strip = host.bannerStandIn();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(placeholderOnScreen(), nullptr) << "no full-screen card for a banner";
    const eng::Director& d = eng::Director::instance();
    const eng::Rect visible(d.getVisibleOrigin(), d.getVisibleSize());
    const eng::Rect box(strip->getPosition(), strip->getContentSize());
    EXPECT_FLOAT_EQ(box.maxY(), visible.maxY());
    EXPECT_FLOAT_EQ(box.size.height, BannerStandIn::kHeight);
    EXPECT_FLOAT_EQ(box.minX(), visible.minX());
    EXPECT_FLOAT_EQ(box.size.width, visible.size.width);
    eng::RefPtr<eng::Touch> on(eng::Touch::create(1, eng::Vec2(box.midX(), box.midY())));
    eng::RefPtr<eng::Touch> below(eng::Touch::create(1, eng::Vec2(box.midX(), box.minY() - 2)));
    EXPECT_TRUE(strip->onTouchBegan(on.get()));
    EXPECT_FALSE(strip->onTouchBegan(below.get()));

    // The child's tap on the start button goes to the game while the banner shows.
    registerStandInPages();
    auto* welcome = dynamic_cast<Welcome*>(currentPage());
    ASSERT_NE(welcome, nullptr);
    eng::Node* b = welcome->getStartButton();
    tap(b->convertToWorldSpace(eng::Vec2(b->getContentSize().width / 2, b->getContentSize().height / 2)));
    EXPECT_EQ(currentPageNumber(), 102);

    KzUtils::hideAds();
    frame();
    EXPECT_EQ(host.bannerStandIn(), nullptr);
}

TEST_F(GameHostAppTest, WithAdvertsOffNoneIsAskedForOrDrawn) {
    KzUtils::setJavaSide(nullptr);
    java_ = nullptr;  // the recording side is gone
    host.setAdvertsShown(false);
    ASSERT_TRUE(runtime.launch(host));
    advanceMs(3100);
    EXPECT_TRUE(KzUtils::isAdsRemoved());
    KzUtils::showAds("unit", '5', -2, -1, 0, 0, 0, eng::Vec2());
    frame();
    EXPECT_EQ(host.bannerStandIn(), nullptr);
    runtime.enterBackground();
    advanceMs(30000);
    runtime.enterForeground();
    frame();
    EXPECT_EQ(placeholderOnScreen(), nullptr);
}

TEST_F(GameHostAppTest, ShortStayShowsNoPlaceholder) {
    KzUtils::setJavaSide(nullptr);
    java_ = nullptr;  // the recording side is gone
    ASSERT_TRUE(runtime.launch(host));
    advanceMs(3100);
    runtime.enterBackground();
    advanceMs(29000);
    runtime.enterForeground();
    frame();
    EXPECT_EQ(placeholderOnScreen(), nullptr);
}

TEST_F(GameHostAppTest, PlaceholderWithAnUnusableTimeShowsBriefly) {
    runScene(eng::Scene::create());
    eng::test::LogCapture log;
    AdPlaceholder* card = AdPlaceholder::showOver(running(), "Reward video", -4.0f);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(log.count("AdPlaceholder", {"not a usable time"}), 1);
    advanceMs(600);
    EXPECT_EQ(placeholderOnScreen(), nullptr);
    EXPECT_EQ(AdPlaceholder::showOver(nullptr, "Reward video", 1.0f), nullptr);
    EXPECT_EQ(log.count("AdPlaceholder", {"no scene"}), 1);
}

}  // namespace
}  // namespace apptest
