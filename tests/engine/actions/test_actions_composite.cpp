// Sequences, spawns, repeats, speed and easing wrappers on a real node: calls fire
// once and in order however the frames fall, repeats land exactly, reverses undo.
#include "ActionTestSupport.h"

namespace eng {
namespace {

using testing_support::ActionFixture;
using testing_support::kFrame;
using testing_support::LogCapture;

// Runs composed actions on one node and checks two traces: the log string, which shows the order
// and number of calls made by note, and the node's properties. Positions part-way through are
// compared with a tolerance, while end values must match exactly, whether time comes in small
// frames or one huge one. The parameterised suites for repeats and easing use tables of factories,
// because an action must be built afresh for each run.
class Composite : public ActionFixture {
protected:
    CallFunc* note(const std::string& s) {
        // The text is captured by value because the call fires later, when the argument is gone.
        return CallFunc::create([this, s] { log += s; });
    }
    std::string log;
};

struct FramePattern {
    const char* name;
    int count;
    float dt;
};

const FramePattern kPatterns[] = {
    {"one_huge_frame", 1, 100.0f},
    {"sixty_hertz", 150, kFrame},
    {"coarse_frames", 9, 0.3f},
    {"frame_equal_to_step", 6, 0.25f},
};

class SequenceFrames : public Composite, public ::testing::WithParamInterface<FramePattern> {};

// The parts last 0.5 + 0.25 + 3 x 0.1 + 0.25 = 1.3 s, and calls take no time. The two moves take
// the node from (10, 20) to (20, 25).
TEST_P(SequenceFrames, CallsFireOnceInOrderAndMovesLandExactly) {
    const FramePattern& p = GetParam();
    run(Sequence::create(note("a"), MoveBy::create(0.5f, Vec2(10, 0)), note("b"), note("c"), DelayTime::create(0.25f),
                         Repeat::create(Sequence::create(note("r"), DelayTime::create(0.1f)), 3),
                         MoveBy::create(0.25f, Vec2(0, 5)), note("d")));
    frames(p.count, p.dt);
    EXPECT_EQ(log, "abcrrrd");
    EXPECT_EQ(node->getPosition(), Vec2(20, 25));
    EXPECT_EQ(running(), 0u);
    // Further frames after the end must not fire any call again.
    frames(5);
    EXPECT_EQ(log, "abcrrrd");
}

INSTANTIATE_TEST_SUITE_P(Patterns, SequenceFrames, ::testing::ValuesIn(kPatterns),
                         [](const auto& p) { return std::string(p.param.name); });

// The calls are due at 0 s, 0.5 s and 0.75 s, which are frames 1, 30 and 45. The lambdas read the
// loop counter by reference, so each records the frame in progress.
TEST_F(Composite, CallsFireOnTheFrameTheirTurnComes) {
    std::vector<int> at;
    int frame = 0;
    auto mark = [&] { return CallFunc::create([&] { at.push_back(frame); }); };
    run(Sequence::create(mark(), DelayTime::create(0.5f), mark(), DelayTime::create(0.25f), mark()));
    for (frame = 1; frame <= 60; ++frame) frames(1);
    EXPECT_EQ(at, (std::vector<int>{1, 30, 45}));
}

TEST_F(Composite, EmptyAndNullEntriesAreHarmless) {
    LogCapture logs;
    Sequence* seq = Sequence::create({note("a"), nullptr, note("b")});
    ASSERT_NE(seq, nullptr);
    EXPECT_TRUE(logs.contains("Sequence: action 1 is null, skipped"));
    EXPECT_EQ(seq->size(), 2u);
    run(seq);
    // An empty sequence must end at once and not stay behind as a running action.
    run(Sequence::create(std::vector<FiniteTimeAction*>{}));
    frames(1);
    EXPECT_EQ(log, "ab");
    EXPECT_EQ(running(), 0u);
}

// inner builds a new action for each run, read picks the property that action changes, and
// expected is its final value, not the change.
struct RepeatCase {
    const char* name;
    std::function<FiniteTimeAction*()> inner;
    unsigned times;
    std::function<float(Node*)> read;
    float expected;
};

// The results add up from the reset state: 10 + 7 x 1.5 = 20.5 for x, 2 x 2 x 2 = 8 for scale, 12
// x 30 = 360 for rotation and 255 - 20 x 10 = 55 for opacity. Small errors in each pass would pile
// up and miss these values.
const RepeatCase kRepeats[] = {
    {"move_by", [] { return MoveBy::create(0.1f, Vec2(1.5f, 0)); }, 7, [](Node* n) { return n->getPositionX(); },
     20.5f},
    {"scale_by", [] { return ScaleBy::create(0.2f, 2); }, 3, [](Node* n) { return n->getScaleX(); }, 8.0f},
    {"rotate_by", [] { return RotateBy::create(1.0f / 3, 30); }, 12, [](Node* n) { return n->getRotation(); }, 360.0f},
    {"fade_by", [] { return FadeBy::create(0.05f, -10); }, 20, [](Node* n) { return float(n->getOpacity()); }, 55.0f},
};

class RepeatExact : public ActionFixture, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatExact, EveryPassRestartsAndTheEndIsExact) {
    const RepeatCase& c = GetParam();
    for (float dt : {kFrame, 1000.0f}) {
        SCOPED_TRACE(dt);
        // The node is reused for both frame lengths, so whatever the first run changed is put
        // back.
        node->setPosition(10, 20);
        node->setScale(1);
        node->setRotation(0);
        node->setOpacity(255);
        run(Repeat::create(c.inner(), c.times));
        // Either one 1000 s frame or 300 small ones, which is 5 s and enough for the longest case,
        // the 4 s rotation.
        frames(dt > 1 ? 1 : 60 * 5, dt);
        EXPECT_EQ(running(), 0u);
        EXPECT_EQ(c.read(node.get()), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RepeatExact, ::testing::ValuesIn(kRepeats),
                         [](const auto& p) { return std::string(p.param.name); });

// A pass of zero length uses up no time, so all five have to fit into the first frame.
TEST_F(Composite, RepeatOfAnInstantRunsItEveryPassInOneStep) {
    run(Repeat::create(note("x"), 5));
    frames(1);
    EXPECT_EQ(log, "xxxxx");
}

// Each pass lasts 0.25 s, so 60 frames give four calls. The single 1 s frame must give four more;
// dropping the time left over after a pass would lose some of them.
TEST_F(Composite, RepeatForeverCarriesLeftoverTimeIntoTheNextPass) {
    run(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), note("t"))));
    frames(60);
    EXPECT_EQ(log, "tttt");
    frames(1, 1.0f);
    EXPECT_EQ(log, "tttttttt");
    EXPECT_EQ(running(), 1u);
}

