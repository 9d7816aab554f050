// Timelines posing the chain skeleton through SkeletonAnimation::apply: bone rotate
// (curves, shortest way round), translate, scale, slot attachment and colour,
// draw order, events, alpha blending and loop wrapping.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Skeleton.h"

using namespace eng;

namespace {

// Poses the chain skeleton at chosen times and compares bone and slot fields with values worked
// out by hand. The base fixture loads a new skeleton for each test, and poseAt returns it to the
// setup pose before applying an animation, so the cases of one loop do not build on each other.
// Event tests call the animation directly, because poseAt passes no event list. The last test
// reads its own one-bone skeleton from inline JSON.
class ChainAnimation : public skeltest::ChainTest {
protected:
    // Poses from the setup pose at `time`.
    void poseAt(const char* name, float time, bool loop = false, float alpha = 1) {
        const SkeletonAnimation* a = chain.data->findAnimation(name);
        // A fatal assertion leaves only this helper, so after an unknown name the calling test
        // runs on with the pose it had.
        ASSERT_NE(a, nullptr) << name;
        // Alpha blends from the current pose, so the reset decides the result: in "wave" at 0.5
        // with alpha 0.5, half-way from the setup's -90 to the key's 0 is -45.
        skeleton->setToSetupPose();
        a->apply(*skeleton, -1, time, loop, nullptr, alpha);
        skeleton->updateWorldTransform();
    }
};

TEST_F(ChainAnimation, DurationsAreTheLastKeys) {
    EXPECT_FLOAT_EQ(chain.data->findAnimation("wave")->duration(), 1.0f);
    EXPECT_FLOAT_EQ(chain.data->findAnimation("blink")->duration(), 1.0f);
    EXPECT_FLOAT_EQ(chain.data->findAnimation("stretch")->duration(), 1.0f);
}

TEST_F(ChainAnimation, RotateFollowsCurvesRelativeToSetup) {
    struct {
        float time;
        bool loop;
        float alpha;
        float rotation;
    } cases[] = {
        {0.0f, false, 1, -90},    {0.125f, false, 1, -90 + 90 * 0.18235613683528523f},  // Bezier segment, a quarter in
        {0.5f, false, 1, 0},      {0.75f, false, 1, -45},                               // linear segment half-way back
        {5.0f, false, 1, -90},                                                          // clamped to the end
        {1.5f, true, 1, 0},                                                             // wrapped into the loop
        {0.5f, false, 0.5f, -45},                                                       // half-way from the setup pose
    };
    // The eased case is a quarter into a segment from 0 to 0.5: -90 + 90 * 0.18236 is about -73.6.
    // Looping takes 1.5 to 0.5 because the duration is 1; without looping, 5 stops at 1.
    for (const auto& c : cases) {
        poseAt("wave", c.time, c.loop, c.alpha);
        EXPECT_NEAR(skeleton->findBone("upper")->rotation, c.rotation, 1e-3f)
            << "time " << c.time << " loop " << c.loop << " alpha " << c.alpha;
    }
}

TEST_F(ChainAnimation, TranslateScaleAndStepped) {
    struct {
        float time;
        float x, y, scaleX;
    } cases[] = {
        {0.5f, 20, -2, 1},  // translate is linear; scale is stepped and holds 1
        {1.0f, 24, -4, 2},
    };
    // Translate keys add to the setup position: lower's x is 16, so 4 more at half time gives 20
    // and 8 more at the end gives 24.
    for (const auto& c : cases) {
        poseAt("stretch", c.time);
        EXPECT_NEAR(skeleton->findBone("lower")->x, c.x, 1e-4f) << c.time;
        EXPECT_NEAR(skeleton->findBone("lower")->y, c.y, 1e-4f) << c.time;
        EXPECT_NEAR(skeleton->findBone("torso")->scaleX, c.scaleX, 1e-4f) << c.time;
    }
}

TEST_F(ChainAnimation, TranslateKeysAreScaledWithTheSkeleton) {
    auto big = skeltest::loadChain(2.0f);
    ASSERT_TRUE(big.data);
    Skeleton s(*big.data);
    // The skeleton is new and only a local field is read, so neither a reset nor a world transform
    // update is needed.
    big.data->findAnimation("stretch")->apply(s, -1, 1.0f, false, nullptr, 1);
    EXPECT_NEAR(s.findBone("lower")->x, 48, 1e-4f);  // (16 + 8) * 2
}

TEST_F(ChainAnimation, AttachmentTimelineSwitchesAndClears) {
    struct {
        float time;
        const char* name;
    } cases[] = {{0.25f, "eye"}, {0.6f, "eyeClosed"}, {0.8f, nullptr}};
    for (const auto& c : cases) {
        poseAt("blink", c.time);
        const RegionAttachment* a = skeleton->findSlot("eye")->attachment;
        // A null name in the table stands for an emptied slot. Otherwise the pointer is asserted
        // first, since the next check calls a method on it.
        if (c.name) {
            ASSERT_NE(a, nullptr) << c.time;
            EXPECT_EQ(a->name(), c.name) << c.time;
        } else {
            EXPECT_EQ(a, nullptr) << c.time;
        }
    }
}

TEST_F(ChainAnimation, ColorTimelineInterpolatesAllChannels) {
    poseAt("blink", 0.5f);
    const Color4F& c = skeleton->findSlot("torso")->color;
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 1.0f, 1e-4f);
    EXPECT_NEAR(c.b, 0.5f, 1e-4f);
    // Half-way between opaque and 128 of 255, about 0.751.
    EXPECT_NEAR(c.a, (1 + 128 / 255.0f) / 2, 1e-4f);
}

