// The page menu as a child uses it: the music switch muting music and effects
// together, the Android menu key's one-second rule, a tap beside the open menu
// closing it without reaching the page, the banner watch moving the menu out of
// the banner's way, the more-games item off when the feature is, and the rate item.
#include "BasePageTestSupport.h"

#include "platform/AppConstants.h"

namespace pbasetest {
namespace {

using pbasetest::operator<<;  // table cases print by name

// The helpers look at the page on screen and at the recorded audio calls, so a test calls them
// after its taps and compares what is left behind.
class PageMenuTest : public BasePageFixture {
protected:
    // A tag with no item gives an empty name, so the comparison with a picture fails in words and
    // no null item is followed.
    std::string pictureOf(int tag) {
        KzSprite* item = menuItem(tag);
        return item ? item->getSpriteFileName() : "";
    }
    // Walks the recorded calls from the start and keeps the last effects volume. When there was
    // none the result is -1, which cannot pass for the muted 0.
    float lastEffectsVolume() {
        float v = -1;
        for (const auto& c : audio().calls())
            if (c.op == "setEffectsVolume") v = c.volume;
        return v;
    }
};

TEST_F(PageMenuTest, MusicSwitchMutesMusicAndEffectsTogether) {
    openPage(103);
    ASSERT_FALSE(KzUtils::getIsBGMusicMute());
    tapMenuItem(PBase::kTagMusic);
    EXPECT_TRUE(KzUtils::getIsBGMusicMute());
    EXPECT_TRUE(KzUtils::getIsEffectMute());
    EXPECT_EQ(pictureOf(PBase::kTagMusic), "button/music_off.png");
    tapMenuItem(PBase::kTagRate);  // its click sound is silent now
    EXPECT_EQ(lastEffectsVolume(), 0.0f) << "an effect was heard while muted";

    tapMenuItem(PBase::kTagMusic);
    EXPECT_FALSE(KzUtils::getIsBGMusicMute());
    EXPECT_FALSE(KzUtils::getIsEffectMute());
    EXPECT_EQ(pictureOf(PBase::kTagMusic), "button/music_on.png");
    // Two taps on the music item have gone by here, one to mute and one to unmute, and the menu
    // must still be open after both.
    EXPECT_TRUE(page()->getPopupMenu()->isOpened()) << "the switch closed the menu";
}

// One pair of menu key presses: the time between them and how many quit requests (action 16) both
// together must have sent.
struct MenuKeyCase {
    const char* name;
    int64_t gapMs;
    int quitRequests;
};

class MenuKeyTest : public BasePageFixture, public ::testing::WithParamInterface<MenuKeyCase> {};

TEST_P(MenuKeyTest, TwoPressesSendOneQuitRequestWithinASecond) {
    const MenuKeyCase& c = GetParam();
    openPage(104);
    // Moves the clock well past one second before the first press, so what the test measures is
    // the gap between its own two presses.
    advanceMs(2000);
    runtime().keyMenu();
    advanceMs(c.gapMs);
    runtime().keyMenu();
    EXPECT_EQ(actionCount(16), c.quitRequests);
}

// The limit is tried on both sides: at 999 ms the second press is swallowed and one request goes
// out, at exactly 1000 ms it counts again and there are two.
INSTANTIATE_TEST_SUITE_P(Gaps, MenuKeyTest,
                         ::testing::Values(MenuKeyCase{"gap_999_ms", 999, 1}, MenuKeyCase{"gap_1000_ms", 1000, 2},
                                           MenuKeyCase{"gap_5000_ms", 5000, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PageMenuTest, ATapBesideTheOpenMenuClosesItAndNeverReachesThePage) {
    TestPage* spa = openPage(104);
    int clicks = 0;
    struct Counter : eng::Ref {
        int* n = nullptr;
        void onClick(eng::Node*, void*) { ++*n; }
    };
    // The new object starts with one reference and the RefPtr adds its own; release gives up the
    // first, so the counter lives as long as this test's RefPtr.
    eng::RefPtr<Counter> counter(new Counter());
    counter->release();
    counter->n = &clicks;
    KzSprite* pageButton = KzSprite::create("button/rate.png");
    pageButton->setPosition(500, 400);
    pageButton->setOnClick(counter.get(), &Counter::onClick);
    spa->addChild(pageButton, 1);
    frames(1);

    tap(centreOf(menuItem(PBase::kTagMenu)));
    advance(0.5);
    ASSERT_TRUE(spa->getPopupMenu()->isOpened());
    // The touch catcher shows while the menu is open and is hidden again once it closes; both ends
    // are checked because the page's hearing depends on it.
    EXPECT_TRUE(spa->getTouchCatcher()->isVisible());
    tap(centreOf(pageButton));
    EXPECT_EQ(clicks, 0) << "the tap reached the page under the open menu";
    EXPECT_FALSE(spa->getPopupMenu()->isOpened());
    EXPECT_FALSE(spa->getTouchCatcher()->isVisible());
    // Lets the menu finish folding, so the second tap on the same spot meets a closed menu. That
    // it counts shows the first tap was stopped and did not merely miss the button.
    advance(0.5);
    tap(centreOf(pageButton));
    EXPECT_EQ(clicks, 1) << "with the menu closed the page hears taps again";
}

TEST_F(PageMenuTest, MoreGamesSlidesBelowTheUnfoldedListAndBack) {
    // The answer has to be in place before the page opens, because the menu is built together with
    // the page.
    java_->setAnswer(79, "1");
    TestPage* care = openPage(103);
    KzSprite* more = menuItem(PBase::kTagMoreGames);
    ASSERT_TRUE(more->isVisible());
    eng::Vec2 rest = more->getPosition();
    // One step is the menu button's height plus a gap of 10. With a button 90 points high the step
    // would be 100, and the item would have to slide down 300 for three steps.
    float step = menuItem(PBase::kTagMenu)->getBoundingBox().size.height + 10;
    tap(centreOf(menuItem(PBase::kTagMenu)));
    advance(0.5);
    EXPECT_NEAR(more->getPositionY(), rest.y - 3 * step, 0.5);
    tap(eng::Vec2(600, 200));  // beside the menu: it folds and the item comes back
    advance(0.5);
    EXPECT_FALSE(care->getPopupMenu()->isOpened());
    EXPECT_NEAR(more->getPositionY(), rest.y, 0.5);
    // Back at its old place the item must also answer again: one tap, one action 25.
    tap(centreOf(more));
    EXPECT_EQ(actionCount(25), 1) << "the more-games dialog";
}

TEST_F(PageMenuTest, WithMoreGamesOffTheItemIsInvisibleAndDeafYetSlides) {
    java_->setAnswer(79, "0");
    openPage(103);
    KzSprite* more = menuItem(PBase::kTagMoreGames);
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->isVisible());
    EXPECT_FALSE(more->isEnabled());
    EXPECT_EQ(more->getOpacity(), 0);
    // The resting place is read before the menu opens, since the slide is judged against it.
    eng::Vec2 rest = more->getPosition();
    tap(centreOf(menuItem(PBase::kTagMenu)));
    advance(0.5);
    EXPECT_LT(more->getPositionY(), rest.y - 1) << "the hidden item did not slide";
    // Shown by force, the item can no longer be missed just because it is invisible; the tap then
    // tests the disabled state alone.
    more->setVisible(true);  // even where a child could see it, it does not answer
    tap(centreOf(more));
    EXPECT_EQ(actionCount(25), 0);
}

TEST_F(PageMenuTest, BannerWatchDropsTheMenuBelowAVisibleBanner) {
    TestPage* spa = openPage(104);
    QmPopupMenu* menu = spa->getPopupMenu();
    // The saved position is the reference for both halves: without a banner the menu stands on it,
    // with one it stands 120 points lower.
    float savedY = menu->getSavedPosition().y;
    java_->setAnswer(57, "N");
    // A little more than the half second between two checks, so the watch has surely seen the new
    // answer.
    advance(0.6);
    EXPECT_FALSE(spa->isBannerVisible());
    EXPECT_FLOAT_EQ(menu->getPositionY(), savedY);
    java_->setAnswer(57, "Y");
    advance(0.5);
    EXPECT_TRUE(spa->isBannerVisible());
    EXPECT_FLOAT_EQ(menu->getPositionY(), savedY - 120);
    // Opening the page and the checks so far have already asked, so the count starts from here:
    // 2.0 s at one question per 0.5 s makes four more.
    int asked = actionCount(57);
    advance(2.0);
    EXPECT_EQ(actionCount(57), asked + 4) << "the watch asks twice a second";
}

TEST_F(PageMenuTest, RateItemAsksForARatingWithTheStoreLink) {
    openPage(105);
    tapMenuItem(PBase::kTagRate);
    auto calls = java_->callsOf(23);
    ASSERT_EQ(calls.size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the payload begins with the text, leading comma included.
    EXPECT_EQ(calls[0].payload.rfind(",If you like this game please rate it to keep free updates coming. Thanks!,", 0),
              0u)
        << calls[0].payload;
    EXPECT_NE(calls[0].payload.find(AppConstants::storeRatingLink), std::string::npos);
}

}  // namespace
}  // namespace pbasetest

namespace pbasetest {
namespace {

// A tall phone: the design area is cut at both sides (visible x 43.25 to 724.75).
class TallScreenMenuTest : public BasePageFixture {
protected:
    // The 1363 points of height fill 2160 pixels, which leaves room for 1080 * 1363 / 2160 = 681.5
    // points of width. The other 86.5 of the 768 are cut, 43.25 on each side.
    eng::Size screenSize() const override { return eng::Size(1080, 2160); }
};

TEST_F(TallScreenMenuTest, TheMenuSitsInsideTheVisibleCorners) {
    // The positions below are worked out from this visible area, so the test stops here if the
    // screen is laid out differently.
    ASSERT_NEAR(eng::Director::instance().getVisibleOrigin().x, 43.25f, 0.01f);
    ASSERT_NEAR(eng::Director::instance().getVisibleSize().width, 681.5f, 0.01f);
    TestPage* dress = openPage(105);
    KzSprite* main = menuItem(PBase::kTagMenu);
    KzSprite* next = dress->getNextButton();
    float w = main->getBoundingBox().size.width;
    // The distance from the visible right edge is 1.2 button widths: a main button 100 points wide
    // puts next at 724.75 - 120 = 604.75.
    EXPECT_NEAR(next->getPositionX(), 724.75f - 1.2f * w, 0.01f);
    EXPECT_LT(next->getPositionX() + next->getBoundingBox().size.width, 724.75f) << "next is cut by the right edge";
    // Ten points inside the visible left edge, 43.25 + 10.
    EXPECT_NEAR(main->getPositionX(), 53.25f, 0.01f);
    // A real tap on the visible next button leads on.
    tap(centreOf(next));
    frames(1);
    EXPECT_EQ(pageNumber(), 106);
}

}  // namespace
}  // namespace pbasetest
