// Each property action on a real node at 60 Hz: the value at start, half-way and
// at the end, the frame on which it finishes, and shortest-path rotation.
#include <functional>

#include "ActionTestSupport.h"

namespace eng {
namespace {

using testing_support::ActionFixture;
using Values = std::vector<float>;

// Checks property actions by running them on a fixture node and reading the node back. A table row
// holds an action factory, a node setup, a reader that turns the property into a float vector, and
// the expected values, so two test bodies serve the whole table: one steps frame by frame, the
// other takes a single oversized step. RotateTo has its own table because the direction of travel
// matters as well as the end angle. Instant actions are checked after one frame. The node is set
// up before run(), so that the action starts from the prepared state.
Values pos(Node* n) { return {n->getPositionX(), n->getPositionY()}; }
Values scale(Node* n) { return {n->getScaleX(), n->getScaleY()}; }
Values rotation(Node* n) { return {n->getRotation()}; }
// The cast is needed because an integer channel inside braces would be a narrowing conversion to
// float, which does not compile.
Values opacity(Node* n) { return {static_cast<float>(n->getOpacity())}; }
Values color(Node* n) {
    const Color3B& c = n->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}
Values visible(Node* n) { return {n->isVisible() ? 1.0f : 0.0f}; }

struct ValueCase {
    const char* name;
    // A factory rather than a ready action: the table is built before main() and both test bodies
    // use each row, so each test makes its own action.
    std::function<Action*()> make;  // every action lasts 1 s
    std::function<void(Node*)> prepare;
    std::function<Values(Node*)> read;
    Values start, half, end;
    // Applies to the half-way check only; start and end are compared with tolerance 0, which means
    // exact equality.
    float halfTolerance;  // channels round to whole numbers
};

// Stands in for "no setup": calling an empty std::function would throw std::bad_function_call.
void none(Node*) {}
// Two control points, then the end point, all relative to where the node starts.
BezierConfig arc() { return {Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}; }

// The node starts at (10, 20), scale 1, rotation 0, opacity 255, white.
const ValueCase kValues[] = {
    {"MoveTo", [] { return MoveTo::create(1, Vec2(110, -80)); }, none, pos, {10, 20}, {60, -30}, {110, -80}, 1e-3f},
    {"MoveBy", [] { return MoveBy::create(1, Vec2(30, 40)); }, none, pos, {10, 20}, {25, 40}, {40, 60}, 1e-3f},
    {"ScaleTo", [] { return ScaleTo::create(1, 3); }, none, scale, {1, 1}, {2, 2}, {3, 3}, 1e-4f},
    {"ScaleToXY", [] { return ScaleTo::create(1, 2, 0.5f); }, none, scale, {1, 1}, {1.5f, 0.75f}, {2, 0.5f}, 1e-4f},
    {"ScaleByXY",
     [] { return ScaleBy::create(1, 4, 0); },
     [](Node* n) { n->setScale(0.5f); },
     scale,
     {0.5f, 0.5f},
     {1.25f, 0.25f},
     {2, 0},
     1e-4f},
    {"RotateBy",
     [] { return RotateBy::create(1, 90); },
     [](Node* n) { n->setRotation(30); },
     rotation,
     {30},
     {75},
     {120},
     1e-3f},
    {"FadeOut", [] { return FadeOut::create(1); }, none, opacity, {255}, {127.5f}, {0}, 1.0f},
    {"FadeIn",
     [] { return FadeIn::create(1); },
     [](Node* n) { n->setOpacity(0); },
     opacity,
     {0},
     {127.5f},
     {255},
     1.0f},
    {"FadeTo", [] { return FadeTo::create(1, 55); }, none, opacity, {255}, {155}, {55}, 1.0f},
    {"FadeByDown", [] { return FadeBy::create(1, -100); }, none, opacity, {255}, {205}, {155}, 1.0f},
    {"FadeByClamped",
     [] { return FadeBy::create(1, 100); },
     [](Node* n) { n->setOpacity(200); },
     opacity,
     {200},
     {250},
     {255},
     1.0f},
    {"TintTo",
     [] { return TintTo::create(1, Color3B(0, 128, 255)); },
     none,
     color,
     {255, 255, 255},
     {127.5f, 191.5f, 255},
     {0, 128, 255},
     1.0f},
    {"TintBy",
     [] { return TintBy::create(1, -255, -55, 0); },
     none,
     color,
     {255, 255, 255},
     {127.5f, 227.5f, 255},
     {0, 200, 255},
     1.0f},
    // One hop of 50 peaks half-way; two hops are back on the ground half-way.
    {"JumpByOne",
     [] { return JumpBy::create(1, Vec2(100, 0), 50, 1); },
     none,
     pos,
     {10, 20},
     {60, 70},
     {110, 20},
     1e-2f},
    {"JumpByTwo",
     [] { return JumpBy::create(1, Vec2(100, 0), 50, 2); },
     none,
     pos,
     {10, 20},
     {60, 20},
     {110, 20},
     1e-2f},
    {"JumpTo", [] { return JumpTo::create(1, Vec2(50, 20), 10, 1); }, none, pos, {10, 20}, {30, 30}, {50, 20}, 1e-2f},
    // B(0.5) of 0, (0,100), (100,100), (100,0) is (50, 75).
    {"BezierBy", [] { return BezierBy::create(1, arc()); }, none, pos, {10, 20}, {60, 95}, {110, 20}, 1e-2f},
    {"BezierTo",
     [] {
         // The points of arc() shifted by the start position (10, 20), so the absolute curve
         // passes through the same places as the relative one.
         return BezierTo::create(1, {Vec2(10, 120), Vec2(110, 120), Vec2(110, 20)});
     },
     none,
     pos,
     {10, 20},
     {60, 95},
     {110, 20},
     1e-2f},
    {"DelayTime", [] { return DelayTime::create(1); }, none, pos, {10, 20}, {10, 20}, {10, 20}, 0},
    // Two blinks: hidden in the first half of each half-second, visible again when done.
    {"Blink", [] { return Blink::create(1, 2); }, none, visible, {1}, {0}, {1}, 0},
};

class ActionValues : public ActionFixture, public ::testing::WithParamInterface<ValueCase> {};

void expectValues(const Values& got, const Values& want, float tol, const char* when) {
    // Protects the indexing below: a row whose expected list has the wrong length stops here
    // instead of reading past the end.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        if (tol == 0) EXPECT_EQ(got[i], want[i]) << when << " [" << i << "]";
        else
            EXPECT_NEAR(got[i], want[i], tol) << when << " [" << i << "]";
    }
}

TEST_P(ActionValues, StartHalfEndAndFinishFrame) {
    const ValueCase& c = GetParam();
    c.prepare(node.get());
    run(c.make());
    // No frame has run yet, so this proves that starting an action leaves the node untouched.
    expectValues(c.read(node.get()), c.start, 0, "start");
    frames(30);
    // FadeByClamped shows the arithmetic: 200 + 100 * 0.5 = 250 here, while the end would be 300
    // and has to stop at 255.
    expectValues(c.read(node.get()), c.half, c.halfTolerance, "half-way");
    // 30 + 29 = 59 frames, one short of a second at 60 Hz. The action must still be running here
    // and be gone after the 60th, so time summed in floats may end it neither a frame early nor a
    // frame late.
    frames(29);
    EXPECT_EQ(running(), 1u) << "finished early";
    frames(1);
    EXPECT_EQ(running(), 0u) << "not finished after 1 s";
    expectValues(c.read(node.get()), c.end, 0, "end");  // exact, no float residue
}

TEST_P(ActionValues, OneHugeFrameLandsOnTheEnd) {
    const ValueCase& c = GetParam();
    c.prepare(node.get());
    run(c.make());
    // One step fifty times as long as the action. Progress has to stop at 1: unclamped, MoveBy
    // would carry x to 10 + 30 * 50 = 1510 instead of 40.
    frames(1, 50.0f);
    EXPECT_EQ(running(), 0u);
    expectValues(c.read(node.get()), c.end, 0, "end");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ActionValues, ::testing::ValuesIn(kValues),
                         [](const auto& p) { return std::string(p.param.name); });

struct RotateCase {
    const char* name;
    float from, to, half;
};

// The half value is the start plus half the short turn, not wrapped into 0..360. From 350 to 10
// the difference is -340, which becomes +20, so half-way reads 360. From 720 to 90 the start
// counts as 0, giving +90 and 765. An exact half turn goes the negative way.
const RotateCase kRotations[] = {
    {"across_zero_up", 350, 10, 360},          {"across_zero_down", 10, 350, 0},
    {"three_quarters_goes_back", 0, 270, -45}, {"half_turn_goes_anticlockwise", 0, 180, -90},
    {"negative_start", -170, 170, -180},       {"wound_up_start", 720, 90, 765},
    {"same_angle_other_lap", 30, 390, 30},
};

class RotateToShortest : public ActionFixture, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateToShortest, TurnsTheShortWayAndLandsOnTheAngleAskedFor) {
    const RotateCase& c = GetParam();
    node->setRotation(c.from);
    run(RotateTo::create(1, c.to));
    frames(30);
    EXPECT_NEAR(node->getRotation(), c.half, 1e-3f);
    frames(30);
    // Exact, and not merely the same direction: 350 turned by +20 is 370, yet the node must read
    // 10.
    EXPECT_EQ(node->getRotation(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Angles, RotateToShortest, ::testing::ValuesIn(kRotations),
                         [](const auto& p) { return std::string(p.param.name); });

using InstantActions = ActionFixture;

TEST_F(InstantActions, DoTheirWorkOnTheFirstStep) {
    run(Hide::create());
    frames(1);
    EXPECT_FALSE(node->isVisible());
    // Relies on Hide having left the node invisible; the steps of this test build on each other.
    run(ToggleVisibility::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
    run(Place::create(Vec2(-5, 7)));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(-5, 7));
    EXPECT_EQ(running(), 0u);
}

TEST_F(InstantActions, CallFuncNGetsTheNodeThatRunsIt) {
    Node* seen = nullptr;
    // The lambda writes to a local by reference, which is fine because the frame that calls it
    // runs before the test returns.
    run(CallFuncN::create([&](Node* n) { seen = n; }));
    frames(1);
    EXPECT_EQ(seen, node.get());
}

}  // namespace
}  // namespace eng
