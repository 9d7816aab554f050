// The fruit mask through real touches: the kitchen window, fruits that miss the
// bowl or replace the paste, the bar that holds when the stirrer is let go,
// "back" before 100, the finished mask spread by hand as foam (one piece per
// 30 ms at most, 290 on the face), the cucumber plate after 10 pieces, once.
#include "tests/pages/spa/SpaTestSupport.h"

#include "chrome/QmModalDialog.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/SpriteBatchNode.h"
#include "pages/spa/SpaGeometry.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace spatest {
namespace {

using SpaMask = SpaTest;

TEST_F(SpaMask, AFruitDroppedBesideTheBowlGoesBack) {
    openKitchen();
    // The expected place comes from the fruit itself, so the test holds wherever the layout puts
    // it.
    const eng::Vec2 home = fruit(2)->getSavedPosition();
    dropFruit(2, eng::Vec2(620, 300));
    EXPECT_EQ(fruit(2)->getPosition(), home);
    EXPECT_EQ(kitchen()->getFruitSkeleton(), nullptr) << "no paste without a fruit in the bowl";
    saveScreenshot("/tmp/spa_kitchen.png");
}

// The second fruit goes in without any stirring, so both the paste file and the stored tag have to
// follow the latest drop, from 1 to 3.
TEST_F(SpaMask, AnotherFruitReplacesThePasteAndIsTheStoredChoice) {
    openKitchen();
    dropFruit(1, centreOf(bowl()));
    ASSERT_NE(kitchen()->getFruitSkeleton(), nullptr);
    EXPECT_EQ(kitchen()->getFruitSkeleton()->getSkeletonDataFile(), "game/skeleton/facialMask/facialMask1.json");
    EXPECT_EQ(PBase::getShuiGuoTag(), 1);
    dropFruit(3, centreOf(bowl()));
    EXPECT_EQ(kitchen()->getFruitSkeleton()->getSkeletonDataFile(), "game/skeleton/facialMask/facialMask3.json");
    EXPECT_EQ(PBase::getShuiGuoTag(), 3);
    int skeletons = 0;
    // Each child that casts to a skeleton adds 1. Two would mean that the first paste is still
    // attached under the new one.
    for (eng::Node* c : kitchen()->getStirHandle()->getChildren())
        skeletons += dynamic_cast<KzSkeletonAnimation*>(c) != nullptr;
    EXPECT_EQ(skeletons, 1) << "the new paste (with its stirrer) is all the bowl holds: the old paste went";
}

// Two seconds of holding at 0.08 s a step give 2.0 / 0.08 = 25 steps; the range of 23 to 27 allows
// for frame timing at either end.
TEST_F(SpaMask, TheBarHoldsWhenTheStirrerIsLetGoAndBackMakesNothing) {
    openKitchen();
    dropFruit(4, centreOf(bowl()));
    stir(2.0);
    const int held = kitchen()->getProgress();
    EXPECT_GE(held, 23);
    EXPECT_LE(held, 27) << "one step per 0.08 s of holding";
    // A bar that kept running would gain about 18 steps in this time, far too many to be mistaken
    // for timing noise.
    advance(1.5);
    EXPECT_EQ(kitchen()->getProgress(), held) << "the bar holds, and does not drop";
    EXPECT_FLOAT_EQ(kitchen()->getProgressBar()->getPercentage(), float(held));
    saveScreenshot("/tmp/spa_stirring.png");
    tap(centreOf(kitchen()->getDialogLayer()->getSubSpriteByKey("back")));
    advance(1);
    EXPECT_FALSE(page()->state().maskReady);
    EXPECT_FALSE(page()->state().maskDialogOpen);
    // The bowl on the shelf still has its plain picture, since only a finished mask gives it a
    // fruit's picture.
    EXPECT_EQ(page()->getTool(P002::kMaskBowl)->getSpriteFileName(), "game/P002/tool_s78.png");
}

// A full bar is 100 steps of 0.08 s, hence the 8 s. The fruit's number returns in the bowl's
// picture name, so fruit 2 gives tool_78_02.png.
TEST_F(SpaMask, EightSecondsOfStirringMakeTheMaskOfThatFruit) {
    makeMask(2);
    EXPECT_EQ(kitchen()->getProgress(), 100);
    EXPECT_EQ(page()->getTool(P002::kMaskBowl)->getSpriteFileName(), "game/P002/tool_78_02.png");
    EXPECT_NE(page()->getJsonScene()->getChildByTag(P002::kMaskOverlayTag), nullptr)
        << "the next touch goes to the bowl";
}

// One frame of 16.7 ms is under the 30 ms limit and two frames, 33.3 ms, are over it, so 60 frames
// leave about 30 pieces.
TEST_F(SpaMask, FoamComesAtMostEvery30MsAndStopsAt290) {
    makeMask(1);
    spreadFoam(60, false);
    const int n = kitchen()->getMianMoNum();
    EXPECT_GE(n, 25) << "a move a frame (16.7 ms) leaves a piece every second frame";
    EXPECT_LE(n, 31);
    // 900 frames would leave some 450 pieces without a limit, so the count is certain to run into
    // kMaxFoam.
    spreadFoam(900, false);
    EXPECT_EQ(kitchen()->getMianMoNum(), P002_page2::kMaxFoam);
    spreadFoam(30);
    EXPECT_EQ(kitchen()->getMianMoNum(), P002_page2::kMaxFoam) << "the 291st piece is refused";
    // The counter and the layer's children must agree, otherwise pieces would be refused too early
    // or pile up uncounted.
    EXPECT_EQ(int(kitchen()->getFoamLayer()->getChildren().size()), P002_page2::kMaxFoam);
    saveScreenshot("/tmp/spa_foam.png");
}

// At a piece every second frame, 12 frames leave about 6 pieces and 20 more bring about 16, on
// either side of the threshold. The ASSERTs on the count make sure each plate check is made on the
// intended side.
TEST_F(SpaMask, TheCucumberPlateComesAfter10PiecesAndOnlyOnce) {
    makeMask(3);
    spreadFoam(12);
    ASSERT_LE(kitchen()->getMianMoNum(), 9) << kitchen()->getMianMoNum();
    EXPECT_FALSE(page()->state().plateOut) << "9 pieces are not a mask yet";
    spreadFoam(20);
    ASSERT_GT(kitchen()->getMianMoNum(), 9);
    EXPECT_TRUE(page()->state().plateOut);
    advance(1);
    KzSprite* plate = fixed("huangguaPanZi");
    EXPECT_NEAR(plate->getPositionX(), 768 - plate->getContentSize().width, 0.5f);
    for (int i = 1; i <= 2; ++i) {
        KzSprite* slice = fixed("huanggua_" + std::to_string(i));
        drag({centreOf(slice), centreOf(npc("eyeRect_" + std::to_string(i)))}, 0.3);
        advance(0.2);
        EXPECT_EQ(page()->state().slicesOnEyes, i);
    }
    saveScreenshot("/tmp/spa_cucumber.png");
    EXPECT_FALSE(page()->state().plateOut) << "both slices on, the plate leaves";
    // The count is still far above 9 here, so the count alone must not bring the plate back.
    spreadFoam(30);
    EXPECT_FALSE(page()->state().plateOut) << "one plate per mask";
}

// The 180 frames of foam give about 90 pieces. Requiring more than 40 first keeps the later
// quarter from being met by a mask that was hardly there.
TEST_F(SpaMask, TheSprayersWaterWashesTheFoamOffEveryHalfSecond) {
    makeMask(4);
    spreadFoam(180);
    const int before = kitchen()->getMianMoNum();
    ASSERT_GT(before, 40);
    KzSprite* sprayer = fixed("sprayer");
    KzSprite* water = fixed("shuizhu");
    const eng::Rect face = spageo::worldBox(npc("faceRect"));
    const eng::Vec2 grip = centreOf(sprayer);
    press(0, grip);
    frames(1);
    // Aim the water at the face and sweep it across, row by row.
    const eng::Vec2 toWater = centreOf(water) - grip;
    for (int row = 0; row < 4; ++row)
        for (int f = 0; f < 45; ++f) {
            // Even rows run left to right and odd rows back, so the water never jumps across the
            // face. Dividing by 44 lets the 45 frames reach both edges, and the 4 rows go from 20
            // points below the top to 20 above the bottom.
            const float x = face.minX() + (row % 2 ? 1 - f / 44.0f : f / 44.0f) * face.size.width;
            const float y = face.maxY() - 20 - row * (face.size.height - 40) / 3;
            move(0, eng::Vec2(x, y) - toWater);
            frames(1);
        }
    // Longer than one half-second interval, so a wash still falls due after the last move.
    advance(0.6);
    EXPECT_LT(kitchen()->getMianMoNum(), before / 4) << "the water took most of the mask";
    release(0, grip);
    advance(0.5);
    int showerId = 0;
    bool stopped = false;
    // A stop counts only if it comes after the shower's start and carries the same id, so stopping
    // some other effect does not pass.
    for (const auto& c : audio().calls()) {
        if (c.op == "playEffect" && c.path == "sound/spa_shower.mp3") showerId = c.id;
        if (c.op == "stopEffect" && showerId && c.id == showerId) stopped = true;
    }
    EXPECT_NE(showerId, 0) << "the shower hisses while held";
    EXPECT_TRUE(stopped) << "and stops on release";
    EXPECT_EQ(sprayer->getPosition(), sprayer->getSavedPosition()) << "the sprayer went back";
}

}  // namespace
}  // namespace spatest
