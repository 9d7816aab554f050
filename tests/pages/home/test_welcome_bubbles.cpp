// The home page's bubbles: one every 2 s, never more than about three rising at
// once; a finger pops one at once with the burst and a pop sound and the touch
// goes no further (not even to the start button under it); one that reaches the
// top pops by itself; the start button stops them.
#include "engine/particles/ParticleSystem.h"
#include "pages/home/Welcome.h"
#include "tests/pages/home/HomeTestSupport.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scene/KzLayerJson.h"

namespace hometest {
namespace {

class WelcomeBubblesTest : public HomePagesTest {
protected:
    void SetUp() override {
        HomePagesTest::SetUp();
        if (HasFatalFailure()) return;
        KzUtils::randomSeed(7);
        runScene(Welcome::scene());
        welcome = pageAs<Welcome>();
        ASSERT_NE(welcome, nullptr);
        ASSERT_NE(welcome->getJsonScene(), nullptr);
    }
    // The rising bubbles, oldest first.
    std::vector<KzSprite*> bubbles() const {
        std::vector<KzSprite*> out;
        for (eng::Node* c : welcome->getJsonScene()->getChildren())
            if (auto* s = dynamic_cast<KzSprite*>(c))
                if (s->getSpriteFileName().find("game/homepage/bubble_0") == 0 && s->clickAble &&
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

TEST_F(WelcomeBubblesTest, ABubbleRisesFromBelowToNearTheTopAndPopsThere) {
    std::vector<KzSprite*> now = bubbles();
    ASSERT_EQ(now.size(), 1u);
    eng::RefPtr<KzSprite> first(now[0]);
    EXPECT_NEAR(first->getPosition().y, -20, 5);  // one frame into its rise
    EXPECT_EQ(first->getLocalZOrder(), Welcome::kBubbleZOrder);
    EXPECT_EQ(first->touchPriority, Welcome::kBubbleTouchPriority);
    EXPECT_TRUE(first->swallowTouches);
    advance(5.9);
    EXPECT_EQ(pops(), 0);
    EXPECT_NEAR(first->getPosition().y, welcome->getPageSize().height - 200, 25);
    advance(0.2);
    EXPECT_EQ(pops(), 1);
    EXPECT_EQ(bursts(), 1);
    advance(0.3);
    EXPECT_EQ(first->getParent(), nullptr) << "a popped bubble is removed";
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
