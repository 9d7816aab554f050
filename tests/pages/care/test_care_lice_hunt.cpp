// The magnifier and its lice hunt, through real touches: the glass over a louse
// opens the hunt, a tap counts only near the top of a louse's rise, a caught
// slot never opens again, ten catches win and clear every louse off the pet,
// and a hunt closed early leaves them all, the next one starting from zero.
#include <map>

#include "tests/pages/care/CareTestSupport.h"
#include "tests/harness/GoldenImage.h"
#include "tests/pages/care/CareToolDrivers.h"

namespace caretest {
namespace {

const std::string kGoldens = std::string(PETCARE_TEST_DATA) + "/";

// Opens the room and finds the magnifier for every test. The tests then enter the hunt through
// openHunt and use waitForLouse to catch a louse within a given range of heights, since a tap's
// effect depends on how far it has risen. The hunt keeps its own slots, 1 for open and -1 for
// caught, while the lice on the pet stay untouched until the hunt is won.
class LiceHuntTest : public CareToolsTest {
protected:
    void SetUp() override {
        CareToolsTest::SetUp();
        if (HasFatalFailure()) return;
        openRoomReady(3);
        glass = tool<P001_Magnifier>();
        ASSERT_NE(glass, nullptr);
        ASSERT_FALSE(glass->getRubbish().empty());
    }

