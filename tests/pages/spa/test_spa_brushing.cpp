// The brushing window through real touches: the toothbrush at the mouth opens
// it; each pass of the brush head fades a spot (spots 1 to 5 go on the 27th
// pass, spot 6 on the 53rd); a finished brushing is stored, shows the clean
// mouth next time and brings the tooth cup; closing early brings nothing.
#include "tests/pages/spa/SpaTestSupport.h"

#include "chrome/QmModalDialog.h"
#include "pages/spa/SpaGeometry.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace spatest {
namespace {

using SpaBrushing = SpaTest;

// The window must exist before its state is read, so the null check is an ASSERT that stops the
// test there. Spot numbers start at 1, which is why the loop runs up to and including kSpots.
TEST_F(SpaBrushing, TheBrushAtTheMouthOpensTheWindow) {
    P002_page1* window = openBrushing();
    ASSERT_NE(window->getDialog(), nullptr);
    EXPECT_TRUE(window->getDialog()->isShowing());
    EXPECT_EQ(countEffect("sound/sfx_general_03.mp3"), 1);
    for (int i = 1; i <= P002_page1::kSpots; ++i) EXPECT_EQ(window->getSpotLevel(i), 255) << "spot " << i;
    saveScreenshot("/tmp/spa_brushing.png");
}

// One row of the fading table. The two levels are taken on consecutive passes, so a row pins both
// the size of a step and the pass on which the spot jumps to 0.
struct SpotCase {
    const char* name;
    int spot;
    int passes;     // passes over the spot
    int levelThen;  // its level after them
    int levelNext;  // and after one pass more
};

class SpaSpots : public SpaBrushing, public ::testing::WithParamInterface<SpotCase> {};

// The second scrub continues from the level the first one left, so passes add up across calls.
// Level and sprite opacity are compared separately, because the window's number could be right
// while the picture lags behind it.
TEST_P(SpaSpots, ASpotFadesPassByPassAndGoesOnceAt50OrLess) {
    const SpotCase& c = GetParam();
    P002_page1* window = openBrushing();
    scrub(c.spot, c.passes);
    EXPECT_EQ(window->getSpotLevel(c.spot), c.levelThen);
    EXPECT_EQ(spot(c.spot)->getOpacity(), c.levelThen);
    scrub(c.spot, 1);
    EXPECT_EQ(window->getSpotLevel(c.spot), c.levelNext);
    EXPECT_EQ(spot(c.spot)->getOpacity(), c.levelNext);
    // Brushing one spot must leave the others at full strength, so a brush path that strays over a
    // neighbour fails here.
    for (int other = 1; other <= P002_page1::kSpots; ++other)
        if (other != c.spot) {
            EXPECT_EQ(window->getSpotLevel(other), 255) << "spot " << other << " was not brushed";
        }
}

// Spots 1 and 5 lose 8 a pass: 255 - 26 * 8 = 47. Spot 6 loses 4: 255 - 51 * 4 = 51, then 47. A
// pass that finds 50 or less clears the spot instead of subtracting, so 51 still steps to 47 and
// only the next pass gives 0.
INSTANTIATE_TEST_SUITE_P(Spots, SpaSpots,
                         ::testing::Values(SpotCase{"spot1_gone_on_pass_27", 1, 26, 47, 0},
                                           SpotCase{"spot5_gone_on_pass_27", 5, 26, 47, 0},
                                           SpotCase{"spot6_halves_the_step", 6, 51, 51, 47},
                                           SpotCase{"spot6_gone_on_pass_53", 6, 52, 47, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpaBrushing, ClosingEarlyBringsNoCupAndTheBrushWorksAgain) {
    P002_page1* window = openBrushing();
    scrub(1, 5);
    KzSprite* cup = fixed("cup");
    // Taken before the window closes, so that any slide of the cup afterwards shows as a
    // difference.
    const eng::Vec2 cupBefore = cup->getPosition();
    tap(centreOf(window->getDialogLayer()->getSubSpriteByKey("close")));
    advance(2);
    EXPECT_FALSE(window->isAllFinish());
    EXPECT_FALSE(window->getDialog()->isShowing());
    EXPECT_EQ(cup->getPosition(), cupBefore) << "no rinsing without a finished brushing";
    EXPECT_EQ(page()->getJsonScene()->getChildByTag(P002::kCupOverlayTag), nullptr);
    // The fallback is false, so a key that was never written also counts as not finished.
    EXPECT_FALSE(eng::Settings::instance().getBool(P002_page1::kFinishedKey, false));
    KzSprite* toothbrush = page()->getTool(P002::kToothbrush);
    const eng::Vec2 mouth = centreOf(npc("zuiba"));
    takeOut(toothbrush, {mouth, mouth + eng::Vec2(3, 0)});
    // Effect counts run over the whole test: the first opening gave 1, so a second opening makes
    // 2.
    EXPECT_EQ(countEffect("sound/sfx_general_03.mp3"), 2) << "the brush opens the window again";
    release(0, mouth);
}

TEST_F(SpaBrushing, AFinishedBrushingIsStoredBringsTheCupAndCleansTheMouthNextTime) {
    P002_page1* window = openBrushing(2);
    // These are the exact pass counts that bring each spot to 0; one pass fewer leaves a spot at
    // 47 and the brushing unfinished.
    for (int i = 1; i <= 5; ++i) scrub(i, 27);
    scrub(6, 53);
    EXPECT_TRUE(window->isAllFinish());
    EXPECT_TRUE(eng::Settings::instance().getBool(P002_page1::kFinishedKey, false));
    EXPECT_EQ(countEffect("sound/finish.mp3"), 1);
    advance(1.1);
    EXPECT_FALSE(window->getDialog()->isShowing()) << "the window closes itself a second later";
    // A separate wait for the cup, which is expected at its rinsing place only after the window
    // has gone.
    advance(1.2);
    KzSprite* cup = fixed("cup");
    EXPECT_NEAR(cup->getPositionX(), 768 - 1.1f * cup->getContentSize().width, 0.5f) << "the cup came for rinsing";
    EXPECT_NE(page()->getJsonScene()->getChildByTag(P002::kCupOverlayTag), nullptr);
    // A new window starts with full plaque over the clean mouth.
    window->creatShuaYaDialog(page(), 2);
    // Plaque levels restart at 255 even though the finished flag is set; the flag shows only in
    // the mouth picture underneath.
    EXPECT_EQ(window->getSpotLevel(1), 255);
    EXPECT_EQ(window->getMouthLayer()->getSubSpriteByKey("zuiba")->getSpriteFileName(),
              "game/P002/toothbrush/002s.png");
}

TEST_F(SpaBrushing, AfterBrushingTheCupRinsesTheMouthDrinkGargleSpit) {
    openBrushing(4);
    for (int i = 1; i <= 5; ++i) scrub(i, 27);
    scrub(6, 53);
    advance(2.5);  // the window closes, the cup slides in
    KzSprite* cup = fixed("cup");
    const eng::Vec2 mouth = centreOf(npc("zuiba"));
    // The finger holds the cup by its centre, but it is this node that has to reach the mouth.
    // Shifting the finger by mouth - rim puts it there, provided the cup moves along with the
    // finger.
    const eng::Vec2 rim = centreOf(fixed("shuibei"));
    drag({centreOf(cup), centreOf(cup) + (mouth - rim)}, 0.4);
    EXPECT_TRUE(page()->state().drinking);
    EXPECT_EQ(page()->getPetSkeleton()->getAnimationName(0), "aniDrink");
    EXPECT_EQ(countEffect("sound/p002_drinking.mp3"), 1);
    // The touch cover stays through the whole rinse: a shelf tool does not start.
    const auto coverHolds = [this](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_NE(page()->getJsonScene()->getChildByTag(P002::kCupOverlayTag), nullptr);
        KzSprite* dryer = page()->getTool(P002::kDryer);
        takeOut(dryer, {centreOf(dryer) + eng::Vec2(0, 120)});
        EXPECT_FALSE(page()->getToolShelf()->isScrollPaused());
        EXPECT_EQ(countEffect("sound/sfx_p002_01.mp3"), 0) << "the dryer did not start";
        release(0, centreOf(dryer));
        frames(1);
    };
    coverHolds("drinking");  // 7 frames
    // The check above has already used 7 frames of this phase, so they come off the wait and the
    // total stays 3.2 s. The gargling wait does the same; if the helper's length changes, both
    // must change.
    advance(3.2 - 7 / 60.0);
    EXPECT_EQ(page()->getPetSkeleton()->getAnimationName(0), "aniGargle");
    coverHolds("gargling");
    advance(1.0 - 7 / 60.0);
    EXPECT_EQ(page()->getPetSkeleton()->getAnimationName(0), "aniSpit");
    EXPECT_EQ(countEffect("sound/p002_guttation.mp3"), 1);
    coverHolds("spitting");
    advance(2.5);
    EXPECT_TRUE(page()->state().rinsed);
    EXPECT_EQ(page()->getJsonScene()->getChildByTag(P002::kCupOverlayTag), nullptr)
        << "the page is free to touch again";
    EXPECT_EQ(cup->getSpriteFileName(), "game/P002/toothcup01.png");
}

}  // namespace
}  // namespace spatest
