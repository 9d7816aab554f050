// The home page's bubbles: one every 2 s, never more than about three rising at
// once, from just above the grass bar to near the top of what the screen shows
// (on a phone and on a 3:4 tablet that cuts the scene); a finger pops one at once
// with the burst and a pop sound and the touch goes no further (not even to the
// start button under it); while the information window is up they take no touch;
// one that reaches the top pops by itself; the start button stops them.
#include <algorithm>

#include "chrome/QmModalDialog.h"
#include "chrome/QmToolbar.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "pages/home/Welcome.h"
#include "tests/pages/home/HomeTestSupport.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/plist/KzSpritePList.h"
#include "toolkit/scene/KzLayerJson.h"

namespace hometest {
namespace {

class WelcomeBubblesTest : public HomePagesTest {
protected:
    // The scene's y of a world height: the scene is scaled with the page's width.
    float sceneY(float worldY) const { return welcome->getJsonScene()->convertToNodeSpace(eng::Vec2(0, worldY)).y; }
    float visibleBottom() const { return eng::Director::instance().getVisibleOrigin().y; }
    // The scene's y of the highest of the grass bar and its information and music buttons.
    float grassTopInScene() const {
        float top = welcome->getBottomBar()->getBoundingBox().maxY();
        for (const int tag : {Welcome::kTagInfo, Welcome::kTagMusicSwitch}) {
            const eng::Rect button = welcome->getToolbar()->getItemByTag(tag)->getBoundingBox();
            top = std::max(top, welcome->getToolbar()->convertToWorldSpace(eng::Vec2(0, button.maxY())).y);
        }
        return sceneY(top);
    }
    float visibleTop() const { return visibleBottom() + eng::Director::instance().getVisibleSize().height; }
    void SetUp() override {
        HomePagesTest::SetUp();
        if (HasFatalFailure()) return;
        KzUtils::randomSeed(7);
        runScene(Welcome::scene());
        welcome = pageAs<Welcome>();
        ASSERT_NE(welcome, nullptr);
        ASSERT_NE(welcome->getJsonScene(), nullptr);
    }
    // The rising bubbles, oldest first; `touchable` only those a finger can pop now.
    std::vector<KzSprite*> bubbles(bool touchable = true) const {
        std::vector<KzSprite*> out;
        for (eng::Node* c : welcome->getJsonScene()->getChildren())
            if (auto* s = dynamic_cast<KzSprite*>(c))
                if (s->getSpriteFileName().find("game/homepage/bubble_0") == 0 && (s->clickAble || !touchable) &&
                    s->getNumberOfRunningActions() > 0 && s->getScale() == 1.0f)
                    out.push_back(s);
        return out;
    }
    int bursts() const {
        int n = 0;
        for (eng::Node* c : welcome->getJsonScene()->getChildren())
            if (dynamic_cast<eng::ParticleSystem*>(c) && c->getLocalZOrder() == Welcome::kBurstZOrder) ++n;
        return n;
    }
    int pops() { return countEffect("sound/mainballoon_1.mp3") + countEffect("sound/mainballoon_2.mp3"); }
    Welcome* welcome = nullptr;
};

TEST_F(WelcomeBubblesTest, OneEveryTwoSecondsAndAtMostThreeRising) {
    EXPECT_EQ(welcome->countRisingBubbles(), 1);  // the first comes with the page
    int most = 0;
    for (int step = 0; step < 40; ++step) {
        advance(0.5);
        most = std::max(most, welcome->countRisingBubbles());
        EXPECT_EQ(welcome->countRisingBubbles(), static_cast<int>(bubbles().size()));
    }
    EXPECT_EQ(most, 3);
    // 20 s: the first bubble and one every 2 s after it, each popping at the top after 6 s.
    EXPECT_EQ(pops(), 8);
    EXPECT_TRUE(welcome->isScheduled(Welcome::kBubbleTimer));
}

TEST_F(WelcomeBubblesTest, ABubbleRisesFromAboveTheGrassBarToNearTheTopAndPopsThere) {
    std::vector<KzSprite*> now = bubbles();
    ASSERT_EQ(now.size(), 1u);
    eng::RefPtr<KzSprite> first(now[0]);
    const float radius = first->getContentSize().height / 2;
    // One frame into its rise: just clear of the bar and its buttons.
    EXPECT_NEAR(first->getPosition().y - radius, grassTopInScene() + 3, 3);
    EXPECT_EQ(first->getLocalZOrder(), Welcome::kBubbleZOrder);
    EXPECT_EQ(first->touchPriority, Welcome::kBubbleTouchPriority);
    EXPECT_TRUE(first->swallowTouches);
    advance(5.9);
    EXPECT_EQ(pops(), 0);
    // A phone shows the whole scene's height: near its top, as ever.
    EXPECT_NEAR(first->getPosition().y, welcome->getPageSize().height - 200, 25);
    advance(0.2);
    EXPECT_EQ(pops(), 1);
    EXPECT_EQ(bursts(), 1);
    advance(0.3);
    EXPECT_EQ(first->getParent(), nullptr) << "a popped bubble is removed";
}

// A 3:4 tablet shows the scene from y 170 to 1193 only.
class TabletBubblesTest : public WelcomeBubblesTest {
protected:
    eng::Size screenSize() const override { return eng::Size(384, 512); }
};

TEST_F(TabletBubblesTest, ABubbleRisesFromAboveTheGrassBarAndPopsBelowTheCutTop) {
    std::vector<KzSprite*> now = bubbles();
    ASSERT_EQ(now.size(), 1u);
    eng::RefPtr<KzSprite> first(now[0]);
    const float radius = first->getContentSize().height / 2;
    EXPECT_NEAR(first->getPosition().y - radius, grassTopInScene() + 3, 3);
    EXPECT_GT(grassTopInScene(), sceneY(visibleBottom()) + 100) << "the bar stands on the visible bottom";
    advance(5.9);
    EXPECT_EQ(pops(), 0);
    EXPECT_NEAR(first->getPosition().y, sceneY(visibleTop()) - 200, 25);
    EXPECT_LT(first->getPosition().y + radius, sceneY(visibleTop())) << "its top is cut by the screen";
}

TEST_F(WelcomeBubblesTest, WhileTheInformationWindowIsUpABubbleTakesNoTouch) {
    advance(1.0);
    tapNode(welcome->getToolbar()->getItemByTag(Welcome::kTagInfo));
    advance(0.8);
    ASSERT_TRUE(welcome->getInfoDialog()->isShowing());
    advance(2.0);  // one more bubble comes while the window is up
    KzSprite* close = welcome->getInfoWindow()->getSubSpriteByKey("btnClose");
    const std::vector<KzSprite*> rising = bubbles(false);
    ASSERT_EQ(rising.size(), 2u);
    ASSERT_TRUE(bubbles().empty());
    // Behind the window's close button: the button, not a bubble, takes the tap.
    for (KzSprite* bubble : rising) bubble->setPosition(bubble->getParent()->convertToNodeSpace(centreOf(close)));
    audio().clear();
    tapNode(close);
    advance(0.7);
    EXPECT_EQ(pops(), 0);
    EXPECT_FALSE(welcome->getInfoDialog()->isShowing()) << "the close button did not get the tap";
    // With the window gone they pop again.
    std::vector<KzSprite*> now = bubbles();
    ASSERT_GE(now.size(), 2u);
    tapNode(now[0]);
    EXPECT_EQ(pops(), 1);
}

TEST_F(WelcomeBubblesTest, AFingerPopsABubbleAndTheTouchStopsThere) {
    advance(1.0);
    std::vector<KzSprite*> now = bubbles();
    ASSERT_FALSE(now.empty());
    eng::RefPtr<KzSprite> bubble(now[0]);
    // Right over the start button: the bubble wins the touch.
    eng::Node* start = welcome->getStartButton();
    bubble->setPosition(bubble->getParent()->convertToNodeSpace(centreOf(start)));
    audio().clear();
    tapNode(bubble.get());
    EXPECT_FALSE(bubble->clickAble);
    EXPECT_EQ(pops(), 1);
    EXPECT_EQ(bursts(), 1);
    EXPECT_TRUE(java_->callsOf(31).empty()) << "the touch reached the start button";
    EXPECT_FALSE(fading());
    advance(0.1);
    EXPECT_GT(bubble->getScale(), 1.5f);
    EXPECT_LT(bubble->getOpacity(), 200);
    advance(0.2);
    EXPECT_EQ(bubble->getParent(), nullptr);
    // The burst cleans itself up once it is over.
    advance(3.0);
    EXPECT_EQ(bursts(), 0);
}

// The page leaves the stage half-way through its 1 s fade, and with it every
// timer; so the start comes just before a bubble is due, inside that half.
TEST_F(WelcomeBubblesTest, NoNewBubblesAfterStart) {
    advance(3.9);  // bubbles came at 0 s and 2 s; the next is due at 4 s
    const int rising = welcome->countRisingBubbles();
    ASSERT_EQ(rising, 2);
    tapNode(welcome->getStartButton());
    ASSERT_TRUE(fading());
    advance(0.4);  // past 4 s, the page still on the stage
    ASSERT_TRUE(welcome->isRunning());
    EXPECT_EQ(welcome->countRisingBubbles(), rising);
    EXPECT_EQ(static_cast<int>(bubbles().size()), rising);
}

}  // namespace
}  // namespace hometest