// A delay that takes a new length each time it starts, the way a random delay does:
// `created` at creation, then the next of `lengths` on every start.
class ChangingDelay : public ActionInterval {
public:
    static ChangingDelay* create(float created, std::vector<float> lengths) {
        return createAutoreleased<ChangingDelay>(created, std::move(lengths));
    }
    bool init(float created, std::vector<float> lengths) {
        lengths_ = std::move(lengths);
        return initWithDuration(created);
    }
    // The copy gets the current length and the whole list, but its own position in the list starts
    // again at the first entry.
    ChangingDelay* clone() const override { return create(getDuration(), lengths_); }
    // Sets the new length after the base class has started, and wraps round at the end of the
    // list. The list must not be empty, because the index is taken modulo its size.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        setDuration(lengths_[next_++ % lengths_.size()]);
    }

private:
    std::vector<float> lengths_;
    // Not reset on a restart, so every pass of an enclosing repeat moves on to the next length.
    size_t next_ = 0;
};

TEST_F(Composite, AChildThatRedrawsItsLengthMovesTheRestOfTheSequence) {
    std::vector<int> at;
    int frame = 0;
    run(RepeatForever::create(Sequence::create(ChangingDelay::create(1.0f, {0.5f, 0.25f, 1.0f}),
                                               CallFunc::create([&] { at.push_back(frame); }))));
    for (frame = 1; frame <= 140; ++frame) frames(1);
    EXPECT_EQ(at, (std::vector<int>{30, 45, 105, 135}));
}

// At double rate, 15 frames count as 0.5 s and x goes from 10 to 60; 30 frames at half rate add
// 25. The last quarter at rate 4 needs under four frames, so 12 are plenty, and the surplus must
// not carry x past 110.
TEST_F(Composite, SpeedScalesTimeAndCanChangeMidway) {
    Speed* fast = Speed::create(MoveBy::create(1, Vec2(100, 0)), 2);
    run(fast);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
    fast->setSpeed(0.5f);
    frames(30);  // 0.5 s more at half rate: another quarter of the way
    EXPECT_NEAR(node->getPositionX(), 85, 1e-3f);
    EXPECT_EQ(running(), 1u);
    fast->setSpeed(4);
    frames(12);
    EXPECT_EQ(node->getPositionX(), 110);
    EXPECT_EQ(running(), 0u);
}

