// Timelines: durations and step lengths, replays from the start, stopping one
// timeline or all of a target's actions, a loop that starts over with its
// rotation, scale and opacity keys, names that replace earlier ones,
// and every tween type's curve (the table) including the cubic Bezier parameters.
#include <gtest/gtest.h>

#include <cmath>

#include "SceneTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "toolkit/scene/KzJsonTween.h"

namespace scenetest {
namespace {

// Plays the timelines of timeline.json on a loaded layer and compares node positions, running
// actions and logged warnings with values worked out by hand. The fixture loads the file afresh
// for each test, and the tests then start timelines by name, move time on with advance() or
// frames(), and read the target nodes. Order matters throughout: every sample depends on how much
// time has passed since the play call. The last two tests skip the file and feed the easing
// functions directly, so a wrong curve can be told apart from wrong loading or playback.
class SceneTimelineTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        layer_ = load("timeline.json");
        // A fatal failure here makes gtest skip the test body, so the tests can use the layer and
        // both nodes without checking them again.
        ASSERT_NE(layer_, nullptr);
        mover_ = layer_->getSubNodeByKey("mover");
        spinner_ = layer_->getSubNodeByKey("spinner");
        ASSERT_NE(mover_, nullptr);
        ASSERT_NE(spinner_, nullptr);
    }
    KzLayerJson* layer_ = nullptr;
    eng::Node* mover_ = nullptr;
    eng::Node* spinner_ = nullptr;
};

// The stage panel is 400 x 400 with anchor (0.5, 0.5): key-frame positions are
// offsets from (200, 200).
constexpr float kOrigin = 200;
// One 60 Hz frame of a 100-point-per-second move.
constexpr float kFrameSlack = 2.0f;

