// The sprayer and the germ battle through real touches: one germ sprayed and
// let go fights for that one only, spraying the last one opens the battle
// during the drag with the shelf out of reach until the sprayer is home, a lost
// or closed battle takes the marks off for a new one, the ball keeps still
// before the first tap, two taps a second hold it, more taps win and none
// lose, each decided the moment the ball comes within reach; a won battle
// closed with its button stays won; the tool is done with the last germ; a
// battle scene that cannot load opens nothing and leaves the germs sprayable;
// a golden screenshot of the fight.
#include <cmath>

#include "pages/care/P001_STerilization_Game.h"
#include "pages/care/P001_Sterilization.h"
#include "tests/pages/care/CareTestSupport.h"
#include "tests/harness/GoldenImage.h"
#include "tests/pages/care/CareToolDrivers.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"
#include "toolkit/widgets/KzSpriteAni.h"

namespace caretest {
namespace {

// Drives the sprayer from the shelf to a germ and then plays the battle window that follows,
// reading the outcome back from the room, the sprayer and the window. The fixture opens the room
// and insists on three germs; the tests then spray through the shared drivers, tap the attack
// button and let the virtual clock run. A germ's user tag tells whether it is beaten (1) or still
// there (0), while the sprayer's list holds the germs of the present battle. After a result the
// clock must run on until the window has closed, because the tests check the room and the next
// pick-up only then.
class GermBattleTest : public CareToolsTest {
protected:
    void SetUp() override {
        CareToolsTest::SetUp();
        // A failed ASSERT returns only from the function it stands in, so the base SetUp may have
        // stopped early while this one carries on; without this check the room would be opened on
        // a half-built fixture.
        if (HasFatalFailure()) return;
        openRoomReady(1);
        ASSERT_NE(sprayer(), nullptr);
        // The tests use germ indices 0 to 2 directly. A fatal failure here keeps the test body
        // from running at all, so a room with another number of germs is reported once, at its
        // cause.
        ASSERT_EQ(sprayer()->getRubbish().size(), 3u);
    }
    KzSprite* germ(int i) const { return sprayer()->getRubbish().at(static_cast<size_t>(i)); }
    // Each germ carries its pointer sprite as its user object. The cast gives null for any other
    // kind of object, and the tests use the result unchecked, so they depend on that link.
    static KzSprite* pointerOf(KzSprite* g) { return dynamic_cast<KzSprite*>(g->getUserObject()); }
    float ballOffset(P001_STerilization_Game* g) const { return g->getBall()->getPositionX() - g->getBallStart().x; }
};

TEST_F(GermBattleTest, OneSprayedGermAndALetGoFightForThatOneOnly) {
    // Counted before the sprayer is touched, so that the battle's opening sound is checked as a
    // rise of one and earlier plays of the same sound do not matter.
    const int opened = countHeard("sfx_general_03");
    pickUpSprayer();
    sprayGerm(1);
    EXPECT_TRUE(P001_Sterilization::isSprayed(germ(1)));
    EXPECT_EQ(sprayer()->getSprayedBacteria(), std::vector<KzSprite*>{germ(1)});
    EXPECT_FALSE(pointerOf(germ(1))->isVisible());
    EXPECT_EQ(countHeard("sfx_p001_22"), 1);
    EXPECT_EQ(battleGame(), nullptr) << "two germs are still unsprayed: the battle waits for the let-go";
    letGoSprayer();
    P001_STerilization_Game* g = battleGame();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(sprayer()->isBattleOpen());
    EXPECT_TRUE(room()->isGameWndOpen());
    EXPECT_EQ(countHeard("sfx_general_03"), opened + 1);
    EXPECT_TRUE(sprayer()->getShelfSprite()->isVisible());

    tapAttackFor(g, 12, 5);
    ASSERT_TRUE(g->isWon());
    // The result picture stays up for 2.5 s before the window goes, so four seconds cover both
    // that and the closing.
    advance(4.0);
    EXPECT_EQ(battleGame(), nullptr);
    EXPECT_FALSE(room()->isGameWndOpen());
    EXPECT_FALSE(germ(1)->isVisible());
    EXPECT_EQ(germ(1)->getUserTag(), 1);
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(germ(i)->isVisible());
        EXPECT_EQ(germ(i)->getUserTag(), 0);
        EXPECT_FALSE(P001_Sterilization::isSprayed(germ(i)));
        const eng::Vec2 before = germ(i)->getPosition();
        bool trembled = false;
        // A trembling germ need not move on every frame, so up to 20 frames are tried, a third of
        // a second, and the loop stops at the first change of position.
        for (int f = 0; f < 20 && !trembled; ++f) {
            frames(1);
            trembled = germ(i)->getPosition() != before;
        }
        EXPECT_TRUE(trembled);
        EXPECT_LE(germ(i)->getPosition().distance(germ(i)->getSavedPosition()), 1.5f);
    }
    EXPECT_FALSE(sprayer()->getIsCure());
    // The next pick-up points at one of the two left, pulsing slowly.
    pickUpSprayer();
    int shown = 0;
    // Each visible pointer adds 1, so the sum of 1 below means a single germ is pointed at. As
    // germ 1 is ruled out next, the pointer is on germ 0 or, failing that, on germ 2.
    for (int i = 0; i < 3; ++i) shown += pointerOf(germ(i))->isVisible();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(pointerOf(germ(1))->isVisible());
    const KzSprite* pointer = pointerOf(germ(0))->isVisible() ? pointerOf(germ(0)) : pointerOf(germ(2));
    advance(0.2);  // 0.55 s into the pulse: still shrinking, where a quick pulse would grow again
    EXPECT_GT(pointer->getScale(), 0.84f);
    EXPECT_LT(pointer->getScale(), 0.89f);
}

// Germs 0 and 2 are sprayed first and must open nothing, which leaves germ 1 to set the battle off
// while finger 0 is still down. The finger then keeps moving, to show that the drag no longer has
// hold of the sprayer.
TEST_F(GermBattleTest, SprayingTheLastGermOpensTheBattleDuringTheDrag) {
    pickUpSprayer();
    sprayGerm(0);
    sprayGerm(2);
    EXPECT_EQ(battleGame(), nullptr);
    sprayerTo(sprayFingerFor(germ(1)));
    // The third germ is marked on the way there: the battle is up while the finger is still down.
    ASSERT_TRUE(sprayer()->isBattleOpen());
    EXPECT_EQ(sprayer()->getSprayedBacteria().size(), 3u);
    EXPECT_NE(sprayer()->getGameDialog(), nullptr);
    KzSprite* shelfSprite = sprayer()->getShelfSprite();
    EXPECT_FALSE(shelfSprite->isEnabled()) << "the shelf takes no touch while the sprayer flies home";
    EXPECT_FALSE(room()->getScrollWnd()->isEnabled());
    sprayerTo(abovePet(), 4);
    // A held sprayer would hang 5 left of and 5 below the finger. More than 100 points from there
    // means that it has stayed behind.
    EXPECT_GT(worldOf(sprayer()->getInHandSprite()).distance(sprayFinger + eng::Vec2(-5, -5)), 100)
        << "the sprayer no longer follows the finger";
    advance(0.2);
    EXPECT_TRUE(shelfSprite->isEnabled());
    EXPECT_TRUE(room()->getScrollWnd()->isEnabled());
    EXPECT_TRUE(shelfSprite->isVisible());
    EXPECT_FALSE(sprayer()->getInHandSprite()->isVisible());
    // Taken with the battle already open, so any rise after the release could only come from a
    // second opening.
    const int opened = countHeard("sfx_general_03");
    release(0, sprayFinger);
    advance(0.8);
    EXPECT_EQ(countHeard("sfx_general_03"), opened) << "letting go opens no second battle";
    ASSERT_NE(battleGame(), nullptr);

    tapAttackFor(battleGame(), 12, 5);
    advance(4.0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(germ(i)->getUserTag(), 1) << i;
    EXPECT_TRUE(sprayer()->getIsCure());
    EXPECT_FALSE(room()->isGameWndOpen());
}

// The battle ends badly: no more taps after the first, or the close button.
struct BadEnd {
    const char* name;
    // True ends the battle with the close button, false lets it be lost by waiting.
    bool close;
};

// The fixture already derives from the test base class, so only the parameter interface is added
// here; that is what provides GetParam().
class GermBattleBadEnd : public GermBattleTest, public ::testing::WithParamInterface<BadEnd> {};

TEST_P(GermBattleBadEnd, TakesTheMarksOffAndANewBattleCanBeFought) {
    P001_STerilization_Game* g = battleFor({0, 2});
    ASSERT_NE(g, nullptr);
    // The ball stays still until the first tap, so without this one the waiting case would never
    // reach a defeat.
    tapAttack(g);
    if (GetParam().close) {
        advance(1.0);
        const int closes = countHeard("sfx_general_01");
        tap(worldOf(g->getJson()->getSubSpriteByKey("btnClose")));
        EXPECT_EQ(countHeard("sfx_general_01"), closes + 1);
        advance(1.0);
    } else {
        advance(12.0);
        EXPECT_TRUE(g->isGameOver());
        EXPECT_FALSE(g->isWon());
        advance(3.0);
    }
    EXPECT_EQ(battleGame(), nullptr);
    EXPECT_FALSE(room()->isGameWndOpen());
    EXPECT_FALSE(sprayer()->isBattleOpen());
    EXPECT_TRUE(sprayer()->getSprayedBacteria().empty());
    // All three germs are checked, including germ 1, which was never sprayed: a bad end must leave
    // no difference between them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(germ(i)->isVisible()) << i;
        EXPECT_EQ(germ(i)->getUserTag(), 0) << i;
        EXPECT_FALSE(P001_Sterilization::isSprayed(germ(i))) << i;
    }
    EXPECT_FALSE(sprayer()->getIsCure());

    // Spraying only germ 2 shows that the mark on germ 0 from the first battle is not carried
    // over: the list holds one germ, and winning tags that one alone.
    P001_STerilization_Game* again = battleFor({2});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(sprayer()->getSprayedBacteria(), std::vector<KzSprite*>{germ(2)});
    EXPECT_TRUE(again->isWaitingFirstTap());
    EXPECT_FLOAT_EQ(ballOffset(again), 0);
    tapAttackFor(again, 12, 5);
    advance(4.0);
    EXPECT_EQ(germ(2)->getUserTag(), 1);
    EXPECT_EQ(germ(0)->getUserTag(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ends, GermBattleBadEnd, ::testing::Values(BadEnd{"lost", false}, BadEnd{"closed", true}),
                         [](const ::testing::TestParamInfo<BadEnd>& i) { return std::string(i.param.name); });

TEST_F(GermBattleTest, BeforeTheFirstTapTheBallIsStillAndTheHandSlidesInAndTaps) {
    P001_STerilization_Game* g = battleFor({0});
    ASSERT_NE(g, nullptr);
    KzSprite* hand = g->getHintHand();
    ASSERT_NE(hand, nullptr);
    float nearest = 1e9f, farthest = 0;
    for (int f = 0; f < 4 * 60; ++f) {
        frames(1);
        EXPECT_FLOAT_EQ(ballOffset(g), 0);
        // Frames with a fully transparent hand are left out, so the distances describe only what
        // the player can see.
        if (hand->getOpacity() == 0) continue;
        const float d = hand->getPosition().distance(hand->getSavedPosition());
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    }
    EXPECT_TRUE(g->isWaitingFirstTap());
    EXPECT_FALSE(g->isGameOver());
    EXPECT_LT(nearest, 0.5f) << "the hand reaches the button";
    // A start 100 across and 80 up is about 128 points away (the root of 16400). The limit of 120
    // leaves room for the hand to have moved a little by its first visible frame.
    EXPECT_GT(farthest, 120) << "the hand slides in from 100 right and 80 up";
}

TEST_F(GermBattleTest, TwoTapsASecondHoldTheBallAndASilenceBringsTheFastHint) {
    P001_STerilization_Game* g = battleFor({0});
    ASSERT_NE(g, nullptr);
    for (int k = 0; k < 20; ++k) {
        tapAttack(g);
        // Two frames are taken off half a second as an allowance for the tap itself, leaving a
        // wait of 28 frames. Twenty rounds therefore last about ten seconds.
        advance(0.5 - 2.0 / 60);
        ASSERT_LE(std::fabs(ballOffset(g)), 11.0f) << "after " << k + 1 << " taps";
        // Each beam runs from its end of the strip to the ball.
        const float ball = g->getBall()->getPositionX();
        KzSpriteAni* germBeam = g->getGermBeam();
        KzSpriteAni* guardBeam = g->getGuardBeam();
        // Position plus scaled width is the beam's far end: a beam at 100, 50 wide and scaled by
        // 3, ends at 250. A negative scale would make it reach to the left, so the same sum serves
        // the guard's beam too.
        EXPECT_NEAR(germBeam->getPositionX() + germBeam->getContentSize().width * germBeam->getScaleX(), ball, 0.5f);
        EXPECT_NEAR(guardBeam->getPositionX() + guardBeam->getContentSize().width * guardBeam->getScaleX(), ball, 0.5f);
        EXPECT_LT(g->getGlowBall()->getPosition().distance(g->getBall()->getPosition()), 0.01f);
    }
    EXPECT_FALSE(g->isGameOver());
    EXPECT_FALSE(g->isHintShown());
    EXPECT_FALSE(g->getHintHand()->isVisible());
    // The wait after the last tap counts towards the silence as well, so the battle has had over
    // one and a half seconds without a tap by the time the hint is checked.
    advance(1.1);
    EXPECT_TRUE(g->isHintShown());
    EXPECT_TRUE(g->getHintHand()->isVisible());
    EXPECT_EQ(g->getHintHand()->getOpacity(), 255);
    EXPECT_LT(g->getHintHand()->getPosition().distance(g->getHintHand()->getSavedPosition()), 0.5f);
    tapAttack(g);
    EXPECT_FALSE(g->isHintShown());
    EXPECT_FALSE(g->getHintHand()->isVisible());
}

// How the battle ends for a tapping rate, and what it shows and plays.
struct Rate {
    const char* name;
    int perSecond;  // 0: one tap, then none
    bool wins;
};

class GermBattleRate : public GermBattleTest, public ::testing::WithParamInterface<Rate> {};

TEST_P(GermBattleRate, DecidesTheBattle) {
    P001_STerilization_Game* g = battleFor({0});
    ASSERT_NE(g, nullptr);
    const unsigned loop = g->getLoopSoundId();
    EXPECT_NE(loop, KzUtils::kNoSound);
    if (GetParam().perSecond > 0) {
        tapAttackFor(g, 25, GetParam().perSecond);
    } else {
        tapAttack(g);
        for (int f = 0; f < 25 * 60 && !g->isGameOver(); ++f) frames(1);
    }
    ASSERT_TRUE(g->isGameOver());
    EXPECT_EQ(g->isWon(), GetParam().wins);
    const float ball = worldOf(g->getBall()).x;
    // Decided the moment the ball comes within reach: the last step to it was a
    // tap (10 to the left) when won, a frame's drift (a third of a point) when lost.
    if (GetParam().wins) {
        EXPECT_LE(std::fabs(ball - worldOf(g->getJson()->getSubSpriteByKey("bacterial")).x), 60.5f);
        EXPECT_GT(std::fabs(ball - worldOf(g->getJson()->getSubSpriteByKey("bacterial")).x), 49.5f);
        EXPECT_TRUE(g->getWinAnimation()->isVisible());
        EXPECT_EQ(g->getGerm()->getAnimationName(0), "aniAttack03");
        EXPECT_EQ(countHeard("finish"), 1);
        EXPECT_EQ(countHeard("sfx_p001_24"), 1);
    } else {
        EXPECT_LE(std::fabs(ball - worldOf(g->getJson()->getSubSpriteByKey("warrior")).x), 80.5f);
        EXPECT_GT(std::fabs(ball - worldOf(g->getJson()->getSubSpriteByKey("warrior")).x), 79.0f);
        EXPECT_FALSE(g->getWinAnimation()->isVisible());
        EXPECT_EQ(g->getGuard()->getAnimationName(0), "aniAttack03");
        EXPECT_EQ(countHeard("sfx_p001_23"), 1);
    }
    EXPECT_FALSE(g->getGlowBall()->isVisible());
    EXPECT_FALSE(g->getGermBeam()->isVisible());
    EXPECT_FALSE(g->getGuardBeam()->isVisible());
    EXPECT_EQ(g->getLoopSoundId(), KzUtils::kNoSound);
    EXPECT_EQ(countAudioOp("stopEffect") > 0, true);
    // Taps after the end change nothing.
    const float decided = g->getBall()->getPositionX();
    tapAttack(g);
    EXPECT_FLOAT_EQ(g->getBall()->getPositionX(), decided);
    advance(1.0);
    ASSERT_NE(g->getResultPicture(), nullptr);
    EXPECT_NEAR(g->getResultPicture()->getScale(), 1.5f, 0.01f);
    EXPECT_EQ(g->getResultPicture()->getOpacity(), 255);
    EXPECT_NE(battleGame(), nullptr) << "the result stays up for 2.5 s";
    advance(3.0);
    EXPECT_EQ(battleGame(), nullptr);
    EXPECT_EQ(germ(0)->getUserTag(), GetParam().wins ? 1 : 0);
}

// Together with the test of two taps a second, which only holds the ball, these rates close in on
// the balance from both sides: three wins and one loses.
INSTANTIATE_TEST_SUITE_P(Taps, GermBattleRate,
                         ::testing::Values(Rate{"fiveASecond", 5, true}, Rate{"threeASecond", 3, true},
                                           Rate{"oneASecond", 1, false}, Rate{"none", 0, false}),
                         [](const ::testing::TestParamInfo<Rate>& i) { return std::string(i.param.name); });

// Closed with its button while the win is on screen, the battle stays won.
TEST_F(GermBattleTest, ClosingAWonBattleKeepsTheWin) {
    P001_STerilization_Game* g = battleFor({0, 1});
    ASSERT_NE(g, nullptr);
    tapAttackFor(g, 12, 5);
    ASSERT_TRUE(g->isWon());
    advance(0.5);
    ASSERT_NE(battleGame(), nullptr) << "the result is still up";
    tap(worldOf(g->getJson()->getSubSpriteByKey("btnClose")));
    advance(4.0);
    EXPECT_EQ(battleGame(), nullptr);
    EXPECT_FALSE(sprayer()->isBattleOpen());
    for (int i : {0, 1}) {
        EXPECT_FALSE(germ(i)->isVisible()) << i;
        EXPECT_EQ(germ(i)->getUserTag(), 1) << i;
    }
    EXPECT_EQ(germ(2)->getUserTag(), 0);
    EXPECT_TRUE(germ(2)->isVisible());
}

TEST_F(GermBattleTest, ABattleThatCannotLoadLeavesTheGermsToBeSprayedAgain) {
    captureWarnings();
    shadowAssetsWithBrokenFiles();  // a battle scene cut short
    EXPECT_EQ(battleFor({0}), nullptr);
    EXPECT_TRUE(warned("P001_Sterilization_Game.json cannot be read; the battle is not opened"));
    EXPECT_TRUE(warned("the germ battle cannot open"));
    EXPECT_FALSE(room()->isGameWndOpen());
    EXPECT_FALSE(sprayer()->isBattleOpen());
    EXPECT_FALSE(P001_Sterilization::isSprayed(germ(0)));
    EXPECT_EQ(germ(0)->getUserTag(), 0);
    pickUpSprayer();
    sprayGerm(0);
    EXPECT_TRUE(P001_Sterilization::isSprayed(germ(0)));
}

TEST_F(GermBattleTest, GoldenTheFight) {
    P001_STerilization_Game* g = battleFor({0, 1});
    ASSERT_NE(g, nullptr);
    tapAttackFor(g, 2.0, 4);
    // The picture is meant to show the struggle, so this tells a battle that ended too soon apart
    // from a mere change in drawing.
    EXPECT_FALSE(g->isGameOver());
    EXPECT_TRUE(eng::test::matchesGolden(screenshot(), std::string(PETCARE_TEST_DATA) + "/care_battle.png"));
}

}  // namespace
}  // namespace caretest