// The bad rate is logged and the move stands still; it does not run backwards.
TEST_F(Composite, SpeedRejectsANegativeRateAndHolds) {
    LogCapture logs;
    run(Speed::create(MoveBy::create(1, Vec2(100, 0)), -3));
    EXPECT_TRUE(logs.contains("Speed: rate"));
    frames(30);
    EXPECT_EQ(node->getPositionX(), 10);
}

// The spawn lasts as long as its longest child, 1 s. The fade is done at 0.5 s and must stay at 0
// while the move, then at 60, goes on.
TEST_F(Composite, SpawnRunsChildrenTogetherAndShortOnesHoldTheirEnd) {
    run(Spawn::create(MoveBy::create(1, Vec2(100, 0)), FadeOut::create(0.5f), note("s")));
    frames(1);
    EXPECT_EQ(log, "s");
    frames(29);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 110);
    EXPECT_EQ(log, "s");
    EXPECT_EQ(running(), 0u);
}

// Within one frame each child catches up completely before the next one steps. The log is
// therefore "abrr", although by time alone the first "r" at 0.2 s would come before "b" at 0.3 s.
TEST_F(Composite, SpawnedSequencesFireTheirCallsOnceUnderOneHugeFrame) {
    run(Spawn::create(Sequence::create(note("a"), DelayTime::create(0.3f), note("b")),
                      Repeat::create(Sequence::create(DelayTime::create(0.2f), note("r")), 2),
                      MoveBy::create(1, Vec2(5, 0))));
    frames(1, 30.0f);
    EXPECT_EQ(log, "abrr");
    EXPECT_EQ(node->getPositionX(), 15);
    EXPECT_EQ(running(), 0u);
}

TEST_F(Composite, EasedActionsFollowTheirCurveAndLandExactly) {
    run(EaseQuadraticIn::create(MoveBy::create(1, Vec2(100, 0))));
    frames(30);
    // Half-way through, the quadratic curve gives 0.5 x 0.5 = 0.25, so x is 10 + 25 = 35.
    EXPECT_NEAR(node->getPositionX(), 35, 1e-3f);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 110);

    float highest = 0;
    run(EaseBackOut::create(MoveTo::create(1, Vec2(210, 20))));
    // Stepped a frame at a time because the peak lies between start and end and would be missed by
    // checking the end alone.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        highest = std::max(highest, node->getPositionX());
    }
    EXPECT_GT(highest, 210.0f);  // overshoots, then settles
    EXPECT_EQ(node->getPositionX(), 210);
}

// Control points at one third and two thirds of the diagonal make the curve a straight line, so a
// quarter of the time gives a quarter of the way: 10 + 25 = 35.
TEST_F(Composite, EaseBezierWithStraightControlsIsLinear) {
    run(EaseBezier::create(MoveBy::create(1, Vec2(100, 0)), 1.0f / 3, 1.0f / 3, 2.0f / 3, 2.0f / 3));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 35, 1e-2f);
}

// Both directions run in a single frame. The call has no opposite, so its reverse simply calls
// again, hence "mm"; the move, scale and rotation must return exactly to their starting values.
TEST_F(Composite, ReverseOfASequenceUndoesIt) {
    Sequence* there = Sequence::create(MoveBy::create(0.5f, Vec2(40, 0)), note("m"),
                                       EaseSineIn::create(ScaleBy::create(0.5f, 2)), RotateBy::create(0.2f, 45));
    Sequence* back = there->reverse();
    ASSERT_NE(back, nullptr);
    run(Sequence::create(there, back));
    frames(1, 10.0f);
    EXPECT_EQ(log, "mm");
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_EQ(node->getScale(), 1);
    EXPECT_EQ(node->getRotation(), 0);
}

// An action that knows only its end value has nothing to turn back to. One such child makes the
// reverse of the whole sequence null, so no partly reversed sequence comes out.
TEST_F(Composite, ReverseOfAbsoluteActionsIsRefusedWithALogLine) {
    LogCapture logs;
    EXPECT_EQ(MoveTo::create(1, Vec2())->reverse(), nullptr);
    EXPECT_TRUE(logs.contains("MoveTo has no reverse"));
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2()), FadeTo::create(1, 3))->reverse(), nullptr);
    EXPECT_TRUE(logs.contains("FadeTo has no reverse"));
}