TEST_F(SceneTimelineTest, DurationIsTheLastFrameTimeAndLoopFlagsAreKept) {
    struct Case {
        const char* name;
        float duration;
        bool loop;
    } cases[] = {
        {"walk", 2.5f, false},  {"fade", 4.0f, false},
        {"spin", 3.0f, false},  // the second "spin" of the file replaced the first
        {"curve", 1.0f, false}, {"unknown", 0.0f, false},
        {"odd", 2.0f, false},  // 0.1 s per frame instead of a negative time; 20 is the last frame
        {"pulse", 1.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(layer_->getAnimationDuration(c.name), c.duration);
        EXPECT_EQ(layer_->isAnimationLoop(c.name), c.loop);
    }
    // The six are walk, fade, spin, curve, odd and pulse; "spin" counts once although the file has
    // it twice.
    EXPECT_EQ(layer_->getAnimationCount(), 6u) << "the timelines without a name or a target list are left out";
    ASSERT_NE(layer_->getJsonAnimation("walk"), nullptr);
    EXPECT_EQ(layer_->getJsonAnimation("walk")->getTargetCount(), 1u) << "'nobody' is not registered";
}

TEST_F(SceneTimelineTest, BrokenTimelinesAreLoggedAndLeftOutOrMended) {
    // SetUp has already loaded the file once, before warnings were captured, so the layer is
    // initialised a second time to hear them.
    captureWarnings();
    ASSERT_TRUE(layer_->initFromJsonFile(dataFile("timeline.json")));
    EXPECT_TRUE(warned("a timeline without a \"name\" is left out"));
    EXPECT_TRUE(warned("timeline 'noTargets' has no \"actionnodelist\" array; left out"));
    EXPECT_TRUE(warned("timeline 'odd' has a negative or endless \"unittime\"; 0.1 s is used"));
    // Frame 10 adds nothing after frame 20, which is why the duration test still expects 2.0 s for
    // "odd".
    EXPECT_TRUE(warned("timeline key frame 10 comes after frame 20; it takes no time"));
    EXPECT_EQ(layer_->getJsonAnimation("noTargets"), nullptr);
}

// The two moves run back to back: x from 0 to 1.0 s, then y from 1.0 to 2.5 s. At 1.75 s the
// second move is 0.75 s into its 1.5 s, so y is half of 150, or 75.
TEST_F(SceneTimelineTest, StepsLastTheFrameGapTimesTheUnitTime) {
    layer_->playAnimation("walk", true);
    struct Sample {
        double at;  // seconds since play
        float x, y;
    } samples[] = {
        {0.5, kOrigin + 50, kOrigin},  // second step: 10 frames, 1.0 s, 0 -> 100
        {1.0, kOrigin + 100, kOrigin},
        {1.75, kOrigin + 100, kOrigin + 75},  // third step: 15 frames, 1.5 s, 0 -> 150
        {2.5, kOrigin + 100, kOrigin + 150},
    };
    double now = 0;
    for (const auto& s : samples) {
        SCOPED_TRACE(s.at);
        // Sample times count from the play call but advance() takes a difference, so the steps
        // here are 0.5, 0.5, 0.75 and 0.75 s.
        advance(s.at - now);
        now = s.at;
        EXPECT_NEAR(mover_->getPositionX(), s.x, kFrameSlack);
        EXPECT_NEAR(mover_->getPositionY(), s.y, kFrameSlack);
    }
    // The extra tenth carries the clock clearly past the 2.5 s end, so the timeline has finished
    // and the end position can be compared without the frame slack.
    advance(0.1);
    EXPECT_FALSE(layer_->isAnimationPlaying("walk"));
    EXPECT_FLOAT_EQ(mover_->getPositionY(), kOrigin + 150);
}

// "pulse" turns its target to 90 degrees, scales it to 2 x 3 and fades it to 55
// over 1 s, then starts over from the first key frame (0 degrees, 1 x 1, 255).
TEST_F(SceneTimelineTest, ALoopingTimelineTweensRotationScaleAndOpacityAndStartsOver) {
    eng::Node* pulser = layer_->getSubNodeByKey("pulser");
    ASSERT_NE(pulser, nullptr);
    layer_->playAnimation("pulse", true);
    // The part is the time left after whole rounds: 1.25 s is a quarter into the second round, so
    // 22.5 degrees, scale 1.25 x 1.5 and opacity 205. No sample sits on a round boundary, where
    // being one frame off would read the other end of the tween.
    struct Sample {
        double at;   // seconds since play
        float part;  // how far through a round
    } samples[] = {{0.5, 0.5f}, {0.9, 0.9f}, {1.25, 0.25f}, {3.5, 0.5f}};
    constexpr float kFrame = 1.0f / 60;  // one frame of a 1 s round
    double now = 0;
    for (const auto& s : samples) {
        SCOPED_TRACE(s.at);
        advance(s.at - now);
        now = s.at;
        // Each tolerance is the property's full change times one frame, here 90 / 60 = 1.5
        // degrees, plus a little for rounding.
        EXPECT_NEAR(pulser->getRotation(), 90 * s.part, 90 * kFrame + 0.01f);
        EXPECT_NEAR(pulser->getScaleX(), 1 + 1 * s.part, 1 * kFrame + 1e-3f);
        EXPECT_NEAR(pulser->getScaleY(), 1 + 2 * s.part, 2 * kFrame + 1e-3f);
        EXPECT_NEAR(pulser->getOpacity(), 255 - 200 * s.part, 200 * kFrame + 1);
    }
    EXPECT_TRUE(layer_->isAnimationPlaying("pulse"));
}

// Without a restart the walk would be at 2.25 s after the second advance, with x at 100 and y at
// 125. Finding x at 50 and y back at 0 shows that both axes began again from the first key frame.
TEST_F(SceneTimelineTest, PlayingAgainRestartsFromTheFirstKeyFrame) {
    layer_->playAnimation("walk", true);
    advance(1.75);
    EXPECT_NEAR(mover_->getPositionY(), kOrigin + 75, kFrameSlack);
    layer_->playAnimation("walk", true);
    advance(0.5);
    EXPECT_NEAR(mover_->getPositionX(), kOrigin + 50, kFrameSlack);
    EXPECT_NEAR(mover_->getPositionY(), kOrigin, kFrameSlack);
    EXPECT_TRUE(layer_->isAnimationPlaying("walk"));
}

// "fade" lasts 4 s and is only about half a second in when it is checked, so it can have ended
// only because "walk" stopped it.
TEST_F(SceneTimelineTest, StopAllDecidesWhetherTheTargetsOtherActionsGoOn) {
    struct Case {
        bool stopAll;
        bool fadeStillRuns;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stopAll);
        // Clears what the previous case left running, so that each case starts with "fade" alone.
        layer_->stopAllAnimation();
        layer_->playAnimation("fade", true);
        advance(0.5);
        layer_->playAnimation("walk", c.stopAll);
        frames(1);
        EXPECT_EQ(layer_->isAnimationPlaying("fade"), c.fadeStillRuns);
        EXPECT_TRUE(layer_->isAnimationPlaying("walk"));
    }
    layer_->stopAnimation("walk");
    EXPECT_FALSE(layer_->isAnimationPlaying("walk"));
}

