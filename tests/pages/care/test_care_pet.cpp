// The story card (pictures, line, closing by button or by itself) and the
// care-room pet whose eyes follow the finger.
#include <cmath>

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/pages/care/CareTestSupport.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace caretest {
namespace {

// ---- story card -------------------------------------------------------------------------------

struct StoryCase {
    int plot, tag;
    const char* head;
    const char* name;
    const char* line;
};

TEST(P001StoryFiles, PicturesAndLinesFollowPlotAndPet) {
    const StoryCase cases[] = {
        {0, 1, "game/P001/story001/story001b.png", "game/P001/story001/001.png", "Jackie1"},
        {1, 2, "game/P001/story002/story002c.png", "game/P001/story002/002.png", "Vickie2"},
        {2, 4, "game/P001/story003/story003e.png", "game/P001/story003/004.png", "teenie3"},
        {3, 6, "game/P001/story004/story004g.png", "game/P001/story004/006.png", "Andie4"},
        // no pet chosen yet: the first story's pictures, no line
        {4, 5, "game/P001/story001/story001f.png", "game/P001/story001/005.png", ""},
        {0, 7, "", "", ""},
    };
    for (const StoryCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "plot " << c.plot << " tag " << c.tag);
        EXPECT_EQ(P001_Story::headFile(c.plot, c.tag), c.head);
        EXPECT_EQ(P001_Story::nameFile(c.plot, c.tag), c.name);
        EXPECT_EQ(P001_Story::storyLine(c.plot, c.tag), c.line);
    }
}

TEST_F(CareRoomTest, TheStoryCardShowsThePetAndSpeaksItsLine) {
    openRoom(3);
    ASSERT_NE(storyButton(), nullptr) << "no story card after 1 s";
    EXPECT_EQ(countHeard("Jeffie1"), 1);
    EXPECT_EQ(countHeard("sfx_general_03"), 1);
    EXPECT_FALSE(room()->isStoryClosed());
    EXPECT_TRUE(room()->hasBeginCover());
}

TEST_F(CareRoomTest, TheCloseButtonEndsTheStoryAndStartsTheCostumeHint) {
    openRoom(2);
    closeStory();
    EXPECT_TRUE(room()->isStoryClosed());
    EXPECT_FALSE(room()->hasBeginCover());
    EXPECT_EQ(countHeard("sfx_general_01"), 1);
    EXPECT_GE(countAudioOp("stopEffect"), 1);
    advance(1.1);
    EXPECT_TRUE(room()->getClothesArrow()->isVisible()) << "the hint arrow shows 1 s after the card closed";
    advance(7);
    EXPECT_EQ(countHeard("sfx_general_01"), 1) << "the 7 s timer must not close the card a second time";
}

TEST_F(CareRoomTest, TheStoryCardClosesByItselfAfterSevenSeconds) {
    openRoom(1);
    advance(6.0);  // built at 0.8 s
    EXPECT_FALSE(room()->isStoryClosed());
    advance(2.0);
    EXPECT_TRUE(room()->isStoryClosed());
    EXPECT_EQ(countHeard("sfx_general_01"), 1);
}

// ---- the pet's eyes ------------------------------------------------------------------------------

class CareModelTest : public CareRoomTest {
protected:
    void SetUp() override {
        CareRoomTest::SetUp();
        eng::Scene* scene = eng::Scene::create();
        model = P001_Model::create(0);
        ASSERT_NE(model, nullptr);
        scene->addChild(model);
        model->setModelPos(eng::Vec2(384, 300));
        runScene(scene);
    }
    // How far each eye bone is from its home.
    std::vector<float> eyeShifts() const {
        std::vector<float> out;
        const char* names[] = {"eyel1", "eyer1"};
        for (size_t i = 0; i < model->getEyeBones().size(); ++i) {
            const eng::Vec2 p = model->getModel()->getBonePosition(names[i]);
            out.push_back(std::hypot(p.x - model->getEyeHomes()[i].x, p.y - model->getEyeHomes()[i].y));
        }
        return out;
    }
    // Where the eye bone `i` is on screen.
    eng::Vec2 eyeOnScreen(size_t i) const {
        const eng::Bone* b = model->getEyeBones()[i];
        return model->getModel()->convertToWorldSpace(eng::Vec2(b->worldX, b->worldY));
    }
    P001_Model* model = nullptr;
};

TEST_F(CareModelTest, FindsBothEyeBonesAtTheirSetupPlaces) {
    ASSERT_EQ(model->getEyeBones().size(), 2u);
    EXPECT_EQ(model->getModel()->getPosition(), eng::Vec2(399, 305)) << "the dog stands at its place + (15, 5)";
}

TEST_F(CareModelTest, AFarFingerMovesTheEyesTheFullReachACloserOneLess) {
    struct Case {
        float distance;
        float touchShift;  // on touch-down
    };
    const Case cases[] = {{400, 5}, {150, 5}, {75, 2.5f}, {30, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "finger " << c.distance << " right of the left eye");
        const eng::Vec2 finger = eyeOnScreen(0) + eng::Vec2(c.distance, 0);
        press(0, finger);
        EXPECT_NEAR(eyeShifts()[0], c.touchShift, 0.01f);
        release(0, finger);
        frames(30);
    }
    // While dragging the reach is 10.
    const eng::Vec2 from = eyeOnScreen(0) + eng::Vec2(300, 0);
    press(0, from);
    move(0, from + eng::Vec2(10, 200));
    EXPECT_NEAR(eyeShifts()[0], 10, 0.01f);
    EXPECT_NEAR(eyeShifts()[1], 10, 0.01f);
    release(0, from);
}

TEST_F(CareModelTest, AfterTheReleaseAnEyeTenAwayIsHomeInTenTicks) {
    const eng::Vec2 from = eyeOnScreen(0) + eng::Vec2(400, 0);
    press(0, from);
    move(0, from + eng::Vec2(5, 0));  // straight to the right: 10 along x only
    frames(1);
    ASSERT_NEAR(eyeShifts()[0], 10, 0.01f) << "the skeleton must keep the eye where the page put it";
    release(0, from);
    frames(3);  // 0.05 s: about halfway
    EXPECT_GT(eyeShifts()[0], 1);
    EXPECT_LT(eyeShifts()[0], 9);
    advance(0.06);
    EXPECT_NEAR(eyeShifts()[0], 0, 0.01f);
    EXPECT_NEAR(eyeShifts()[1], 0, 0.01f);
}

// The centre of the dark (pupil) pixels in a design rectangle of the screen.
eng::Vec2 darkCentre(const eng::Image& image, const eng::Rect& r) {
    double sx = 0, sy = 0;
    int n = 0;
    for (float y = r.origin.y; y < r.origin.y + r.size.height; y += 1)
        for (float x = r.origin.x; x < r.origin.x + r.size.width; x += 1) {
            eng::Color4B c;
            if (!eng::test::pixelAt(image, eng::Vec2(x, y), c)) continue;
            if (c.r + c.g + c.b < 150) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    return n ? eng::Vec2(static_cast<float>(sx / n), static_cast<float>(sy / n)) : eng::Vec2(-1, -1);
}

TEST_F(CareModelTest, ThePupilsTurnToAFingerFarLeftAndComeBackAfterTheRelease) {
    model->setModelScale(1.5f);
    frames(2);
    const eng::Vec2 eye = eyeOnScreen(0);
    const eng::Rect around(eye.x - 50, eye.y - 55, 100, 110);
    const eng::Vec2 rest = darkCentre(screenshot(), around);
    ASSERT_GT(rest.x, 0) << "no pupil drawn near the left eye";
    const eng::Vec2 finger(10, eye.y);
    press(0, finger + eng::Vec2(0, 5));
    move(0, finger);
    frames(2);
    const eng::Vec2 looking = darkCentre(screenshot(), around);
    EXPECT_LT(looking.x, rest.x - 6) << "the pupil moves left, toward the finger (10 units at scale 1.5)";
    EXPECT_NEAR(looking.y, rest.y, 3);
    release(0, finger);
    advance(0.3);
    const eng::Vec2 back = darkCentre(screenshot(), around);
    EXPECT_NEAR(back.x, rest.x, 1);
    EXPECT_NEAR(back.y, rest.y, 1);
}

TEST_F(CareModelTest, EyesLookTowardTheFingerNotAway) {
    const eng::Vec2 finger(20, eyeOnScreen(0).y + 400);  // far left and above
    press(0, finger);
    frames(1);
    const eng::Vec2 left = model->getModel()->getBonePosition("eyel1");
    EXPECT_LT(left.x, model->getEyeHomes()[0].x);
    EXPECT_GT(left.y, model->getEyeHomes()[0].y);
    release(0, finger);
}

// The room asks the pet for its happy animation on several occasions: a
// finished job plays it once (forced), the last job asks for the loop in the
// same moment, and the idle giggle asks for it once while it may be looping.
TEST_F(CareModelTest, ALoopAskedForWhileTheSameAnimationPlaysOnceTakesOver) {
    const struct {
        bool firstLoop, thenLoop, thenForce;
        bool played, loopsAfter;
    } cases[] = {
        {false, true, false, true, true},     // the last job: it loops from now on
        {true, false, false, false, true},    // the giggle leaves the loop alone
        {false, false, false, false, false},  // asked once more: it keeps going
        {true, false, true, true, false},     // forced: once
    };
    const float seconds = model->getModel()->getAnimation("aniHappy2")->duration();
    ASSERT_GT(seconds, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.firstLoop << c.thenLoop << c.thenForce);
        model->playAniByName("aniHappy2", c.firstLoop, 0, true);
        EXPECT_EQ(model->playAniByName("aniHappy2", c.thenLoop, 0, c.thenForce), c.played);
        EXPECT_EQ(model->getModel()->isAnimationLoop(0), c.loopsAfter);
        advance(seconds * 2 + 0.1);
        EXPECT_EQ(model->getModel()->getPlayingAnimationName(0), c.loopsAfter ? "aniHappy2" : "");
    }
}

}  // namespace
}  // namespace caretest
