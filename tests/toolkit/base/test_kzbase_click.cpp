// Clicks through the real dispatcher on virtual time: the 15-point tolerance and
// its return, double clicks at 250 and 251 ms, which nodes claim a touch at all,
// the click-or-move-ended rule, cancellation, and handler targets that died.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/toolkit/base/KzTouchTestSupport.h"
#include "toolkit/nodes/KzLayer.h"

namespace kztest {
namespace {

using eng::Vec2;

// The centre of the 40 x 40 test sprite, which therefore covers x from 180 to 220 and y from 280
// to 320.
const Vec2 kAt(200, 300);

class KzClickTest : public KzTouchTest {};

struct ToleranceCase {
    const char* name;
    std::vector<Vec2> path;  // offsets from where the touch began
    bool click;
};

class KzClickToleranceTest : public KzClickTest, public ::testing::WithParamInterface<ToleranceCase> {};

// The limit itself is outside: 14.9 points still clicks and 15 does not, in either direction. Only
// the last position counts, so going 30 points away and returning to (5, 5) is a click, while
// passing (5, 5) and ending 19 points off is not. The touch-ended report comes in both cases.
TEST_P(KzClickToleranceTest, ClickOnlyWhileTheLastMoveIsWithinFifteenPoints) {
    const ToleranceCase& c = GetParam();
    KzSprite* s = makeSprite("btn", kAt, "box.png");
    log_->listenToClicks(s);
    put(s);
    std::vector<Vec2> points{kAt};
    for (const Vec2& off : c.path) points.push_back(kAt + off);
    pressMoveRelease(points);
    EXPECT_EQ(log_->count("btn:click"), c.click ? 1 : 0) << c.name;
    EXPECT_EQ(log_->count("btn:touchended"), 1) << c.name;
}

// The tests are named by index because the case names hold spaces, dots and signs, which a test
// name may not.
INSTANTIATE_TEST_SUITE_P(
    Paths, KzClickToleranceTest,
    ::testing::Values(ToleranceCase{"still", {}, true}, ToleranceCase{"x 14.9", {{14.9f, 0}}, true},
                      ToleranceCase{"y -14.9", {{0, -14.9f}}, true}, ToleranceCase{"x 15", {{15, 0}}, false},
                      ToleranceCase{"y 15", {{0, 15}}, false}, ToleranceCase{"x -15", {{-15, 0}}, false},
                      ToleranceCase{"off and back", {{30, 0}, {5, 5}}, true},
                      ToleranceCase{"back and off", {{5, 5}, {0, 19}}, false}),
    [](const ::testing::TestParamInfo<ToleranceCase>& i) { return "case" + std::to_string(i.index); });

struct DoubleCase {
    int64_t gapMs;
    bool withDoubleHandler;
    int clicks, doubles;
};

class KzDoubleClickTest : public KzClickTest, public ::testing::WithParamInterface<DoubleCase> {};

// The second tap gives a double click in place of a click, not on top of it: at 250 ms the counts
// are one and one, at 251 ms two clicks. Without a double-click handler two taps 100 ms apart stay
// two clicks.
TEST_P(KzDoubleClickTest, SecondReleaseWithinTheIntervalIsADoubleClick) {
    const DoubleCase& c = GetParam();
    KzSprite* s = makeSprite("btn", kAt, "box.png");
    log_->listenToClicks(s, c.withDoubleHandler);
    put(s);
    press(0, kAt);
    release(0, kAt);
    // Nothing else here asks the clock to move, so the gap between the two releases is the case's
    // value to the millisecond.
    advanceMs(c.gapMs);
    press(0, kAt);
    release(0, kAt);
    EXPECT_EQ(log_->count("btn:click"), c.clicks);
    EXPECT_EQ(log_->count("btn:dblclick"), c.doubles);
}

INSTANTIATE_TEST_SUITE_P(Gaps, KzDoubleClickTest,
                         ::testing::Values(DoubleCase{250, true, 1, 1}, DoubleCase{251, true, 2, 0},
                                           DoubleCase{100, false, 2, 0}, DoubleCase{0, true, 1, 1}));

// The interval runs from the previous release, not from the first of the series. The third release
// comes 200 ms after the second but 400 ms after the first, and still counts as a double click.
TEST_F(KzClickTest, AThirdQuickTapIsAnotherDoubleClick) {
    KzSprite* s = makeSprite("btn", kAt, "box.png");
    log_->listenToClicks(s, true);
    put(s);
    for (int i = 0; i < 3; ++i) {
        press(0, kAt);
        release(0, kAt);
        advanceMs(200);
    }
    EXPECT_EQ(log_->events,
              (std::vector<std::string>{"btn:touchable", "btn:click", "btn:touchended", "btn:touchable", "btn:dblclick",
                                        "btn:touchended", "btn:touchable", "btn:dblclick", "btn:touchended"}));
}

// The touchable event marks a claimed touch. The cases use listenTo, which switches no setting on,
// so whether the node can be clicked is decided by each case's setUp alone.
TEST_F(KzClickTest, NodesThatRefuseATouch) {
    struct Case {
        const char* name;
        std::function<void(KzSprite*, eng::Node* parent)> setUp;
        bool claims;
    };
    const std::vector<Case> cases = {
        {"touchAble alone", [](KzSprite* s, eng::Node*) { s->touchAble = true; }, false},
        {"clickable", [](KzSprite* s, eng::Node*) { s->clickAble = true; }, true},
        {"disabled",
         [](KzSprite* s, eng::Node*) {
             s->clickAble = true;
             s->setEnabled(false, false);
         },
         false},
        {"hidden",
         [](KzSprite* s, eng::Node*) {
             s->clickAble = true;
             s->setVisible(false);
         },
         false},
        {"hidden parent",
         [](KzSprite* s, eng::Node* p) {
             s->clickAble = true;
             // Only the parent is hidden and the node's own flag stays visible, so the refusal
             // shows that ancestors are looked at as well.
             p->setVisible(false);
         },
         false},
        {"hidden parent, invisibleTouchAble",
         [](KzSprite* s, eng::Node* p) {
             s->clickAble = true;
             s->setInvisibleTouchAble(true);
             p->setVisible(false);
         },
         true},
    };
    for (const Case& c : cases) {
        log_->events.clear();
        eng::Node* parent = eng::Node::create();
        scene_->addChild(parent);
        KzSprite* s = makeSprite("n", kAt, "box.png");
        log_->listenTo(s);
        c.setUp(s, parent);
        put(s, parent);
        tap(kAt);
        EXPECT_EQ(log_->count("n:touchable"), c.claims ? 1 : 0) << c.name;
        // Each case uses the same spot, so the old node has to go before the next one is tapped
        // there.
        parent->removeFromParent();
    }
}

// The picture reaches 20 points from its centre, so an offset of 19 hits and 21 misses. The node
// space rectangle runs from -20 to 60 on both axes, or x 160 to 240 in the world, which takes in
// the tap at 235. The world rectangle replaces the picture as the hit area: (50, 50) hits, the
// sprite's own centre does not.
TEST_F(KzClickTest, TheHitAreaIsTheContentOrTheCustomRectangle) {
    struct Case {
        const char* name;
        std::function<void(KzSprite*)> setUp;
        Vec2 tapAt;
        bool claims;
    };
    const std::vector<Case> cases = {
        {"content, inside the edge", [](KzSprite*) {}, kAt + Vec2(19, -19), true},
        {"content, just outside", [](KzSprite*) {}, kAt + Vec2(21, 0), false},
        {"node space rectangle", [](KzSprite* s) { s->setCustomizeTouchRect(eng::Rect(-20, -20, 80, 80), true); },
         kAt + Vec2(35, 0), true},
        {"world rectangle, far from the picture",
         [](KzSprite* s) { s->setCustomizeTouchRect(eng::Rect(0, 0, 100, 100), false); }, Vec2(50, 50), true},
        {"world rectangle, on the picture",
         [](KzSprite* s) { s->setCustomizeTouchRect(eng::Rect(0, 0, 100, 100), false); }, kAt, false},
        {"cancelled rectangle",
         [](KzSprite* s) {
             s->setCustomizeTouchRect(eng::Rect(0, 0, 100, 100), false);
             s->cancelCustomizeTouchRect();
         },
         kAt, true},
        {"rotated node, corner of its bounding box", [](KzSprite* s) { s->setRotation(45); }, kAt + Vec2(18, 18),
         false},
    };
    for (const Case& c : cases) {
        log_->events.clear();
        KzSprite* s = makeSprite("n", kAt, "box.png");
        log_->listenToClicks(s);
        c.setUp(s);
        put(s);
        tap(c.tapAt);
        EXPECT_EQ(log_->count("n:click"), c.claims ? 1 : 0) << c.name;
        s->removeFromParent();
    }
}

TEST_F(KzClickTest, WithoutAutomaticRegistrationTheOwnerRegisters) {
    eng::RefPtr<KzLayer> panel(KzLayer::create());  // held: it leaves the stage below
    KzSprite* s = makeSprite("btn", kAt, "box.png");
    log_->listenToClicks(s);
    // The child has to be in the panel before the setting below is made, since the setting is
    // passed on to the children present at that time.
    panel->addChild2(s);
    panel->setAutoRegisterTouchDelegate(false, true);  // reaches the child too
    EXPECT_FALSE(s->autoRegisterTouchDelegate);
    put(panel.get());
    tap(kAt);
    EXPECT_EQ(log_->count("btn:click"), 0);  // nobody registered it
    // With the automatic way off, this call is what makes the node hear touches; the same tap a
    // moment earlier gave nothing.
    s->addTouchDelegate();
    press(0, kAt);
    panel->removeFromParent();  // leaving the stage keeps the touch and the registration
    release(0, kAt);
    EXPECT_EQ(log_->count("btn:click"), 1);
    EXPECT_TRUE(s->isTouchRegistered());
}

TEST_F(KzClickTest, ClickableAndDraggableGetsEitherAClickOrAMoveEnded) {
    KzSprite* s = makeSprite("both", kAt, "box.png");
    log_->listenToClicks(s);
    log_->listenToMoves(s);
    put(s);
    tap(kAt);
    EXPECT_EQ(log_->count("both:click"), 1);
    EXPECT_EQ(log_->count("both:moveended"), 0);
    // Cleared so that the counts below belong to the drag alone.
    log_->events.clear();
    // The 60 points are well past the 15-point click tolerance, so the release ends a move and the
    // node stays where it was dragged.
    drag({kAt, kAt + Vec2(60, 0)}, 0.2);
    EXPECT_EQ(log_->count("both:click"), 0);
    EXPECT_EQ(log_->count("both:moveended"), 1);
    EXPECT_EQ(s->getPosition(), kAt + Vec2(60, 0));
}

// The will-move question comes before the moving report, so a handler is asked before it is told
// of the move. The before-moving event waits for the first move and is not sent on the press, and
// touch-ended closes the list after move-ended.
TEST_F(KzClickTest, EventsOfOneDragComeInOrder) {
    KzSprite* s = makeSprite("tool", kAt, "box.png");
    log_->listenToMoves(s);
    put(s);
    pressMoveRelease({kAt, kAt + Vec2(30, 0)});
    EXPECT_EQ(log_->events, (std::vector<std::string>{"tool:touchable", "tool:beforemoving", "tool:willmoveto",
                                                      "tool:moving", "tool:moveended", "tool:touchended"}));
}

// A cancelled touch that never left the tolerance still produces a click, after the cancelled
// event. A click handler that must not act on a cancel has to take note of that earlier event.
TEST_F(KzClickTest, CancelGivesTouchCancelledThenTheWholeEndedSequence) {
    KzSprite* s = makeSprite("btn", kAt, "box.png");
    log_->listenToClicks(s);
    put(s);
    press(0, kAt);
    frames(1);
    eng::Director::instance().getTouchDispatcher().cancelAllTouches();
    // The cancel went straight to the dispatcher, so the runtime's own touch record is cleared
    // separately before the tap below.
    runtime().touches().forget();
    EXPECT_EQ(log_->events,
              (std::vector<std::string>{"btn:touchable", "btn:touchcancelled", "btn:click", "btn:touchended"}));
    EXPECT_EQ(KzBase::globalMovingTouchId, -1);
    tap(kAt);  // released for good: the next touch is accepted
    EXPECT_EQ(log_->count("btn:click"), 2);
}

TEST_F(KzClickTest, TouchEndedRecordCarriesTheMotionAndTheDuration) {
    KzSprite* s = makeSprite("tool", kAt, "box.png");
    log_->listenToMoves(s);
    put(s);
    press(0, kAt);
    advanceMs(100);
    move(0, kAt + Vec2(40, -10));
    advanceMs(100);
    move(0, kAt + Vec2(25, -30));
    advanceMs(100);
    release(0, kAt + Vec2(25, -30));
    ASSERT_EQ(log_->ended.size(), 1u);
    const KzTouchEvent& e = log_->ended[0];
    EXPECT_EQ(e.moveFromStartInWorld, Vec2(25, -30));
    // The largest distance is kept for each axis by itself and without sign: 40 across from the
    // first move, 30 down from the second. The finger was never at that pair of offsets.
    EXPECT_EQ(e.maxMoveInWorld, Vec2(40, 30));
    // The release is at the same point as the last move, so the final step is zero although the
    // touch as a whole moved.
    EXPECT_EQ(e.moveFromLast, Vec2(0, 0));
    // Three pauses of 100 ms lie between press and release, and no frames are run in between to
    // add to them.
    EXPECT_EQ(e.duration, 300);
    EXPECT_EQ(e.location, kAt + Vec2(25, -30));  // the scene is the parent: its space is the world
}

// Counts calls into a counter that outlives it.
struct CountingTarget : public eng::Ref {
    explicit CountingTarget(int* counter) : calls(counter) {}
    // Points at a variable of the test, so the count can still be read after the target is gone.
    int* calls;
    void onClick(eng::Node*, void*) { ++*calls; }
};

TEST_F(KzClickTest, ADeadTargetIsNeverCalled) {
    int calls = 0;
    // Created with a single reference, which the test owns. The node must not add one of its own,
    // or the release below would leave the target alive and the second tap would count.
    auto* target = new CountingTarget(&calls);
    KzSprite* s = makeSprite("btn", kAt, "box.png");
    s->setOnClick(target, &CountingTarget::onClick);
    put(s);
    tap(kAt);
    ASSERT_EQ(calls, 1);
    target->release();  // the only reference: the target dies
    // The node has to notice the death by itself, as nothing here clears the handler.
    EXPECT_EQ(s->getEventTarget(), nullptr);
    tap(kAt);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(KzBase::globalMovingTouchId, -1);
}

// Taking the node off the stage from inside its own click handler drops the scene's reference
// while the touch is still being worked on. The code that called the handler must cope with that
// and still reset the moving touch id to -1.
TEST_F(KzClickTest, AHandlerMayRemoveTheNodeItClicked) {
    struct Remover : public eng::Ref {
        int clicks = 0;
        void onClick(eng::Node* n, void*) {
            ++clicks;
            n->removeFromParent();
        }
    };
    eng::RefPtr<Remover> remover(new Remover());
    // Gives back the reference that came with new, leaving the RefPtr as the sole owner.
    remover->release();
    KzSprite* s = makeSprite("btn", kAt, "box.png");
    s->setOnClick(remover.get(), &Remover::onClick);
    put(s);
    tap(kAt);
    // The checks go through the remover and the scene because the test holds no reference to the
    // sprite, so it may no longer be used after the tap.
    EXPECT_EQ(remover->clicks, 1);
    EXPECT_EQ(KzBase::globalMovingTouchId, -1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace kztest