// The fade takes only the first half of the spawn, so in reverse it must wait 0.5 s and take the
// second half. At 1.5 s the move is half-way back at 60 while opacity is still 255 - 100 = 155.
TEST_F(Composite, SpawnReverseKeepsChildrenEndingTogether) {
    Spawn* s = Spawn::create(MoveBy::create(1, Vec2(100, 0)), FadeBy::create(0.5f, -100));
    run(Sequence::create(s, s->reverse()));
    frames(90);  // 1 s out, then half-way back: the fade's reverse has not started yet
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 155);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getOpacity(), 255);
}

// The copy is made after the original was handed to the manager, yet moves its own node from 0 to
// 10. Both calls write to the same log, since the copied function keeps its capture.
TEST_F(Composite, CloneRunsIndependentlyOfTheOriginal) {
    RefPtr<Node> other = Node::create();
    Sequence* a = Sequence::create(MoveBy::create(1, Vec2(10, 0)), note("a"));
    run(a);
    run(a->clone(), other.get());
    frames(60);
    EXPECT_EQ(node->getPositionX(), 20);
    EXPECT_EQ(other->getPositionX(), 10);
    EXPECT_EQ(log, "aa");
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

struct EaseCase {
    const char* name;
    std::function<EaseAction*(ActionInterval*)> make;
    std::function<float(float)> curve, reverseCurve;
};

// A reversed curve is 1 - f(1 - t), which turns "in" into "out" and leaves the "in-out" curves as
// they are. For the bezier, each control point is subtracted from 1 and the two swap places:
// (0.25, 0.1) and (0.25, 1.0) become (0.75, 0.0) and (0.75, 0.9). The elastic period stays the
// same both ways.
const EaseCase kEases[] = {
    {"sine_in", EaseSineIn::create, ease::sineIn, ease::sineOut},
    {"quad_out", EaseQuadraticOut::create, ease::quadOut, ease::quadIn},
    {"cubic_in_out", EaseCubicInOut::create, ease::cubicInOut, ease::cubicInOut},
    {"quart_in", EaseQuarticIn::create, ease::quartIn, ease::quartOut},
    {"quint_out", EaseQuinticOut::create, ease::quintOut, ease::quintIn},
    {"expo_in_out", EaseExponentialInOut::create, ease::expoInOut, ease::expoInOut},
    {"circ_in", EaseCircleIn::create, ease::circIn, ease::circOut},
    {"back_in_out", EaseBackInOut::create, ease::backInOut, ease::backInOut},
    {"bounce_out", EaseBounceOut::create, ease::bounceOut, ease::bounceIn},
    {"elastic_in_period", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.45f); },
     [](float t) { return ease::elasticIn(t, 0.45f); }, [](float t) { return ease::elasticOut(t, 0.45f); }},
    {"elastic_out", [](ActionInterval* a) { return EaseElasticOut::create(a); }, ease::elasticOutDefault,
     ease::elasticInDefault},
    {"bezier", [](ActionInterval* a) { return EaseBezier::create(a, 0.25f, 0.1f, 0.25f, 1.0f); },
     [](float t) { return ease::cubicBezier(t, 0.25f, 0.1f, 0.25f, 1.0f); },
     [](float t) { return ease::cubicBezier(t, 0.75f, 0.0f, 0.75f, 0.9f); }},
};

class EaseWrappers : public testing_support::ActionFixture, public ::testing::WithParamInterface<EaseCase> {};

// Checks a quarter of the way into each direction, because symmetric "in-out" curves pass through
// one half at the middle, where they look linear. For quad_out the curve is 0.4375 at 0.25, so x
// is 53.75; on the way back quadIn gives 0.0625, so x is 110 - 6.25 = 103.75. The turning point
// and the end must be exact.
TEST_P(EaseWrappers, ShapeTheInnerActionAndTheirReverseMirrorsIt) {
    const EaseCase& c = GetParam();
    EaseAction* there = c.make(MoveBy::create(1, Vec2(100, 0)));
    ASSERT_NE(there, nullptr);
    EaseAction* back = there->reverse();
    ASSERT_NE(back, nullptr);
    run(Sequence::create(there, back));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 10 + 100 * c.curve(0.25f), 1e-3f);
    frames(45);
    EXPECT_EQ(node->getPositionX(), 110);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 110 - 100 * c.reverseCurve(0.25f), 1e-3f);
    frames(45);
    EXPECT_EQ(node->getPositionX(), 10);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EaseWrappers, ::testing::ValuesIn(kEases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace eng
