// The stand-in home page: its number, music 1 once it has entered, a picture a
// child would recognise on screen, and the start button leading to the pet choice
// (with the start-up interstitial) only when a real tap lands on it, and the back
// key asking the Java side to quit.
#include "AppTestEnv.h"
#include "pages/home/Welcome.h"

namespace apptest {
namespace {

class WelcomeTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        runScene(Welcome::scene());
        frame();
        welcome = dynamic_cast<Welcome*>(currentPage());
        ASSERT_NE(welcome, nullptr);
        ASSERT_NE(welcome->getStartButton(), nullptr) << "button/next.png missing from the assets";
    }
    eng::Vec2 startButtonCentre() const {
        eng::Node* b = welcome->getStartButton();
        const eng::Size& s = b->getContentSize();
        return b->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    }
    Welcome* welcome = nullptr;
};

TEST_F(WelcomeTest, AnswersTheHomeNumberAndPlaysMusicOne) {
    EXPECT_EQ(welcome->getPageNumber(), 101);
    EXPECT_EQ(musicStarted(), (std::vector<std::string>{"sound/background1.mp3"}));
}

TEST_F(WelcomeTest, ShowsASkyThePuppyAndTheButton) {
    advanceMs(100);
    eng::Image shot = runtime.screenshot();
    ASSERT_FALSE(shot.empty());
    const uint8_t* top = shot.pixel(8, 8);  // the sky at the top-left corner
    EXPECT_GT(top[2], 200);
    EXPECT_GT(top[2], top[0]);
    // The start button is green where its centre is drawn.
    eng::Vec2 px = eng::Director::instance().convertToUI(startButtonCentre());
    const uint8_t* button = shot.pixel(static_cast<int>(px.x) + 20, static_cast<int>(px.y) + 20);
    EXPECT_GT(button[1], button[0] + 40) << "no green under the start button";
    // The puppy stands above the button: warm fur where the sky would be blue.
    ASSERT_NE(welcome->getPicture(), nullptr);
    eng::Vec2 pet = eng::Director::instance().convertToUI(welcome->getPicture()->convertToWorldSpace({0, 100}));
    const uint8_t* fur = shot.pixel(static_cast<int>(pet.x), static_cast<int>(pet.y));
    EXPECT_GT(fur[0], fur[2] + 30) << "no puppy on the page";
}

TEST_F(WelcomeTest, TappingStartOpensThePetChoice) {
    registerStandInPages();
    tap(startButtonCentre());
    ASSERT_EQ(actionsSent(), (std::vector<int>{31}));
    EXPECT_EQ(java_->last()->payload, "1");
    EXPECT_EQ(currentPageNumber(), 102);
    tap(startButtonCentre());  // a second tap during the fade starts nothing more
    EXPECT_EQ(actionsSent().size(), 1u);
}

TEST_F(WelcomeTest, TapsBesideTheButtonStartNothing) {
    registerStandInPages();
    eng::Vec2 c = startButtonCentre();
    tap(eng::Vec2(c.x + 200, c.y));
    tap(eng::Vec2(c.x, c.y + 200));
    EXPECT_TRUE(actionsSent().empty());
    EXPECT_EQ(currentPageNumber(), 101);
}

TEST_F(WelcomeTest, APressThatSlidesOffTheButtonStartsNothing) {
    registerStandInPages();
    eng::Vec2 c = startButtonCentre();
    runtime.touches().down(1, c);
    frame();
    runtime.touches().move(1, eng::Vec2(c.x + 250, c.y));
    frame();
    runtime.touches().up(1, eng::Vec2(c.x + 250, c.y));
    frame();
    EXPECT_TRUE(actionsSent().empty());
}

TEST_F(WelcomeTest, WithoutAPetChoiceTheStartButtonStaysOnTheHomePage) {
    eng::test::LogCapture log;
    tap(startButtonCentre());
    EXPECT_EQ(log.count("PageFlow", {"page 102 is not in this build"}), 1);
    EXPECT_TRUE(actionsSent().empty());
    EXPECT_EQ(currentPageNumber(), 101);
    registerStandInPages();  // once the page exists, the same button works
    tap(startButtonCentre());
    EXPECT_EQ(currentPageNumber(), 102);
}

TEST_F(WelcomeTest, TheBackKeyAsksToQuit) {
    runtime.keyBack();
    EXPECT_EQ(actionsSent(), (std::vector<int>{16}));
    EXPECT_EQ(currentPageNumber(), 101);
    // The Java side's answer ends the game.
    KzUtils::cppcallback(0, "", 16);
    EXPECT_TRUE(eng::Director::instance().isEnded());
}

}  // namespace
}  // namespace apptest
