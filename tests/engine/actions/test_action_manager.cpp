// The action manager with real nodes: tags, counts, pausing, the lifetime of
// targets and finished actions, and callbacks that stop, add or remove things
// in the middle of an update. Bad input is refused with a log line.
#include "ActionTestSupport.h"

namespace eng {
namespace {

using testing_support::ActionFixture;
using testing_support::LogCapture;

// Drives the shared action manager by hand: run adds an action unpaused, and time passes only when
// frames calls update, so each test knows on which frame an action ends. At 60 Hz, 30 frames make
// half a second. Several callbacks call back into the manager during an update; what they remove
// must not step again, and what they add waits for the next frame. Weak references show who owns
// what, which works only once the autorelease pool has been drained of the reference held since
// creation.
class Manager : public ActionFixture {
protected:
    Action* tagged(Action* a, int tag) {
        a->setTag(tag);
        return a;
    }
    // Ten seconds is far more than the tests using it let pass, so their counts change through
    // removal and not because a move has finished.
    Action* longMove() { return MoveBy::create(10, Vec2(1, 0)); }
};

// Removal by tag takes the oldest match: twoA goes first and twoB is found next. After one is
// stopped, two more actions with tags 2 and 3 bring the count to 3; removing all with tag 2 leaves
// 1. When the last action goes, the target's entry goes too, so targetCount is 0.
TEST_F(Manager, TagsFindAndStopTheFirstMatch) {
    Action* one = tagged(longMove(), 1);
    Action* twoA = tagged(longMove(), 2);
    Action* twoB = tagged(longMove(), 2);
    run(one);
    run(twoA);
    run(twoB);
    EXPECT_EQ(running(), 3u);
    EXPECT_EQ(node->getActionByTag(2), twoA);
    EXPECT_EQ(manager().getActionByTag(7, node.get()), nullptr);
    node->stopActionByTag(2);
    EXPECT_EQ(running(), 2u);
    EXPECT_EQ(node->getActionByTag(2), twoB);
    // twoA can still be read after its removal because the autorelease pool, drained in TearDown,
    // holds it.
    EXPECT_FALSE(twoA->isRunning());
    node->stopAction(one);
    EXPECT_EQ(running(), 1u);
    run(tagged(longMove(), 2));
    run(tagged(longMove(), 3));
    manager().removeAllActionsByTag(2, node.get());
    EXPECT_EQ(running(), 1u);
    EXPECT_EQ(node->getActionByTag(2), nullptr);
    node->stopActionByTag(3);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(manager().targetCount(), 0u);
}

// The half-second move must be gone on frame 30 and the one-second move on frame 60, with no extra
// frame for rounding. The endless repeat is what remains.
TEST_F(Manager, CountsDropAsActionsFinish) {
    run(MoveBy::create(0.5f, Vec2(1, 0)));
    run(MoveBy::create(1, Vec2(1, 0)));
    run(RepeatForever::create(RotateBy::create(1, 10)));
    frames(30);
    EXPECT_EQ(running(), 2u);
    frames(30);
    EXPECT_EQ(running(), 1u);
}

// The move covers 1 unit a frame, so 10 frames take x from 10 to 20. The 100 paused frames must
// not count as elapsed time; otherwise x would jump to the end on resuming instead of needing the
// remaining 50 frames to reach 70.
TEST_F(Manager, PausedTargetsHoldStill) {
    run(MoveBy::create(1, Vec2(60, 0)));
    frames(10);
    manager().pauseTarget(node.get());
    EXPECT_TRUE(manager().isTargetPaused(node.get()));
    frames(100);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3f);
    manager().resumeTarget(node.get());
    frames(50);
    EXPECT_EQ(node->getPositionX(), 70);
}

// The first call creates the target's entry as paused. The second finds that entry, so its false
// does not wake the target, and both moves stay at the start.
TEST_F(Manager, PausedFlagAppliesToANewTargetOnly) {
    RefPtr<Node> other = Node::create();
    manager().addAction(MoveBy::create(1, Vec2(5, 0)), other.get(), true);
    manager().addAction(MoveBy::create(1, Vec2(5, 0)), other.get(), false);
    frames(60);
    EXPECT_EQ(other->getPositionX(), 0);
    EXPECT_EQ(running(other.get()), 2u);
}

TEST_F(Manager, FinishedActionIsReleasedAfterItsLastStep) {
    WeakRef<Action> weak(MoveBy::create(1, Vec2(1, 0)));
    run(weak.get());
    // Drops the pool's reference, leaving the manager as the one owner; without this the weak
    // reference would stay set after the move ends.
    AutoreleasePool::current().drain();
    ASSERT_TRUE(weak);  // the manager holds it now
    frames(60);
    EXPECT_FALSE(weak);
}

// Nothing but the manager holds the node after the drain. The half-second move ends on frame 30,
// so the node is alive after 29 frames and gone after one more.
TEST_F(Manager, TargetStaysAliveWhileItHasActions) {
    Node* loose = Node::create();
    WeakRef<Node> weak(loose);
    run(MoveBy::create(0.5f, Vec2(1, 0)), loose);
    AutoreleasePool::current().drain();
    frames(29);
    ASSERT_TRUE(weak);
    frames(1);
    EXPECT_FALSE(weak);
}

// A single 5 s frame is long enough to run the whole sequence, so only the removal can stop it.
// The callback that removes it still finishes and logs "b", but "c" and the move do not happen.
TEST_F(Manager, CallbackStoppingItsSequenceEndsItThere) {
    std::string log;
    // Declared before the sequence is built because the callback captures it by reference; it is
    // assigned by the time frames runs the callback.
    Sequence* seq = nullptr;
    seq = Sequence::create(CallFunc::create([&] { log += "a"; }), CallFunc::create([&] {
                               manager().removeAction(seq);
                               log += "b";
                           }),
                           CallFunc::create([&] { log += "c"; }), MoveBy::create(1, Vec2(5, 0)));
    run(seq);
    frames(1, 5.0f);
    EXPECT_EQ(log, "ab");
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(running(), 0u);
}

// The new move is added during the update but gets no share of that frame: it is counted as
// running while the node is still at (10, 20). Thirty frames later it is half-way, at 10 + 30 =
// 40.
TEST_F(Manager, CallbackReplacingAllActionsStartsTheNewOneNextFrame) {
    run(Sequence::create(CallFunc::create([&] {
        node->stopAllActions();
        run(MoveBy::create(1, Vec2(60, 0)));
    })));
    run(MoveBy::create(1, Vec2(0, 100)));  // stopped by the callback before it steps
    frames(1);
    EXPECT_EQ(running(), 1u);
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3f);
}

