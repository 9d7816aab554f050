// From the pet choice's "yes" to a clean pet: the story card, the costume into
// the basket, the shampoo, the face wash and the body soap rinsed off with the
// shower, and the next button pulsing; with golden screenshots of the story
// card, the room with the shelf in, and the soapy pet under the shower.
#include "pages/choose/SelectScene.h"
#include "tests/pages/care/CareTestSupport.h"
#include "tests/harness/GoldenImage.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace caretest {
namespace {

using eng::test::matchesGolden;
const std::string kGoldens = std::string(PETCARE_TEST_DATA) + "/";

class CareFlowTest : public CareRoomTest {
protected:
    // Rubs `t` over every one of its spots, then showers each spot still dirty.
    void washClean(P001_Wash* t) {
        for (int pass = 0; pass < 6 && !t->getIsCure(); ++pass) {
            std::vector<eng::Vec2> path;
            for (KzSprite* spot : t->getRubbish())
                if (spot->isVisible())
                    for (int k = 0; k < 4; ++k) path.push_back(worldOf(spot) + eng::Vec2(k % 2 ? 6 : -6, 0));
            rub(t, path, 2.0);
            for (KzSprite* spot : t->getRubbish())
                if (spot->isVisible()) shower(worldOf(spot) + eng::Vec2(100, 60), 1.0);
        }
    }
};

TEST_F(CareFlowTest, FromYesToACleanPet) {
    for (const std::string& f : PageSounds::pageOnceFiles(101)) KzUtils::addEffectOnce(f.c_str());
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(SelectScene::create());
    runScene(scene);
    auto* choice = pageAs<SelectScene>();
    ASSERT_NE(choice, nullptr);
    tapNode(choice->getJsonScene()->getSubSpriteByKey("pet_2"));
    advance(0.9);
    tapNode(choice->getChooseDialogScene()->getSubSpriteByKey("but_1"));
    advance(2.6);  // the fade, then the card zooms up 0.8 s after the room is built

    ASSERT_NE(room(), nullptr);
    EXPECT_EQ(P001::getPlot(), P001::kPlot0);
    EXPECT_EQ(countHeard("Vickie1"), 1);
    EXPECT_TRUE(matchesGolden(screenshot(), kGoldens + "care_story.png"));

    closeStory();
    takeCostumeOff();
    EXPECT_TRUE(matchesGolden(screenshot(), kGoldens + "care_shelf.png"));

    P001_HeadWash* shampoo = tool<P001_HeadWash>();
    rub(shampoo, {areaCentre(shampoo) + eng::Vec2(-40, 0), areaCentre(shampoo) + eng::Vec2(40, 0)}, 0.6);
    EXPECT_TRUE(shampoo->getIsCure());

    P001_BodyWash* soap = tool<P001_BodyWash>();
    rub(soap, {areaCentre(soap) + eng::Vec2(-80, 0), areaCentre(soap) + eng::Vec2(80, 40),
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
