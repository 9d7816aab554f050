// The whole care room as a child plays it, for every pet: from the pet choice's
// "yes", the story card closed and the costume in the basket, then each tool of
// the shelf in shelf order driven to its finish by real touches (the mini-games
// played to their win), each leaving its tick on the shelf; the shelf rolling on
// by itself after the first four (and not when another tool was done before
// them); the pet looping its happy animation and the next button pulsing only
// after the last; "next" leading to the spa. With a golden screenshot of the
// finished room.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tests/pages/care/CareToolDrivers.h"
#include "tests/harness/GoldenImage.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace caretest {
namespace {

const std::string kGoldens = std::string(PETCARE_TEST_DATA) + "/";
constexpr float kRestingScale = 1.02f;  // the next button at rest is drawn at 1

class WholeCareRoomTest : public CareToolsTest, public ::testing::WithParamInterface<int> {
protected:
    // Drives the tool of shelf index `index` to its finish.
    void finishShelfTool(size_t index) {
        switch (index) {
            case 0: return finishGloves();
            case 1: return finishLiceHunt();
            case 2: return finishTissue();
            case 3: return finishMazes();
            case 4: return finishHaircut();
            case 5: return finishNails();
            case 6: return finishShampoo();
            case 7: return washClean(tool<P001_FaceWash>());
            case 8: return washClean(tool<P001_BodyWash>());
            case 9: return finishSpray();
            default: FAIL() << "no hands for shelf tool " << index;
        }
    }
    // The largest scale the next button shows over `seconds`.
    float nextButtonPeak(double seconds) {
        float peak = 0;
        for (int f = 0; f < seconds * 60; ++f) {
            frames(1);
            peak = std::max(peak, room()->getNextButton()->getScale());
        }
        return peak;
    }
};

TEST_P(WholeCareRoomTest, EveryToolFinishedByTouchOpensTheWayToTheSpa) {
    const int tag = GetParam();
    comeFromPetChoice(tag);
    ASSERT_FALSE(HasFatalFailure());
    closeStory();
    takeCostumeOff();
    ASSERT_TRUE(room()->isClothesOff());

    const auto& tools = room()->getTools();
    for (size_t i = 0; i < tools.size(); ++i) {
        P001_Base* t = tools[i].get();
        SCOPED_TRACE(::testing::Message() << "pet " << tag << ", shelf tool " << i);
        ASSERT_FALSE(t->getIsCure()) << "every visit starts with the job undone";
        finishShelfTool(i);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(t->getIsCure()) << "the tool's job is done";
        advance(0.5);  // the tool is back on the shelf
        EXPECT_TRUE(ticked(t)) << "the shelf item shows the tick";
        EXPECT_FALSE(room()->isGameWndOpen());
        EXPECT_TRUE(t->getShelfSprite()->isVisible());
        EXPECT_TRUE(room()->getScrollWnd()->isEnabled()) << "the shelf takes touches again";
        if (i + 1 < P001::kToolCount) {
            EXPECT_LT(nextButtonPeak(0.7), kRestingScale) << "the next button waits for the last tool";
        }
        if (i == 3) {
            // The first four done: the shelf rolls on by itself to show the next ones.
            EXPECT_NEAR(room()->getScrollWnd()->getPositionY(), 800, 1);
            EXPECT_TRUE(inShelfWindow(tools[4]->getShelfSprite())) << "the scissors came into view";
        }
    }

    ASSERT_EQ(tools.size(), static_cast<size_t>(P001::kToolCount)) << "every shelf item has its tool";

    // The room is finished: the pet loops its happy animation (past the idle
    // giggle too) and the next button pulses.
    KzSkeletonAnimation* pet = room()->getSk()->getModel();
    EXPECT_EQ(pet->getPlayingAnimationName(0), "aniHappy2");
    EXPECT_TRUE(pet->isAnimationLoop(0)) << "the happy animation loops";
    EXPECT_GT(nextButtonPeak(1.0), 1.08f) << "the next button pulses";
    advance(6.0);
    EXPECT_EQ(pet->getPlayingAnimationName(0), "aniHappy2");
    EXPECT_TRUE(pet->isAnimationLoop(0)) << "still looping after the idle giggle";
    EXPECT_GT(nextButtonPeak(1.0), 1.08f);
    if (tag == 2) {
        EXPECT_TRUE(eng::test::matchesGolden(screenshot(), kGoldens + "care_finished.png"));
    }

    tapNode(room()->getNextButton());
    advance(1.5);  // the fade through white
    ASSERT_NE(currentPage(), nullptr);
    EXPECT_EQ(currentPage()->getPageNumber(), 104) << "next leads from the care room to the spa";
}

INSTANTIATE_TEST_SUITE_P(EveryPet, WholeCareRoomTest, ::testing::Values(1, 2, 3, 4, 5, 6));

// The shelf rolls on by itself only when exactly the first four are done: the
// shampoo finished first means it never does, not even after the first four.
TEST_F(CareToolsTest, AToolDoneBeforeTheFirstFourKeepsTheShelfFromRollingOn) {
    openRoomReady(2);
    finishShampoo();
    ASSERT_TRUE(tool<P001_HeadWash>()->getIsCure());
    advance(1.2);
    // Then the first four, each back on the shelf (its window gone) before the next.
    const std::function<void()> firstFour[] = {[this] { finishGloves(); }, [this] { finishLiceHunt(); },
                                               [this] { finishTissue(); }, [this] { finishMazes(); }};
    for (const auto& finish : firstFour) {
        finish();
        ASSERT_FALSE(HasFatalFailure());
        advance(1.2);
    }
    for (size_t i = 0; i < 4; ++i) ASSERT_TRUE(room()->getTools()[i]->getIsCure()) << "shelf tool " << i;
    const float before = room()->getScrollWnd()->getPositionY();
    advance(1.5);
    EXPECT_FLOAT_EQ(room()->getScrollWnd()->getPositionY(), before) << "the shelf stays where the child left it";
    EXPECT_GT(std::fabs(room()->getScrollWnd()->getPositionY() - 800), 50);
}

}  // namespace
}  // namespace caretest