// The outcome depends on order: node was added first, so its callback empties the other target
// before that target's turn in the same update.
TEST_F(Manager, CallbackStoppingAnotherTargetKeepsItFromStepping) {
    RefPtr<Node> later = Node::create();
    run(CallFunc::create([&] { later->stopAllActions(); }));
    run(MoveBy::create(1, Vec2(100, 0)), later.get());
    frames(1);
    EXPECT_EQ(later->getPositionX(), 0);
    EXPECT_EQ(running(later.get()), 0u);
}

class ManagerRemoval : public Manager {
protected:
    void SetUp() override {
        Manager::SetUp();
        parent = Node::create();
        Node* c = Node::create();
        parent->addChild(c);
        child.reset(c);  // owned by the parent only
        // The pool still refers to the new child; draining it makes the parent the sole owner, so
        // that removal from the parent can really free it.
        AutoreleasePool::current().drain();
    }
    RefPtr<Node> parent;
    WeakRef<Node> child;
};

// Removal from the parent drops the last outside owner in the middle of the child's own update.
// The manager must keep the child alive until the callback returns, skip the rest of the sequence
// and the second action, and let go by the end of the update.
TEST_F(ManagerRemoval, CallbackRemovingTheTargetStopsItsActionsAndFreesItAfterTheUpdate) {
    std::string log;
    bool aliveDuringCallback = false;
    run(Sequence::create(CallFuncN::create([&](Node* n) {
                             n->removeFromParent();
                             // Stored here because the child is already gone when the checks run.
                             aliveDuringCallback = static_cast<bool>(child);
                             log += "removed";
                         }),
                         CallFunc::create([&] { log += "after"; })),
        child.get());
    run(MoveBy::create(1, Vec2(5, 0)), child.get());
    frames(1);
    EXPECT_EQ(log, "removed");
    EXPECT_TRUE(aliveDuringCallback);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_FALSE(child);
}