TEST_F(ChainAnimation, DrawOrderMovesAndRestores) {
    poseAt("stretch", 0.6f);
    // The list holds slot indices from back to front, so slot 0 in last place is drawn over the
    // others.
    EXPECT_EQ(skeleton->drawOrder(), (std::vector<int>{1, 2, 3, 0}));  // torso brought to the front
    poseAt("stretch", 0.95f);
    EXPECT_EQ(skeleton->drawOrder(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ChainAnimation, EventsCrossedAcrossTheLoopSeamInTimeOrder) {
    const SkeletonAnimation* a = chain.data->findAnimation("stretch");
    std::vector<SkeletonEvent> events;
    // The range runs over the end at 1.0 and on to 0.1 of the next pass, so the end key comes
    // before the start key although its own time is larger.
    a->apply(*skeleton, 0.9f, 1.1f, true, &events, 1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].intValue, 8);  // key at the end of the pass
    EXPECT_EQ(events[1].intValue, 7);  // key at 0 of the next pass
    events.clear();
    a->apply(*skeleton, 0.1f, 0.2f, true, &events, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(ChainAnimation, EventKeysOverrideDefinitionValues) {
    std::vector<SkeletonEvent> events;
    // Starting from -1 puts time 0 well inside the range, however the range treats its ends.
    chain.data->findAnimation("wave")->collectEvents(-1, 1, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].data->name, "step");
    EXPECT_EQ(events[0].intValue, 1);
    EXPECT_FLOAT_EQ(events[0].floatValue, 0.5f);
    EXPECT_EQ(events[0].stringValue, "left");
    EXPECT_EQ(events[1].intValue, 2);
    EXPECT_EQ(events[1].stringValue, "right");
}

TEST(RotateTimeline, TakesTheShortestWayRound) {
    const char* json = R"({"bones":[{"name":"root"}],
        "animations":{"spin":{"bones":{"root":{"rotate":[{"time":0,"angle":350},{"time":1,"angle":10}]}}}}})";
    auto data = SkeletonJson(nullptr).readText(json);
    ASSERT_TRUE(data);
    Skeleton s(*data);
    struct {
        float time, rotation;
    } cases[] = {{0.25f, 355}, {0.5f, 360}, {0.75f, 365}};
    for (const auto& c : cases) {
        s.setToSetupPose();
        data->findAnimation("spin")->apply(s, -1, c.time, false, nullptr, 1);
        // Compares the angles modulo 360, since a turn may be stored as 5 or 365. Adding 720 keeps
        // the operand positive here, and a tiny negative difference lands just under 360, which is
        // why both ends are accepted.
        float r = std::fmod(s.bones()[0].rotation - c.rotation + 720.0f, 360.0f);
        EXPECT_TRUE(r < 1e-3f || r > 360 - 1e-3f) << "time " << c.time << " got " << s.bones()[0].rotation;
    }
}

}  // namespace
