// Bones a page moves itself (a pet's eyes following the finger), checked on screen:
// the page's position stays frame after frame while animations play that do not
// key the bone, a keying animation still wins over it, and switching animations
// leaves no bone where the old one put it. Fixture data/look.json: a green head
// 120 x 120 centred 100 above the node with a yellow 20 x 20 eye at its centre, and
// a yellow 20 x 20 tail 150 to the right; "wag" moves the tail up 60 over 1 s,
// "stare" holds the eye 40 up. The care-room pets show the same with their eye bones.
#include <gtest/gtest.h>

#include "KzSkeletonTestSupport.h"
#include "tests/harness/PixelChecks.h"

namespace kztest {
namespace {

using eng::Color4B;
using eng::Vec2;

const Color4B kGreen(0, 255, 0, 255), kYellow(255, 255, 0, 255), kBackground(0, 0, 0, 255);
const Vec2 kNode(384, 400);
const Vec2 kHead = kNode + Vec2(0, 100);
const Vec2 kTail = kNode + Vec2(150, 0);

class BonePoseTest : public SkeletonFixture {
protected:
    KzSkeletonAnimation* addLook() {
        KzSkeletonAnimation* node = KzSkeletonAnimation::createWithFile(dataFile("look.json"), tkAtlas());
        if (!node) return nullptr;
        node->setPosition(kNode);
        scene_->addChild(node);
        return node;
    }
    // The 20 x 20 yellow square centred on `centre` is on screen.
    ::testing::AssertionResult yellowSquareAt(const eng::Image& shot, const Vec2& centre) {
        return expectRegionNear(shot, eng::Rect(centre.x - 7, centre.y - 7, 14, 14), kYellow);
    }
};

TEST_F(BonePoseTest, PagePositionStaysWhileAnAnimationPlaysThatDoesNotKeyTheBone) {
    KzSkeletonAnimation* node = addLook();
    ASSERT_NE(node, nullptr);
    node->playAnimation("wag", true, 0);
    ASSERT_TRUE(node->setBonePosition("eye", Vec2(-40, 0)));
    EXPECT_EQ(node->getBonePosition("eye"), Vec2(-40, 0)) << "posed at once, before the next frame";

    advance(0.5);
    eng::Image shot = screenshot();
    EXPECT_TRUE(yellowSquareAt(shot, kHead + Vec2(-40, 0))) << "the eye stays where the page put it";
    EXPECT_TRUE(expectPixelNear(shot, kHead, kGreen)) << "and is no longer at its setup place";
    EXPECT_TRUE(yellowSquareAt(shot, kTail + Vec2(0, 30))) << "the keyed tail follows the animation";

    // Well past a loop pass: still there.
    advance(1.25);
    shot = screenshot();
    EXPECT_TRUE(yellowSquareAt(shot, kHead + Vec2(-40, 0)));
    EXPECT_EQ(node->getBonePosition("eye"), Vec2(-40, 0));
    EXPECT_TRUE(yellowSquareAt(shot, kTail + Vec2(0, 45))) << "1.75 s: three quarters into the second pass";
}

TEST_F(BonePoseTest, KeyingAnimationWinsOverThePagePositionUntilItStops) {
    KzSkeletonAnimation* node = addLook();
    ASSERT_NE(node, nullptr);
    node->playAnimation("stare", true, 0);
    node->setBonePosition("eye", Vec2(-40, 0));
    advance(0.25);
    eng::Image shot = screenshot();
    EXPECT_TRUE(yellowSquareAt(shot, kHead + Vec2(0, 40))) << "the animation keys the eye";
    EXPECT_TRUE(expectPixelNear(shot, kHead + Vec2(-40, 0), kGreen));
    EXPECT_EQ(node->getBonePosition("eye"), Vec2(0, 40));

    node->stopAnimation(0);
    frames(1);
    EXPECT_TRUE(yellowSquareAt(screenshot(), kHead + Vec2(-40, 0))) << "back to the page's position";
}

struct SwitchCase {
    const char* label;
    float mix;  // cross-fade from the old animation to the new one
};

TEST_F(BonePoseTest, SwitchLeavesNoBoneWhereTheOldAnimationPutIt) {
    const SwitchCase cases[] = {{"cut", 0.0f}, {"cross-fade", 0.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        KzSkeletonAnimation* node = addLook();
        ASSERT_NE(node, nullptr);
        node->setAnimationMix("wag", "stare", c.mix);
        node->setAnimationMix("stare", "wag", c.mix);
        node->playAnimation("wag", true, 0);
        advance(0.5);
        ASSERT_TRUE(yellowSquareAt(screenshot(), kTail + Vec2(0, 30)));

        node->playAnimation("stare", true, 0);
        advance(0.5);
        eng::Image shot = screenshot();
        EXPECT_TRUE(yellowSquareAt(shot, kTail)) << "the tail only wag keyed is back at its setup place";
        EXPECT_TRUE(expectPixelNear(shot, kTail + Vec2(0, 30), kBackground));
        EXPECT_TRUE(yellowSquareAt(shot, kHead + Vec2(0, 40)));

        node->playAnimation("wag", true, 0);
        advance(0.5);
        shot = screenshot();
        EXPECT_TRUE(yellowSquareAt(shot, kHead)) << "the eye only stare keyed is back at its setup place";
        EXPECT_TRUE(expectPixelNear(shot, kHead + Vec2(0, 40), kGreen));
        node->removeFromParent();
    }
}

TEST_F(BonePoseTest, PagePositionOutlivesAnimationSwitchesUntilCleared) {
    KzSkeletonAnimation* node = addLook();
    ASSERT_NE(node, nullptr);
    node->setBonePosition("eye", Vec2(-40, 0));
    node->playAnimation("stare", true, 0);
    advance(0.3);
    node->playAnimation("wag", true, 0);
    advance(0.3);
    EXPECT_TRUE(yellowSquareAt(screenshot(), kHead + Vec2(-40, 0)));

    node->clearBonePosition("eye");
    EXPECT_EQ(node->getBonePosition("eye"), Vec2(0, 0));
    frames(1);
    EXPECT_TRUE(yellowSquareAt(screenshot(), kHead));
}

// One pixel per point, so the two pets draw pixel for pixel alike where they pose alike.
class CarePetEyesTest : public BonePoseTest, public ::testing::WithParamInterface<const char*> {
protected:
    static constexpr float kApart = 384;
    eng::Size screenSize() const override { return eng::Size(768, 1363); }
};

TEST_P(CarePetEyesTest, EyesMovedByThePageStayMovedWhileThePetIdles) {
    // Two of the same pet side by side, both idling from the same start ("aniIdle"
    // keys no eye bone); only the left one has its eyes moved 8 to the left.
    const std::string base = std::string("game/skeleton/") + GetParam();
    KzSkeletonAnimation* pets[2];
    for (int i = 0; i < 2; ++i) {
        pets[i] = KzSkeletonAnimation::createWithFile(base + ".json", base + ".atlas");
        ASSERT_NE(pets[i], nullptr);
        pets[i]->setPosition(eng::Vec2(150 + kApart * i, 300));
        pets[i]->playAnimation("aniIdle", true, 0);
        scene_->addChild(pets[i]);
    }
    for (const char* eye : {"eyel1", "eyer1"}) {
        Vec2 home = pets[0]->getBonePosition(eye);
        ASSERT_TRUE(pets[0]->setBonePosition(eye, home - Vec2(8, 0))) << eye;
    }
    advance(0.75);
    eng::Image shot = screenshot();
    auto differs = [&](const Vec2& at) {
        int changed = 0;
        for (float dy = -12; dy <= 12; dy += 2)
            for (float dx = -12; dx <= 12; dx += 2) {
                eng::Color4B a, b;
                eng::test::pixelAt(shot, at + Vec2(dx, dy), a);
                eng::test::pixelAt(shot, at + Vec2(dx + kApart, dy), b);
                changed += a != b;
            }
        return changed;
    };
    for (const char* eye : {"eyel1", "eyer1"}) {
        SCOPED_TRACE(eye);
        Vec2 moved = pets[0]->getBoneWorldPosition(eye), still = pets[1]->getBoneWorldPosition(eye);
        EXPECT_NEAR(moved.x, still.x - kApart - 8, 0.5f) << "the left pet's eye is not 8 to the left";
        EXPECT_NEAR(moved.y, still.y, 0.5f);
        EXPECT_GT(differs(still - Vec2(kApart, 0)), 10) << "the moved eye looks the same as the still one";
    }
    EXPECT_EQ(differs(pets[1]->getBoneWorldPosition("body") - Vec2(kApart, 0)), 0) << "the bodies idle alike";
}

INSTANTIATE_TEST_SUITE_P(CareRoomPets, CarePetEyesTest,
                         ::testing::Values("dog2/dog", "cat2/cat", "monkey2/monkey", "rabbit2/rabbit2",
                                           "tortoise2/tortoise", "palm2/palm"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             std::string s = i.param;
                             return s.substr(0, s.find('/'));
                         });

TEST_F(BonePoseTest, BoneReadingsAndUnknownBones) {
    KzSkeletonAnimation* node = addSkeleton();  // tk.json: head 150 above the body, turned 30 degrees
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getBonePosition("head"), Vec2(0, 150));
    EXPECT_FLOAT_EQ(node->getBoneRotation("head"), 30.0f);

    captureWarnings();
    EXPECT_FALSE(node->setBonePosition("tail", Vec2(5, 5)));
    EXPECT_TRUE(warned("tail"));
    node->clearBonePosition("tail");
    EXPECT_EQ(node->getBonePosition("tail"), Vec2());
    EXPECT_FLOAT_EQ(node->getBoneRotation("tail"), 0.0f);
}

}  // namespace
}  // namespace kztest
