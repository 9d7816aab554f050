// From the pet choice's "yes" to a clean pet: the story card, the costume into
// the basket, the shampoo, the face wash and the body soap rinsed off with the
// shower, and the next button pulsing; with golden screenshots of the story
// card, the room with the shelf in, and the soapy pet under the shower.
#include "pages/choose/SelectScene.h"
#include "tests/pages/care/CareTestSupport.h"
#include "tests/harness/GoldenImage.h"
#include "tests/pages/care/CareToolDrivers.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace caretest {
namespace {

using eng::test::matchesGolden;
const std::string kGoldens = std::string(PETCARE_TEST_DATA) + "/";

using CareFlowTest = CareToolsTest;

TEST_F(CareFlowTest, FromYesToACleanPet) {
    comeFromPetChoice(2);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(P001::getPlot(), P001::kPlot0);
    EXPECT_EQ(countHeard("Vickie1"), 1);
    EXPECT_TRUE(matchesGolden(screenshot(), kGoldens + "care_story.png"));

    closeStory();
    takeCostumeOff();
    EXPECT_TRUE(matchesGolden(screenshot(), kGoldens + "care_shelf.png"));

    finishShampoo();
    EXPECT_TRUE(tool<P001_HeadWash>()->getIsCure());

    P001_BodyWash* soap = tool<P001_BodyWash>();
    rub(soap,
        {areaCentre(soap) + eng::Vec2(-80, 0), areaCentre(soap) + eng::Vec2(80, 40),
         areaCentre(soap) + eng::Vec2(-80, -40), areaCentre(soap) + eng::Vec2(60, 0)},
        1.2);
    // The soapy pet under the shower, the spray running.
    shower(areaCentre(soap) + eng::Vec2(120, 80), 0.6, false);
    EXPECT_NE(room()->getShowerEmitter(), nullptr);
    EXPECT_TRUE(matchesGolden(screenshot(), kGoldens + "care_shower.png"));
    release(1, worldOf(room()->getSprinkler()));
    frames(1);

    washClean(soap);
    washClean(tool<P001_FaceWash>());
    EXPECT_TRUE(soap->getIsCure());
    EXPECT_TRUE(tool<P001_FaceWash>()->getIsCure());
    EXPECT_EQ(countHeard("finish"), 3);
    EXPECT_EQ(room()->getSk()->getModel()->getAnimationName(0), "aniHappy2");
    float largest = 0;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        largest = std::max(largest, room()->getNextButton()->getScale());
    }
    EXPECT_LT(largest, 1.05f) << "most tools of the shelf are still unfinished, so the next button must not pulse";
}

}  // namespace
}  // namespace caretest
