// The game as the runners' application: launched through the runner's Runtime it
// brings the desktop Java side when none is installed, and an interstitial asked
// for after a long background stay shows as a placeholder that holds touches for
// its time and then goes.
#include "AppTestEnv.h"
#include "host/game/AdPlaceholder.h"
#include "host/game/GameHostApp.h"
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
    tap(start);
    EXPECT_EQ(currentPageNumber(), 102);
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
