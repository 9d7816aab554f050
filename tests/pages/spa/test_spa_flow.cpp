// The spa end to end and on screen: reached from the care room through the page
// switcher (which forgets the last visit's foam first), every tool used once,
// the teeth brushed and rinsed, a fruit mask made, spread and washed off, then
// "next" to the dress-up page; and golden screenshots of the spa, the brushing
// window, the fruit-mask window and the masked pet.
#include "tests/pages/spa/SpaTestSupport.h"

#include "services/PageFlow.h"
#include "services/PageNumbers.h"
#include "chrome/QmModalDialog.h"
#include "engine/scene/SpriteBatchNode.h"
#include "tests/harness/GoldenImage.h"

namespace spatest {
namespace {

std::string golden(const char* name) { return std::string(PETCARE_TEST_DATA) + "/" + name; }

class SpaFlow : public SpaTest {
protected:
    void useOnFace(int id, int framesOver) {
        KzSprite* tool = page()->getTool(id);
        const eng::Rect face = spageo::worldBox(npc("faceRect"));
        takeOut(tool, {});
        for (int f = 0; f < framesOver; ++f) {
            move(0, eng::Vec2(face.minX() + (f % 30) * face.size.width / 30, face.midY() + (f / 30 % 3 - 1) * 60));
            frames(1);
        }
        release(0, centreOf(npc("faceRect")));
        advance(0.5);
    }
};

TEST_F(SpaFlow, FromTheCareRoomThroughEveryToolToTheDressUpPage) {
    PBase::setProtagonistPetTag(5);
    // A foam layer left from an earlier visit must be forgotten before the spa is built.
    eng::RefPtr<eng::Node> oldPage(eng::Node::create());
    P002_page2::sharedP002_page2()->addMianMoFoam(oldPage.get(), eng::Vec2(10, 10), 1);
    ASSERT_NE(P002_page2::sharedP002_page2()->getFoamLayer(), nullptr);
    runScene(PageCatalog::makeScene(kPageCareRoom));
    frames(2);
    ASSERT_TRUE(PageFlow::goNext(kPageCareRoom));
    EXPECT_EQ(P002_page2::sharedP002_page2()->getFoamLayer(), nullptr) << "the route step forgot the old foam";
    advance(2.5);
    P002* spa = page();
    ASSERT_NE(spa, nullptr) << "the page switcher built page 104";
    EXPECT_EQ(spa->getPetNo(), 5);

    // Shelf page 1: dryer, towel (on and off), toothbrush with the rinse.
    takeOut(spa->getTool(P002::kDryer), {});
    for (int n = 1; n <= 6; ++n)
        for (int f = 0; f < 60; ++f) {
            move(0, centreOf(npc("drop_" + std::to_string(n))));
            frames(1);
        }
    release(0, centreOf(npc("faceRect")));
    advance(0.5);
    EXPECT_TRUE(spa->state().dryerDone);
    takeOut(spa->getTool(P002::kTowel), {centreOf(npc("headRect")), centreOf(npc("headRect")) + eng::Vec2(3, 0)});
    release(0, centreOf(npc("headRect")));
    advance(0.5);
    EXPECT_TRUE(spa->state().towelOn);
    tap(centreOf(npc("headRect")));
    advance(0.5);
    EXPECT_FALSE(spa->state().towelOn);
    const eng::Vec2 mouth = centreOf(npc("zuiba"));
    takeOut(spa->getTool(P002::kToothbrush), {mouth, mouth + eng::Vec2(3, 0)});
    release(0, mouth);
    advance(0.8);
    for (int i = 1; i <= 5; ++i) scrub(i, 27);
    scrub(6, 53);
    advance(2.5);
    KzSprite* cup = fixed("cup");
    drag({centreOf(cup), centreOf(cup) + (mouth - centreOf(fixed("shuibei")))}, 0.4);
    advance(7);
    EXPECT_TRUE(spa->state().rinsed);

    // Shelf page 2: cream, the mask with cucumbers and the sprayer, the rose jar, powder.
    showShelfPage(1);
    press(0, centreOf(spa->getTool(P002::kCream)));
    advance(0.25);
    const eng::Rect face = spageo::worldBox(npc("faceRect"));
    for (int f = 0; f < 40; ++f) {
        move(0, eng::Vec2(face.minX() + f * face.size.width / 40, face.midY()));
        frames(1);
    }
    release(0, centreOf(npc("faceRect")));
    advance(0.6);
    EXPECT_NE(spa->getCreamSprite(), nullptr);
    KzSprite* bowlTool = spa->getTool(P002::kMaskBowl);
    press(0, centreOf(bowlTool));
    advance(0.3);
    release(0, centreOf(bowlTool));
    advance(0.5);
    dropFruit(2, centreOf(bowl()));
    stir(8.2);
    advance(1.7);
    ASSERT_TRUE(spa->state().maskReady);
    spreadFoam(120);
    advance(1);
    for (int i = 1; i <= 2; ++i) {
        drag({centreOf(fixed("huanggua_" + std::to_string(i))), centreOf(npc("eyeRect_" + std::to_string(i)))}, 0.3);
        advance(0.3);
    }
    EXPECT_EQ(spa->state().slicesOnEyes, 2);
    useOnFace(P002::kParticleTool, 10);
    KzSprite* compact = spa->getTool(P002::kCompact);
    takeOutAt(centreOf(compact) - eng::Vec2(0, 45), {});
    for (int i = 0; i < 30; ++i) {
        advanceMs(84);
        move(0, centreOf(npc("queban")) + eng::Vec2(float(i % 2) * 20, 0));
    }
    release(0, centreOf(npc("queban")));
    advance(0.6);
    EXPECT_TRUE(spa->state().frecklesGone);
    // The sprayer washes the mask off and takes the slices away.
    KzSprite* sprayer = fixed("sprayer");
    const eng::Vec2 grip = centreOf(sprayer), toWater = centreOf(fixed("shuizhu")) - grip;
    press(0, grip);
    frames(1);
    for (int row = 0; row < 5; ++row)
        for (int f = 0; f < 45; ++f) {
            const float x = face.minX() + (row % 2 ? 1 - f / 44.0f : f / 44.0f) * face.size.width;
            move(0, eng::Vec2(x, face.maxY() - 10 - row * (face.size.height - 20) / 4) - toWater);
            frames(1);
        }
    advance(0.6);
    release(0, grip);
    advance(1);
    EXPECT_LT(P002_page2::sharedP002_page2()->getMianMoNum(), 10) << "the mask is washed off";
    EXPECT_EQ(spa->state().slicesOnEyes, 0);

    // Shelf page 3: one perfume; then "next".
    showShelfPage(2);
    useOnFace(P002::kPerfume1 + 2, 40);
    advance(2);
    tap(centreOf(spa->getNextButton()));
    advance(2.5);
    ASSERT_NE(currentPage(), nullptr);
    EXPECT_EQ(currentPage()->getPageNumber(), kPageDressUp) << "next leads to the dress-up page";
}

// Golden pictures: what the child sees at four moments.
TEST_F(SpaFlow, GoldenScreens) {
    openSpa(1);
    advance(0.5);
    EXPECT_TRUE(eng::test::matchesGolden(screenshot(), golden("spa.png")));
    const eng::Vec2 mouth = centreOf(npc("zuiba"));
    takeOut(page()->getTool(P002::kToothbrush), {mouth, mouth + eng::Vec2(3, 0)});
    release(0, mouth);
    advance(1.0);
    EXPECT_TRUE(eng::test::matchesGolden(screenshot(), golden("spa_brushing.png")));
    tap(centreOf(P002_page1::sharedP002_page1()->getDialogLayer()->getSubSpriteByKey("close")));
    advance(1.0);
    showShelfPage(1);
    KzSprite* bowlTool = page()->getTool(P002::kMaskBowl);
    press(0, centreOf(bowlTool));
    advance(0.3);
    release(0, centreOf(bowlTool));
    advance(0.5);
    dropFruit(1, centreOf(bowl()));
    stir(0.6);  // the bar's marker and its sparkle come from 9 on
    EXPECT_TRUE(eng::test::matchesGolden(screenshot(), golden("spa_fruit_mask.png")));
    stir(7.9);
    advance(1.7);
    spreadFoam(240);
    advance(0.6);
    EXPECT_TRUE(eng::test::matchesGolden(screenshot(), golden("spa_masked_pet.png")));
}

}  // namespace
}  // namespace spatest