// The fade ends on frame 30 and RemoveSelf follows in that same frame, so after 29 frames the node
// is still in the tree with both actions. The call behind RemoveSelf is dropped with the rest.
TEST_F(ManagerRemoval, RemoveSelfAfterAFadeTakesTheNodeOutOfTheTree) {
    std::string log;
    run(Sequence::create(FadeOut::create(0.5f), RemoveSelf::create(), CallFunc::create([&] { log += "x"; })),
        child.get());
    run(RepeatForever::create(RotateBy::create(1, 90)), child.get());
    frames(29);
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(running(child.get()), 2u);
    frames(1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_FALSE(child);  // its other action stopped with it, so nothing keeps it
    EXPECT_EQ(log, "");
}

TEST_F(Manager, RemoveSelfWithoutParentIsANoOpWithALogLine) {
    LogCapture logs;
    run(RemoveSelf::create());
    frames(1);
    EXPECT_TRUE(logs.contains("RemoveSelf: the node has no parent"));
    EXPECT_EQ(running(), 0u);
}

TEST_F(Manager, BadCallsAreRefusedWithALogLine) {
    LogCapture logs;
    manager().addAction(nullptr, node.get(), false);
    EXPECT_TRUE(logs.contains("addAction: action is null"));
    manager().addAction(longMove(), nullptr, false);
    EXPECT_TRUE(logs.contains("addAction: target is null"));
    Action* a = longMove();
    run(a);
    // Adding the same action twice is refused, not queued, so the count stays at 1.
    run(a);
    EXPECT_TRUE(logs.contains("addAction: action (tag -1) is already running"));
    EXPECT_EQ(running(), 1u);
    // An action without a tag carries -1, as the line above shows, so accepting -1 here would stop
    // untagged actions by accident.
    manager().removeActionByTag(Action::kInvalidTag, node.get());
    EXPECT_TRUE(logs.contains("removeActionByTag: -1 is not a valid tag"));
    EXPECT_EQ(running(), 1u);
}

struct BadCreate {
    const char* name;
    // A function rather than a finished action, so that creation runs inside the test, after the
    // log capture has started.
    std::function<Action*()> make;
    const char* logLine;
};

const BadCreate kBadCreates[] = {
    {"repeat_null", [] { return Repeat::create(nullptr, 2); }, "Repeat: action is null"},
    {"repeat_zero", [] { return Repeat::create(DelayTime::create(1), 0); }, "Repeat: needs at least one pass"},
    {"forever_null", [] { return RepeatForever::create(nullptr); }, "RepeatForever: action is null"},
    {"speed_null", [] { return Speed::create(nullptr, 1); }, "Speed: action is null"},
    {"jump_no_hops", [] { return JumpBy::create(1, Vec2(), 5, 0); }, "JumpBy: 0 jumps"},
    {"blink_none", [] { return Blink::create(1, 0); }, "Blink: 0 blinks"},
    {"fade_by_too_far", [] { return FadeBy::create(1, 300); }, "FadeBy: delta 300"},
    {"call_empty", [] { return CallFunc::create(nullptr); }, "CallFunc: empty function"},
    {"call_n_empty", [] { return CallFuncN::create(nullptr); }, "CallFuncN: empty function"},
    {"nan_duration", [] { return MoveBy::create(NAN, Vec2()); }, "duration nan is not finite"},
    {"ease_null", [] { return EaseSineIn::create(nullptr); }, "EaseAction: action is missing"},
};

class BadCreation : public ActionFixture, public ::testing::WithParamInterface<BadCreate> {};

TEST_P(BadCreation, ReturnsNullWithTheReason) {
    LogCapture logs;
    EXPECT_EQ(GetParam().make(), nullptr);
    EXPECT_TRUE(logs.contains(GetParam().logLine)) << logs.last();
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadCreation, ::testing::ValuesIn(kBadCreates),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace eng
