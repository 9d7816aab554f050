// The tools that work right on the pet: the gloves carrying litter to the bin
// (an item let go elsewhere goes back, the bin's timing, the fall speed), the
// tissue fading gum spots (two at once, 5 per move, gone on the 47th), and the
// scissors (the snip picture for 0.2 s, one tuft per move, home 0.8 s after the
// last), each finished with real touches.
#include "tests/pages/care/CareToolDrivers.h"

namespace caretest {
namespace {

// Each test starts in a ready room and drives one tool with a simulated finger: it picks the tool
// up, moves it over the pet, steps the clock with advance or advanceMs, and reads back the tool's
// sprites, user tags and counted sounds. A user tag of 1 on an item, spot or tuft means it is
// dealt with, 0 that it still waits. Delays are bracketed, with one check shortly before the
// expected moment and one shortly after, so an added wait or move shifts every later check in that
// test.
class CareDirectToolTest : public CareToolsTest {
protected:
    void SetUp() override {
        CareToolsTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the room would be opened on a half-built fixture.
        if (HasFatalFailure()) return;
        openRoomReady(2);
    }
};

// ---- gloves ----------------------------------------------------------------------------------

TEST_F(CareDirectToolTest, AnItemLetGoAwayFromTheBinGoesBackAndTheBinLeavesHalfASecondLater) {
    P001_Gloves* gloves = tool<P001_Gloves>();
    ASSERT_NE(gloves, nullptr);
    ASSERT_GE(gloves->getRubbish().size(), 2u);
    KzSprite* item = gloves->getRubbish()[0];
    // Kept before the pick-up, because the item travels with the glove and its own position is
    // lost by the time it has to be back here.
    const eng::Vec2 lay = item->getPosition();
    pickUp(gloves);
    EXPECT_FALSE(gloves->getBin()->isVisible()) << "the bin waits off screen until something is carried";
    moveTo(gloveFingerFor(worldOf(item)));
    ASSERT_EQ(gloves->getCarried(), item);
    EXPECT_EQ(countHeard("sfx_p001_01"), 1);
    EXPECT_EQ(gloves->getInHandSprite()->getSpriteFileName(), "game/P001/glove02.png");
    moveTo(eng::Vec2(450, 700));
    // A carried item hangs 45 left of the finger and 35 above it: with the finger at (450, 700) it
    // sits at (405, 735), give or take 1.
    EXPECT_NEAR(worldOf(item).distance(eng::Vec2(450, 700) + eng::Vec2(-45, 35)), 0, 1) << "the item is in the glove";
    advance(0.35);
    EXPECT_NEAR(gloves->getBin()->getPosition().distance(gloves->getBinInPos()), 0, 0.5f) << "the bin is in";
    letGo(eng::Vec2(450, 700));
    EXPECT_EQ(gloves->getCarried(), nullptr);
    EXPECT_EQ(item->getPosition(), lay) << "back where it lay, at once";
    EXPECT_EQ(item->getUserTag(), 0);
    // Just short of the half second the bin waits after the let-go. The further 0.6 s takes the
    // total to 1.05 s, which covers the rest of the wait and the slide out.
    advance(0.45);
    EXPECT_NEAR(gloves->getBin()->getPosition().distance(gloves->getBinInPos()), 0, 0.5f) << "the bin still waits";
    advance(0.6);
    EXPECT_EQ(gloves->getBin()->getPosition(), gloves->getBin()->getSavedPosition()) << "and has slid out";
    EXPECT_FALSE(gloves->getIsCure());
}

TEST_F(CareDirectToolTest, AnItemDroppedIntoTheBinFallsItsHeightAboveTheBinAt150PerSecond) {
    P001_Gloves* gloves = tool<P001_Gloves>();
    KzSprite* item = gloves->getRubbish()[0];
    pickUp(gloves);
    moveTo(gloveFingerFor(worldOf(item)));
    ASSERT_EQ(gloves->getCarried(), item);
    advance(0.35);
    const eng::Rect drop = gloves->dropRect();
    // The item's centre is aimed at the middle of the drop area, not the finger, hence the
    // conversion through gloveFingerFor. Moving there is enough to drop the item; the finger stays
    // down until the end of the test.
    moveTo(gloveFingerFor(eng::Vec2(drop.midX(), drop.midY())));
    ASSERT_EQ(item->getUserTag(), 1) << "dropped over the bin";
    EXPECT_EQ(countHeard("sfx_p001_02"), 1);
    const float top = item->getPositionY();
    // The item stops 20 above the bin's position. With the item at 400 and the bin at 130, the
    // fall is 250 and takes 250 / 150 = 1.67 s.
    const float fall = top - gloves->getBin()->getPositionY() - 20;
    // A shorter fall would prove little: half of 30 is 15, still well clear of the tolerance of 4
    // used half way down.
    ASSERT_GT(fall, 30);
    // Multiplying by 500 instead of 1000 gives half the fall time in milliseconds: a fall of 250
    // waits 833 ms here. The second wait adds 40 ms so that rounding to whole frames cannot leave
    // the item just short of the end.
    advanceMs(static_cast<int64_t>(fall / 150 * 500));
    EXPECT_NEAR(item->getPositionY(), top - fall / 2, 4) << "half way down at half the time";
    EXPECT_TRUE(item->isVisible());
    advanceMs(static_cast<int64_t>(fall / 150 * 500) + 40);
    EXPECT_NEAR(item->getPositionY(), top - fall, 0.5f);
    EXPECT_FALSE(item->isVisible()) << "gone into the bin";
    EXPECT_EQ(gloves->getCarried(), nullptr);
    letGo(eng::Vec2(600, 300));
}

TEST_F(CareDirectToolTest, TheLastItemInTheBinFinishesTheGlovesAndTheBinBouncesAway) {
    P001_Gloves* gloves = tool<P001_Gloves>();
    pickUp(gloves);
    dropEveryItemInTheBin();
    // Assertions that fail inside the helper do not end this test, so it has to stop here itself.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(gloves->getIsCure());
    EXPECT_EQ(countHeard("finish"), 1);
    EXPECT_TRUE(gloves->isBinFinishing());
    advance(1.0);
    EXPECT_GT(gloves->getBin()->getScale(), 1.15f) << "the bin bounces";
    // Together with the second above, 3.2 s after the last drop. The finger is still down, so the
    // glove goes back to the shelf without a let-go.
    advance(2.2);
    EXPECT_FALSE(gloves->isBinFinishing());
    EXPECT_EQ(gloves->getBin()->getPosition(), gloves->getBin()->getSavedPosition());
    EXPECT_FALSE(gloves->getInHandSprite()->isVisible());
    EXPECT_TRUE(gloves->getShelfSprite()->isVisible());
    EXPECT_TRUE(ticked(gloves));
    letGo(eng::Vec2(600, 300));
}

// ---- tissue ----------------------------------------------------------------------------------

TEST_F(CareDirectToolTest, TwoGumSpotsUnderTheTissueFadeTogetherFiveAMoveAndVanishOnThe47th) {
    P001_Tissue* tissue = tool<P001_Tissue>();
    ASSERT_NE(tissue, nullptr);
    ASSERT_GE(tissue->getRubbish().size(), 2u);
    KzSprite* a = tissue->getRubbish()[0];
    KzSprite* b = tissue->getRubbish()[1];
    // the tissue between the two spots, overlapping both and no other
    const eng::Vec2 between = (worldOf(a) + worldOf(b)) * 0.5f;
    // The finger is held 20 left of and 10 above the point the tissue should cover: for a midpoint
    // of (300, 500) it goes to (280, 510).
    const eng::Vec2 finger = between - eng::Vec2(20, -10);
    pickUp(tissue);
    struct Step {
        int moves;
        int a, b;  // opacity after that many moves; 0 = gone
    };
    // Both spots lose 5 a move from 255, so 46 moves leave 255 - 230 = 25. Move 47 removes the
    // first spot outright and leaves the second at 25; move 48 removes the second.
    const Step steps[] = {{1, 250, 250}, {10, 205, 205}, {46, 25, 25}, {47, 0, 25}, {48, 0, 0}};
    int done = 0;
    for (const Step& s : steps) {
        // The count runs on from step to step, so each row gives a total, not an extra number of
        // moves. Swinging 2 to either side makes every call a real move while the tissue stays
        // over both spots.
        for (; done < s.moves; ++done) moveTo(finger + eng::Vec2(done % 2 ? 2 : -2, 0));
        SCOPED_TRACE(::testing::Message() << s.moves << " moves");
        // Opacity is compared only while the spot should still be there; for a vanished one the
        // visibility check alone decides.
        if (s.a) {
            EXPECT_EQ(a->getOpacity(), s.a);
        }
        EXPECT_EQ(a->isVisible(), s.a != 0);
        if (s.b) {
            EXPECT_EQ(b->getOpacity(), s.b);
        }
        EXPECT_EQ(b->isVisible(), s.b != 0);
    }
    EXPECT_EQ(a->getUserTag(), 1);
    EXPECT_EQ(b->getUserTag(), 1);
    for (size_t i = 2; i < tissue->getRubbish().size(); ++i)
        EXPECT_EQ(tissue->getRubbish()[i]->getOpacity(), 255) << "a spot away from the tissue is untouched";
    // 48 moves in 0.8 s: the rubbing sound at most every half second
    EXPECT_EQ(countHeard("sfx_p001_06"), 2);
    // Two spots wiped do not finish the tool while others are left on the pet.
    EXPECT_FALSE(tissue->getIsCure());
    letGo(finger);
}

TEST_F(CareDirectToolTest, WipingEverySpotFinishesTheTissueAndStopsTheBoxWobbling) {
    P001_Tissue* tissue = tool<P001_Tissue>();
    pickUp(tissue);
    advance(0.3);
    EXPECT_NE(tissue->getShelfSprite()->getRotation(), 0) << "the box wobbles while the tissue is out";
    wipeEverySpot();
    EXPECT_TRUE(tissue->getIsCure());
    EXPECT_EQ(countHeard("finish"), 1);
    advance(0.2);
    EXPECT_EQ(tissue->getShelfSprite()->getRotation(), 0);
    EXPECT_TRUE(tissue->getShelfSprite()->isEnabled());
    EXPECT_TRUE(ticked(tissue));
}

// ---- scissors --------------------------------------------------------------------------------

TEST_F(CareDirectToolTest, EachSnipShutsTheBladesForAFifthOfASecondAndTheLastSendsThemHomeLater) {
    P001_Haircut* scissors = tool<P001_Haircut>();
    ASSERT_NE(scissors, nullptr);
    const std::vector<KzSprite*>& tufts = scissors->getRubbish();
    ASSERT_GE(tufts.size(), 2u);
    KzSprite* inHand = scissors->getInHandSprite();
    pickUp(scissors);
    EXPECT_EQ(inHand->getRotation(), -150);
    moveTo(eng::Vec2(450, 300));  // over the tub, away from every tuft
    for (KzSprite* t : tufts) EXPECT_EQ(t->getUserTag(), 0) << "a move over no tuft snips nothing";
    EXPECT_EQ(countHeard("sfx_p001_09"), 0);

    moveTo(snipFingerFor(tufts[0]));
    EXPECT_EQ(tufts[0]->getUserTag(), 1);
    EXPECT_EQ(countHeard("sfx_p001_09"), 1);
    EXPECT_EQ(inHand->getSpriteFileName(), P001_Haircut::kSnipPicture);
    // The snip picture must last through 0.15 s and be gone by 0.25 s, which brackets the 0.2 s it
    // is shown.
    advance(0.15);
    EXPECT_EQ(inHand->getSpriteFileName(), P001_Haircut::kSnipPicture);
    advance(0.1);
    EXPECT_EQ(inHand->getSpriteFileName(), P001_Haircut::kOpenPicture);
    advance(1.5);
    EXPECT_FALSE(tufts[0]->isVisible()) << "the tuft fell and faded";

    // Starts at 1 because the first tuft is already cut. One move per tuft is enough, and the last
    // one finishes the tool.
    for (size_t i = 1; i < tufts.size(); ++i) moveTo(snipFingerFor(tufts[i]));
    ASSERT_TRUE(scissors->getIsCure());
    EXPECT_EQ(countHeard("finish"), 1);
    // Read straight after the last snip, to show the scissors hold still until they go home. They
    // are there at 0.7 s and gone at 0.95 s, with no let-go in between.
    const eng::Vec2 cutAt = worldOf(inHand);
    advance(0.7);
    EXPECT_TRUE(inHand->isVisible());
    EXPECT_EQ(worldOf(inHand), cutAt) << "the scissors wait where they cut";
    advance(0.25);
    EXPECT_FALSE(inHand->isVisible()) << "home 0.8 s after the last snip";
    EXPECT_TRUE(scissors->getShelfSprite()->isVisible());
    EXPECT_TRUE(ticked(scissors));
}

}  // namespace
}  // namespace caretest