TEST_F(SceneTimelineTest, TimelinesRunUnderTheirActionTagInNameOrder) {
    layer_->playAllAnimation(false);
    frames(1);
    // Without stopAll, timelines that share a target run side by side, so both tags are found on
    // each node.
    for (int tag : {101, 103}) EXPECT_NE(mover_->getActionByTag(tag), nullptr) << tag;
    for (int tag : {105, 106}) EXPECT_NE(spinner_->getActionByTag(tag), nullptr) << tag;
    // With stopAll each timeline stops what the ones before it (by name) started on
    // the same target: "walk" after "fade" on the mover, "spin" after "curve".
    layer_->playAllAnimation(true);
    frames(1);
    // "walk" has the lower tag, 101, yet it outlives "fade" with 103, so the starting order
    // follows the names and not the tags.
    EXPECT_EQ(mover_->getActionByTag(103), nullptr);
    EXPECT_NE(mover_->getActionByTag(101), nullptr);
    EXPECT_EQ(spinner_->getActionByTag(105), nullptr);
    EXPECT_NE(spinner_->getActionByTag(106), nullptr);
    layer_->stopAllAnimation();
    for (const char* name : {"walk", "fade", "spin", "curve"}) EXPECT_FALSE(layer_->isAnimationPlaying(name)) << name;
}

