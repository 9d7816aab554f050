// The spa page's frame through real touches: the pet of the chosen number, the
// shelf that scrolls under a sideways swipe and gives up a tool only after an
// upward drag of more than 20 points, the eyes that follow the finger (5 units
// at most) and come back 1 unit a step, the one giggle 6 s after the start, and
// the boy's and girl's lines; a broken pet scene leaves a working shelf.
#include "tests/pages/spa/SpaTestSupport.h"

#include <cmath>

#include "engine/io/FileUtils.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "toolkit/scroll/KzHScrollLayer.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace spatest {
namespace {

using SpaPage = SpaTest;

float length(const eng::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

TEST_F(SpaPage, ShowsTheChosenPetOverItsShelf) {
    const char* skeletons[] = {"dog2/dog",        "cat2/cat",           "monkey2/monkey",
                               "rabbit2/rabbit2", "tortoise2/tortoise", "palm2/palm"};
    for (int pet = 1; pet <= 6; ++pet) {
        SCOPED_TRACE(pet);
        P002* spa = openSpa(pet);
        ASSERT_NE(spa, nullptr);
        EXPECT_EQ(spa->getPageNumber(), 104);
        ASSERT_NE(spa->getPetSkeleton(), nullptr);
        EXPECT_EQ(spa->getPetSkeleton()->getSkeletonDataFile(),
                  std::string("game/skeleton/") + skeletons[pet - 1] + ".json");
        EXPECT_FLOAT_EQ(spa->getPetSkeleton()->getScale(), 1.2f);
        EXPECT_EQ(spa->getPetSkeleton()->getAnimationName(0), "aniIdle");
        EXPECT_EQ(spa->getEyeRest().size(), 2u) << "both eye bones are found";
        EXPECT_EQ(spa->getToolShelf()->getPageCount(), 3);
        EXPECT_FLOAT_EQ(spa->getToolShelf()->getPositionX(), 0) << "the shelf slid in";
    }
}

// The shelf's window (what it scrolls in, and where its touches count) is the band
// the shelf's tools stand in, not the scene's bottom that a 3:4 tablet cuts away.
TEST_F(SpaPage, TheShelfsWindowHoldsTheToolsItShows) {
    P002* spa = openSpa(1);
    ASSERT_NE(spa, nullptr);
    KzHScrollLayer* shelf = spa->getToolShelf();
    const eng::Rect window = shelf->getParent()->nodeToWorldTransform().apply(shelf->getScrollRect());
    const eng::Rect touches = shelf->getParent()->nodeToWorldTransform().apply(shelf->getTouchRect());
    for (int id : {P002::kDryer, P002::kToothbrush}) {
        SCOPED_TRACE(id);
        const eng::Vec2 c = centreOf(spa->getTool(id));
        EXPECT_TRUE(window.containsPoint(c));
        EXPECT_TRUE(touches.containsPoint(c));
    }
    EXPECT_GE(window.minY(), 170) << "below what a 3:4 tablet shows";
}

// Uses the dryer for both halves: first a swipe that starts on the shelf must leave it at home,
// then an upward drag must take it out. The take-out sound serves as the witness, at 0 after the
// swipe and 1 after the drag.
TEST_F(SpaPage, ASidewaysSwipeScrollsTheShelfAndOnlyAnUpwardDragTakesAToolOut) {
    P002* spa = openSpa(1);
    KzSprite* dryer = spa->getTool(P002::kDryer);
    const eng::Vec2 home = dryer->getPosition();
    // The y stays at 340 for the whole drag, so the 400 points of travel are purely sideways.
    drag({eng::Vec2(560, 340), eng::Vec2(160, 340)}, 0.3);
    advance(0.8);
    EXPECT_EQ(spa->getToolShelf()->getCurrentPage(), 1) << "the swipe turned the page";
    EXPECT_EQ(dryer->getPosition(), home) << "no tool left the shelf";
    EXPECT_EQ(countEffect("sound/sfx_p002_01.mp3"), 0);
    // Back over the mask bowl, whose held press would open the kitchen.
    drag({eng::Vec2(240, 340), eng::Vec2(640, 340)}, 0.3);
    advance(0.8);
    EXPECT_FALSE(spa->state().maskDialogOpen) << "a swipe is not a held press";
    // The dryer has to be back on the visible page before it is pressed, otherwise the upward drag
    // would start on something else.
    ASSERT_EQ(spa->getToolShelf()->getCurrentPage(), 0);
    // 20 points up is not enough; 22 is.
    const eng::Vec2 p = centreOf(dryer);
    press(0, p);
    frames(1);
    // Both heights are measured from the press at p, not from the move before. The threshold is
    // strict: a total of exactly 20 leaves the shelf scrolling, and 22 pauses it.
    move(0, p + eng::Vec2(0, 20));
    frames(1);
    EXPECT_FALSE(spa->getToolShelf()->isScrollPaused());
    EXPECT_EQ(countEffect("sound/sfx_p002_01.mp3"), 0);
    move(0, p + eng::Vec2(0, 22));
    frames(1);
    EXPECT_TRUE(spa->getToolShelf()->isScrollPaused());
    EXPECT_EQ(countEffect("sound/sfx_p002_01.mp3"), 1) << "the dryer's take-out ran";
    move(0, p + eng::Vec2(-60, 200));
    frames(1);
    // Only x is compared, with a tolerance of one point.
    EXPECT_NEAR(centreOf(dryer).x, p.x - 60, 1.0f) << "out of the shelf it follows the finger";
    release(0, p + eng::Vec2(-60, 200));
    advance(0.5);
    EXPECT_EQ(dryer->getPosition(), home) << "released, it flies home";
    EXPECT_FALSE(spa->getToolShelf()->isScrollPaused());
}

TEST_F(SpaPage, TheEyesFollowTheFingerBy5AtMostAndComeBack1AStep) {
    P002* spa = openSpa(1);
    const std::vector<eng::Vec2> rest = spa->getEyeRest();
    ASSERT_EQ(rest.size(), 2u);
    press(0, eng::Vec2(700, 1100));  // far up and to the right
    std::vector<eng::Vec2> now = spa->eyePositions();
    for (size_t i = 0; i < 2; ++i) {
        const eng::Vec2 d = now[i] - rest[i];
        EXPECT_NEAR(length(d), 5.0f, 0.01f) << "eye " << i;
        EXPECT_GT(d.x, 0) << "towards the finger";
        EXPECT_GT(d.y, 0);
    }
    frames(3);
    EXPECT_NEAR(length(spa->eyePositions()[0] - rest[0]), 5.0f, 0.01f)
        << "the idle animation keeps the eye where it looks";
    // Close to the left eye, it turns less far.
    const eng::Bone* bone = spa->getPetSkeleton()->getSkeleton()->findBone("eyel1");
    const eng::Vec2 eye = spa->getPetSkeleton()->convertToWorldSpace(eng::Vec2(bone->worldX, bone->worldY));
    move(0, eye + eng::Vec2(-60, 0));
    frames(1);
    const eng::Vec2 near = spa->eyePositions()[0] - rest[0];
    EXPECT_NEAR(length(near), 5.0f * 60 / 150, 0.05f);
    EXPECT_LT(near.x, 0);
    move(0, eng::Vec2(20, 20));
    frames(1);
    release(0, eng::Vec2(20, 20));
    const float before = std::fabs(spa->eyePositions()[1].x - rest[1].x);
    spa->eyeMoveBack(0.01f);
    EXPECT_NEAR(std::fabs(spa->eyePositions()[1].x - rest[1].x), before - 1.0f, 0.001f) << "one unit a step";
    advance(0.3);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_LT(std::fabs(spa->eyePositions()[i].x - rest[i].x), 1.0f);
        EXPECT_LT(std::fabs(spa->eyePositions()[i].y - rest[i].y), 1.0f);
    }
}

TEST_F(SpaPage, TheGiggleComesOnce6SecondsAfterTheStart) {
    P002* spa = openSpa(3);
    // By the note on the line, opening the page takes about 1.1 s, so this stops at 5.8 s, and the
    // next 0.4 s passes the 6 s mark.
    advance(4.7);  // 5.8 s since the page started
    EXPECT_EQ(spa->giggleCount(), 0);
    advance(0.4);
    EXPECT_EQ(spa->giggleCount(), 1);
    EXPECT_EQ(spa->getPetSkeleton()->getAnimationName(0), "aniHappy2");
    advance(1.2);
    EXPECT_EQ(spa->getPetSkeleton()->getAnimationName(0), "aniIdle");
    // This brings the total to about 20.4 s (5.8 + 0.4 + 1.2 + 13), past 12 s and 18 s, where a
    // timer repeating every 6 s would have raised the count to 3.
    advance(13);
    EXPECT_EQ(spa->giggleCount(), 1) << "not every 6 s";
}

// One pet with the path prefix its voice lines must start with. `name` becomes the test's suffix,
// so it has to be unique and made of letters, digits and underscores.
struct VoiceCase {
    const char* name;
    int pet;
    const char* prefix;
};

class SpaVoices : public SpaTest, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(SpaVoices, EachPetSpeaksWithItsOwnVoice) {
    const VoiceCase& c = GetParam();
    P002* spa = openSpa(c.pet);
    // Waits past the giggle at 6 s so that it and its answer are in the log; the two direct calls
    // then add the comfort line and the finish giggle.
    advance(6);
    spa->playIFeelGood();
    spa->finishAni();
    std::vector<std::string> lines;
    // "sound/voice" starts both voices' paths, so a line spoken in the wrong voice is collected
    // too and fails the check below. The prefixes cannot be confused: after "voice" one has "1"
    // and the other "_".
    for (const std::string& p : effectsPlayed())
        if (p.find("sound/voice") == 0) lines.push_back(p);
    ASSERT_GE(lines.size(), 4u) << "giggle, its answer, the comfort line and the finish giggle";
    for (const std::string& l : lines) EXPECT_EQ(l.find(c.prefix), 0u) << l;
}

INSTANTIATE_TEST_SUITE_P(
    SixPets, SpaVoices,
    ::testing::Values(VoiceCase{"dog_boy", 1, "sound/voice1_"}, VoiceCase{"cat_girl", 2, "sound/voice_"},
                      VoiceCase{"monkey_boy", 3, "sound/voice1_"}, VoiceCase{"rabbit_girl", 4, "sound/voice_"},
                      VoiceCase{"tortoise_boy", 5, "sound/voice1_"}, VoiceCase{"raccoon_girl", 6, "sound/voice_"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpaPage, ABrokenPetSceneLeavesTheShelfWorkingWithoutAPet) {
    // The broken folder and the warning capture must both be in place before openSpa, because the
    // pet scene is loaded and the warning logged while the page opens.
    eng::FileUtils::instance().addSearchPath(std::string(PETCARE_TEST_DATA) + "/broken", true);
    captureWarnings();
    P002* spa = openSpa(1);
    ASSERT_NE(spa, nullptr);
    EXPECT_EQ(spa->getPetSkeleton(), nullptr);
    EXPECT_TRUE(warned("P002_NPC1.json")) << "the log names the file";
    // The shelf still scrolls and a tool still comes out and goes home.
    drag({eng::Vec2(560, 340), eng::Vec2(160, 340)}, 0.3);
    advance(0.8);
    EXPECT_EQ(spa->getToolShelf()->getCurrentPage(), 1);
    KzSprite* cream = spa->getTool(P002::kCream);
    takeOut(cream, {eng::Vec2(384, 900)});
    release(0, eng::Vec2(384, 900));
    advance(0.5);
    EXPECT_EQ(cream->getPosition(), cream->getSavedPosition());
    // There is nothing to compare here: the check is that press, release and two more frames run
    // through with no pet skeleton.
    press(0, eng::Vec2(700, 1100));  // the eyes have no pet to move
    release(0, eng::Vec2(700, 1100));
    frames(2);
}

}  // namespace
}  // namespace spatest
