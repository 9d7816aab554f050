// World transforms of posed bones (inherit modes, flips), attachment world
// vertices, bounds, and slot / skin switching on a Skeleton instance.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/harness/LogCapture.h"

using namespace eng;

namespace {

// Parent "p" at (10, 0), rotated 90 and scaled (2, 3); child "c" at (5, 0) in p's
// space with rotation 30, in the given inherit mode.
std::unique_ptr<SkeletonData> parentChild(InheritMode mode, float parentScaleY = 3) {
    auto data = std::make_unique<SkeletonData>();
    BoneData root;
    root.name = "root";
    BoneData p;
    p.index = 1;
    p.name = "p";
    p.parent = 0;
    p.x = 10;
    p.rotation = 90;
    p.scaleX = 2;
    p.scaleY = parentScaleY;
    BoneData c;
    c.index = 2;
    c.name = "c";
    c.parent = 1;
    c.x = 5;
    c.rotation = 30;
    c.inherit = mode;
    data->bones = {root, p, c};
    data->skins.push_back(std::make_unique<Skin>("default"));
    return data;
}

struct InheritCase {
    const char* label;
    InheritMode mode;
    float parentScaleY;
    // Expected world matrix and position of the child.
    float a, b, c, d, x, y;
};

// Names the case in failure messages.
std::ostream& operator<<(std::ostream& os, const InheritCase& c) { return os << c.label; }

const float kC30 = std::cos(kPi / 6), kS30 = std::sin(kPi / 6);

// Child position is always the parent's transform of (5, 0): (10, 0) + 5 * 2 * (0, 1).
const InheritCase kInheritCases[] = {
    // Parent matrix [0 -3; 2 0] times the child's rotation by 30.
    {"normal", InheritMode::Normal, 3, -3 * kS30, -3 * kC30, 2 * kC30, -2 * kS30, 10, 10},
    {"onlyTranslation", InheritMode::OnlyTranslation, 3, kC30, -kS30, kS30, kC30, 10, 10},
    // Keeps scale (2, 3) along the world axes, not the parent's turn.
    {"noRotationOrReflection", InheritMode::NoRotationOrReflection, 3, 2 * kC30, -2 * kS30, 3 * kS30, 3 * kC30, 10, 10},
    // A mirrored parent (scaleY -3): the mirror is dropped too.
    {"noRotationOrReflection mirrored", InheritMode::NoRotationOrReflection, -3, 2 * kC30, -2 * kS30, 3 * kS30,
     3 * kC30, 10, 10},
    // Keeps the parent's turn at unit scale.
    {"noScale", InheritMode::NoScale, 3, -kS30, -kC30, kC30, -kS30, 10, 10},
};

class InheritTest : public ::testing::TestWithParam<InheritCase> {};

TEST_P(InheritTest, ChildWorldTransformMatchesHandComputedValues) {
    const InheritCase& k = GetParam();
    auto data = parentChild(k.mode, k.parentScaleY);
    Skeleton skeleton(*data);
    skeleton.updateWorldTransform();
    const Bone& c = skeleton.bones()[2];
    EXPECT_NEAR(c.a, k.a, 1e-4f);
    EXPECT_NEAR(c.b, k.b, 1e-4f);
    EXPECT_NEAR(c.c, k.c, 1e-4f);
    EXPECT_NEAR(c.d, k.d, 1e-4f);
    EXPECT_NEAR(c.worldX, k.x, 1e-4f);
    EXPECT_NEAR(c.worldY, k.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, InheritTest, ::testing::ValuesIn(kInheritCases), [](const auto& p) {
    std::string s = p.param.label;
    for (auto& ch : s)
        if (ch == ' ') ch = '_';
    return s;
});

TEST(SkeletonPose, FlipMirrorsPositionsAndAxes) {
    auto data = parentChild(InheritMode::Normal);
    Skeleton skeleton(*data);
    skeleton.flipX = true;
    skeleton.updateWorldTransform();
    const Bone& c = skeleton.bones()[2];
    EXPECT_NEAR(c.worldX, -10, 1e-4f);
    EXPECT_NEAR(c.worldY, 10, 1e-4f);
    EXPECT_NEAR(c.a, 3 * kS30, 1e-4f);  // x row negated
    EXPECT_NEAR(c.c, 2 * kC30, 1e-4f);  // y row kept
}

TEST(SkeletonPose, ShearTurnsOneAxis) {
    auto data = std::make_unique<SkeletonData>();
    BoneData root;
    root.name = "root";
    root.shearX = 90;  // local x axis turned onto +y; the y axis stays where it was
    data->bones = {root};
    Skeleton skeleton(*data);
    skeleton.updateWorldTransform();
    const Bone& b = skeleton.bones()[0];
    EXPECT_NEAR(b.a, 0, 1e-5f);
    EXPECT_NEAR(b.c, 1, 1e-5f);
    EXPECT_NEAR(b.b, 0, 1e-5f);
    EXPECT_NEAR(b.d, 1, 1e-5f);
}

// A bone posed once, then changed and posed again, must come out as a bone whose
// setup pose held the new values: what was worked out for the old turn must not
// be reused for a new one. Both bones of parentChild() get the new values.
struct ReposeCase {
    const char* label;
    float rotation, shearX, shearY, scaleX, scaleY;
};

std::ostream& operator<<(std::ostream& os, const ReposeCase& c) { return os << c.label; }

const ReposeCase kRepose[] = {
    {"rotation", 75, 0, 0, 2, 3},
    {"shearX", 30, 20, 0, 2, 3},
    {"shearY", 30, 0, -35, 2, 3},
    {"scale only", 30, 0, 0, 0.5f, 2},
};

template <typename Pose>
void setPose(Pose& p, const ReposeCase& c) {
    p.rotation = c.rotation;
    p.shearX = c.shearX;
    p.shearY = c.shearY;
    p.scaleX = c.scaleX;
    p.scaleY = c.scaleY;
}

class ReposeTest : public ::testing::TestWithParam<ReposeCase> {};

TEST_P(ReposeTest, ChangedBoneMatchesOneSetUpThatWay) {
    const ReposeCase& change = GetParam();
    auto data = parentChild(InheritMode::Normal);
    Skeleton reposed(*data);  // posed once on construction
    for (int i : {1, 2}) setPose(reposed.bones()[i], change);
    reposed.updateWorldTransform();

    auto changedData = parentChild(InheritMode::Normal);
    for (int i : {1, 2}) setPose(changedData->bones[i], change);
    Skeleton reference(*changedData);
    for (int i : {1, 2}) {
        const Bone& r = reposed.bones()[i];
        const Bone& f = reference.bones()[i];
        EXPECT_FLOAT_EQ(r.a, f.a) << change.label << " bone " << i;
        EXPECT_FLOAT_EQ(r.b, f.b) << change.label << " bone " << i;
        EXPECT_FLOAT_EQ(r.c, f.c) << change.label << " bone " << i;
        EXPECT_FLOAT_EQ(r.d, f.d) << change.label << " bone " << i;
        EXPECT_FLOAT_EQ(r.worldX, f.worldX) << change.label << " bone " << i;
        EXPECT_FLOAT_EQ(r.worldY, f.worldY) << change.label << " bone " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ReposeTest, ::testing::ValuesIn(kRepose));

using ChainPose = skeltest::ChainTest;

TEST_F(ChainPose, SetupPoseChainWorldPositions) {
    // torso points up from the origin, upper points right from (0, 32), lower
    // continues right from (16, 32).
    struct {
        const char* bone;
        float x, y, rotation;
    } expected[] = {{"torso", 0, 0, 90}, {"upper", 0, 32, 0}, {"lower", 16, 32, 0}};
    for (const auto& e : expected) {
        Bone* b = skeleton->findBone(e.bone);
        ASSERT_NE(b, nullptr) << e.bone;
        EXPECT_NEAR(b->worldX, e.x, 1e-4f) << e.bone;
        EXPECT_NEAR(b->worldY, e.y, 1e-4f) << e.bone;
        EXPECT_NEAR(b->worldRotationX(), e.rotation, 1e-3f) << e.bone;
    }
}

TEST_F(ChainPose, AttachmentWorldVerticesAndBounds) {
    float v[8];
    const Slot* lower = skeleton->findSlot("lower");
    lower->attachment->computeWorldVertices(skeleton->bones()[lower->data->bone], v);
    // Rotated -90 on a bone pointing right: the upright 8x16 picture lies along x
    // from 16 to 32, y 28 to 36; its bottom-left corner is at (16, 36).
    EXPECT_NEAR(v[0], 16, 1e-4f);
    EXPECT_NEAR(v[1], 36, 1e-4f);
    EXPECT_NEAR(v[4], 32, 1e-4f);  // top-right corner
    EXPECT_NEAR(v[5], 28, 1e-4f);
    Rect r = skeleton->bounds();
    EXPECT_NEAR(r.minX(), -8, 1e-4f);  // torso
    EXPECT_NEAR(r.minY(), 0, 1e-4f);
    EXPECT_NEAR(r.maxX(), 32, 1e-4f);  // tip of lower
    EXPECT_NEAR(r.maxY(), 40, 1e-4f);  // top of upper
}

TEST_F(ChainPose, BoundsFollowVisibilityAndScaleFactor) {
    for (const char* s : {"torso", "upper", "lower", "eye"}) ASSERT_TRUE(skeleton->setAttachment(s, ""));
    EXPECT_EQ(skeleton->bounds(), Rect());
    auto twice = skeltest::loadChain(2.0f);
    ASSERT_TRUE(twice.data);
    Skeleton big(*twice.data);
    Rect r = big.bounds();
    EXPECT_NEAR(r.maxX(), 64, 1e-3f);
    EXPECT_NEAR(r.maxY(), 80, 1e-3f);
}

TEST_F(ChainPose, SetAttachmentAndSkin) {
    eng::test::LogCapture log(eng::LogLevel::Warn);
    Slot* eye = skeleton->findSlot("eye");
    EXPECT_TRUE(skeleton->setAttachment("eye", "eyeClosed"));
    EXPECT_EQ(eye->attachment->name(), "eyeClosed");
    EXPECT_FALSE(skeleton->setAttachment("eye", "nope"));
    EXPECT_TRUE(log.contains("no attachment 'nope' for slot 'eye'"));
    EXPECT_EQ(eye->attachment->name(), "eyeClosed");  // unchanged
    EXPECT_FALSE(skeleton->setAttachment("tail", "eye"));
    EXPECT_TRUE(log.contains("no slot 'tail'"));

    ASSERT_TRUE(skeleton->setAttachment("eye", "eye"));
    ASSERT_TRUE(skeleton->setSkin("spotty"));
    EXPECT_EQ(eye->attachment->path, "eyeSpotty");
    // Attachments the skin lacks come from the default skin.
    EXPECT_EQ(skeleton->getAttachment(eye->data->index, "eyeClosed")->path, "eyeClosed");
    EXPECT_FALSE(skeleton->setSkin("striped"));
    EXPECT_TRUE(log.contains("no skin 'striped'"));
}

}  // namespace