TEST_F(SceneTimelineTest, UnknownNamesDoNothing) {
    layer_->playAnimation("unknown", true);
    layer_->stopAnimation("unknown");
    EXPECT_FALSE(layer_->isAnimationPlaying("unknown"));
    EXPECT_FALSE(layer_->isAnimationLoop("unknown"));
    // Nothing else was played in this test, so a count of zero shows that the unknown name started
    // no action on the mover.
    EXPECT_EQ(mover_->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneTimelineTest, TheBezierTweenTakesTheMiddleFourParameters) {
    layer_->playAnimation("curve", true);
    advance(0.5);
    // The curve lasts 1 s, so half a second is progress 0.5; the other four arguments are the
    // control points expected from the file.
    float want = kOrigin + 100 * eng::ease::cubicBezier(0.5f, 0.9f, 0.1f, 1.0f, 0.2f);
    EXPECT_NEAR(spinner_->getPositionX(), want, kFrameSlack);
    // A linear move would be at 50 points here, so the bound of 20 also catches a fallback to
    // linear.
    EXPECT_LT(spinner_->getPositionX(), kOrigin + 20) << "this curve is far below linear at half time";
}

// ---- the tween table ---------------------------------------------------------------------

struct TweenCase {
    int type;
    // The test calls this for every row, so each row needs a function; linear rows hold
    // linearCurve, whose address also marks them as linear.
    float (*curve)(float);  // null: linear
};

float linearCurve(float t) { return t; }
// Gives the table a plain function of one float to point at.
float elasticInCurve(float t) { return eng::ease::elasticIn(t); }

// The last three rows, 28, -2 and 1000, expect a linear step, so numbers without a curve of their
// own must still give a usable action.
const TweenCase kTweens[] = {
    {0, linearCurve},
    {1, eng::ease::sineIn},
    {2, eng::ease::sineOut},
    {3, eng::ease::sineInOut},
    {4, eng::ease::quadIn},
    {5, eng::ease::quadOut},
    {6, eng::ease::quadInOut},
    {7, eng::ease::cubicIn},
    {8, eng::ease::cubicOut},
    {9, eng::ease::cubicInOut},
    {10, eng::ease::quartIn},
    {11, eng::ease::quartOut},
    {12, eng::ease::quartInOut},
    {13, eng::ease::quintIn},
    {14, eng::ease::quintOut},
    {15, eng::ease::quintInOut},
    {16, eng::ease::expoIn},
    {17, eng::ease::expoOut},
    {18, eng::ease::expoInOut},
    {19, eng::ease::circIn},
    {20, eng::ease::circOut},
    {21, eng::ease::circInOut},
    {22, elasticInCurve},
    {23, eng::ease::backOut},
    {24, eng::ease::backInOut},
    {25, eng::ease::bounceIn},
    {26, eng::ease::bounceOut},
    {27, eng::ease::bounceInOut},
    {28, linearCurve},
    {-2, linearCurve},
    {1000, linearCurve},
};

TEST_F(SceneTimelineTest, EveryTweenTypeEasesTheStepWithItsCurve) {
    for (const auto& c : kTweens) {
        SCOPED_TRACE(c.type);
        eng::Node* node = eng::Node::create();
        scene_->addChild(node);
        eng::ActionInterval* eased = kzJsonEaseAction(eng::MoveTo::create(1.0f, eng::Vec2(100, 0)), c.type, {});
        ASSERT_NE(eased, nullptr);
        // Running the action binds it to the node at x 0; the loop below then sets its progress by
        // hand, without the clock. A linear row must read 30 at 0.3 and 80 at 0.8.
        node->runAction(eased);
        // Sampled where the curves of neighbouring rows differ.
        for (float t : {0.3f, 0.8f}) {
            eased->update(t);
            EXPECT_NEAR(node->getPositionX(), 100 * c.curve(t), 1e-3) << "at t=" << t;
        }
        auto curve = kzJsonTweenCurve(c.type, {});
        // A linear type is reported as an empty function, so callers must test the result before
        // calling it.
        EXPECT_EQ(static_cast<bool>(curve), c.curve != linearCurve);
        if (curve) {
            EXPECT_FLOAT_EQ(curve(0.3f), c.curve(0.3f));
        }
        node->removeFromParent();
    }
}

// Only a list of exactly eight counts, and its third to sixth numbers shape the curve. Those four
// on their own, a ninth number or an empty list give no curve.
TEST_F(SceneTimelineTest, TheBezierTweenNeedsExactlyEightNumbers) {
    struct Case {
        std::vector<float> parameters;
        bool bezier;
    } cases[] = {
        {{0, 0, 0.9f, 0.1f, 1.0f, 0.2f, 1, 1}, true},
        {{0.9f, 0.1f, 1.0f, 0.2f}, false},
        {{0, 0, 0.9f, 0.1f, 1.0f, 0.2f, 1, 1, 0}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters.size());
        auto curve = kzJsonTweenCurve(kJsonTweenBezier, c.parameters);
        ASSERT_EQ(static_cast<bool>(curve), c.bezier);
        if (curve) {
            EXPECT_FLOAT_EQ(curve(0.5f), eng::ease::cubicBezier(0.5f, 0.9f, 0.1f, 1.0f, 0.2f));
        }
        eng::ActionInterval* move = eng::MoveTo::create(1.0f, eng::Vec2(100, 0));
        // Without a valid curve the very same action comes back unwrapped, which is why pointers
        // are compared.
        EXPECT_EQ(kzJsonEaseAction(move, kJsonTweenBezier, c.parameters) == move, !c.bezier);
    }
}

}  // namespace
}  // namespace scenetest