    // Set in SetUp. Tests use it without a null check because GoogleTest skips the test body when
    // SetUp fails fatally.
    P001_Magnifier* glass = nullptr;
};

TEST_F(LiceHuntTest, TheGlassOverALouseOpensTheHuntWithTenSlots) {
    EXPECT_FALSE(glass->getMagnifierPointer()->isVisible());
    P001_Magnifier_Game* game = openHunt();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(room()->isGameWndOpen());
    EXPECT_GE(game->getLice().size(), 10u);
    EXPECT_EQ(game->getSlots(), std::vector<short>(10, 1));
    EXPECT_FALSE(glass->getMagnifierPointer()->isVisible());
    EXPECT_TRUE(glass->getShelfSprite()->isVisible()) << "the glass went back to the shelf";
    // Waits for a louse at full height, so that the screenshot shows one fully out of its hole.
    ASSERT_NE(waitForLouse(game, 99, 100), nullptr);
    EXPECT_TRUE(eng::test::matchesGolden(screenshot(), kGoldens + "care_lice_hunt.png"));
}

TEST_F(LiceHuntTest, ATapCountsOnlyWhenTheLouseIsMoreThan80Up) {
    P001_Magnifier_Game* game = openHunt();
    ASSERT_NE(game, nullptr);
    KzSprite* rising = waitForLouse(game, 60, 80);  // nearly up, but not more than 80
    ASSERT_NE(rising, nullptr);
    // For a louse in the hunt the user tag is the index of the slot it rises from; for a louse on
    // the pet it is the 0 or 1 that says whether it is cleared.
    const int slot = static_cast<int>(rising->getUserTag());
    tapNode(rising);
    EXPECT_EQ(countHeard("sfx_p001_03"), 0) << "80 or less above its hole: nothing";
    EXPECT_EQ(game->getSlots()[static_cast<size_t>(slot)], 1);
    // Follows the same louse on its way up, for at most 20 frames. Going past 85 leaves a margin
    // over the limit of 80, so the second tap is clearly on the other side of it.
    for (int f = 0; f < 20 && louseHeight(rising) <= 85; ++f) frames(1);
    ASSERT_GT(louseHeight(rising), 85);
    tapNode(rising);
    EXPECT_EQ(countHeard("sfx_p001_03"), 1) << "near the top: caught";
    EXPECT_EQ(game->getSlots()[static_cast<size_t>(slot)], -1);
    EXPECT_EQ(rising->getSpriteFileName(), P001_Magnifier_Game::kCaughtLouse);
    advance(0.5);
    EXPECT_EQ(countHeard("sfx_p001_04"), 1);
    EXPECT_EQ(rising->getSpriteFileName(), P001_Magnifier_Game::kLouse) << "back in its hole for another slot";
    EXPECT_EQ(rising->getPosition(), rising->getSavedPosition());
}

TEST_F(LiceHuntTest, CaughtSlotsNeverReopenAndTenCatchesClearEveryLouseOffThePet) {
    P001_Magnifier_Game* game = openHunt();
    ASSERT_NE(game, nullptr);
    std::vector<int> closedSlots;
    for (int catches = 0; catches < 10; ++catches) {
        ASSERT_TRUE(catchOne(game)) << "a louse came up for catch " << catches + 1;
        // Adds each newly caught slot once, so the check after the wait covers the slots of all
        // earlier catches and not just the latest.
        for (size_t s = 0; s < game->getSlots().size(); ++s)
            if (game->getSlots()[s] == -1 && std::find(closedSlots.begin(), closedSlots.end(), s) == closedSlots.end())
                closedSlots.push_back(static_cast<int>(s));
        ASSERT_EQ(liceCaught(game), catches + 1);
        advance(0.5);
        for (int s : closedSlots)
            EXPECT_EQ(game->getSlots()[static_cast<size_t>(s)], -1) << "slot " << s << " reopened";
        // The win may come with the tenth catch only, so the nine before it must leave the hunt
        // running.
        if (catches < 9) {
            EXPECT_FALSE(game->isWon());
        }
    }
    EXPECT_TRUE(game->isWon());
    EXPECT_EQ(countHeard("finish"), 1);
    EXPECT_EQ(countHeard("sfx_general_04"), 1);
    EXPECT_TRUE(room()->isGameWndOpen());
    // The loop already waited 0.5 s after the tenth catch, so this makes 2.1 s, just past the 2 s
    // after which the window closes.
    advance(1.6);
    EXPECT_FALSE(room()->isGameWndOpen()) << "closed 2 s after the tenth catch";
    EXPECT_TRUE(glass->getIsCure());
    for (KzSprite* louse : glass->getRubbish()) {
        EXPECT_FALSE(louse->isVisible());
        EXPECT_EQ(louse->getUserTag(), 1);
    }
    advance(1.2);
    EXPECT_EQ(countHeard("voice1_hehe_01"), 1) << "the room praises the pet";
}

TEST_F(LiceHuntTest, ClosingEarlyKeepsEveryLouseAndTheNextHuntStartsFromZero) {
    P001_Magnifier_Game* game = openHunt();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(catchOne(game));
    tapNode(game->getJson()->getSubSpriteByKey("btnClose"));
    advance(0.8);
    EXPECT_FALSE(room()->isGameWndOpen());
    EXPECT_FALSE(glass->getIsCure());
    KzSprite* louse = glass->getRubbish()[0];
    // One louse was caught in the hunt, yet none on the pet may be hidden or tagged: catches count
    // for the pet only once the hunt is won.
    for (KzSprite* l : glass->getRubbish()) {
        EXPECT_TRUE(l->isVisible());
        EXPECT_EQ(l->getUserTag(), 0);
    }
    const eng::Vec2 before = louse->getPosition();
    advance(0.5);
    EXPECT_NE(louse->getPosition(), before) << "the lice keep crawling";
    P001_Magnifier_Game* again = openHunt();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(liceCaught(again), 0) << "a new hunt from zero catches";
}

// Needs no room, as randTime is static. A range of 0 to 4 for the arguments 0 and 3 fits the sum
// of two draws from 0 to 2.
TEST(P001MagnifierGame, RandTimeIsTwoDrawsAndAtLeastTheMinimum) {
    KzUtils::randomize();
    // Both start outside the possible range, so the first draw replaces them. With even draws, 0
    // and 4 each turn up about once in nine tries, so 400 tries practically never miss either,
    // whatever the seed.
    int low = 100, high = -1;
    for (int i = 0; i < 400; ++i) {
        const int t = P001_Magnifier_Game::randTime(0, 3);
        low = std::min(low, t);
        high = std::max(high, t);
        EXPECT_GE(P001_Magnifier_Game::randTime(3, 2), 3);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 4);
}

}  // namespace
}  // namespace caretest
