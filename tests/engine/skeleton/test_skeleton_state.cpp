// AnimationState: listener order (start, end, complete, events within a frame and
// across the loop seam), queued entries and their start times, mixing weights,
// time scales and bad requests.
#include <gtest/gtest.h>

#include <sstream>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/harness/LogCapture.h"

using namespace eng;

namespace {

// An AnimationState is stepped by hand and what its listener reports is compared with exact text
// lines. The fixture turns each callback into "track:animation:kind", plus "/"-joined event name
// and int value for key events, and appends it to a shared log. take() empties that log, so an
// expectation covers only what happened since the previous take(). The mixing test reads bone
// values from a Skeleton instead. The names here are indexed by the numeric value of
// TrackEventKind, so their order must match that enum.
const char* kKinds[] = {"start", "end", "complete", "event"};

class StateTest : public skeltest::ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the next line would use chain data that may not have loaded.
        if (HasFatalFailure()) return;
        state = std::make_unique<AnimationState>(*chain.data);
        state->setListener([this](int track, const std::string& anim, TrackEventKind kind, const SkeletonEvent* e) {
            std::ostringstream s;
            s << track << ":" << anim << ":" << kKinds[static_cast<int>(kind)];
            // The event pointer is null for start, end and complete, which is why their lines
            // carry no suffix.
            if (e) s << ":" << e->data->name << "/" << e->intValue;
            log.push_back(s.str());
        });
    }
    // Updates in steps of `step` seconds, `count` times.
    void run(float step, int count) {
        for (int i = 0; i < count; ++i) state->update(step);
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::unique_ptr<AnimationState> state;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// wave lasts 1 second, so this single step crosses both step keys and the loop end; complete comes
// after the keys it passed.
TEST_F(StateTest, StartIsReportedAtOnceAndEventsInTimeOrderWithinOneFrame) {
    ASSERT_NE(state->setAnimation(0, "wave", true), nullptr);
    EXPECT_EQ(take(), (Log{"0:wave:start"}));
    state->update(1.0f);
    EXPECT_EQ(take(), (Log{"0:wave:event:step/1", "0:wave:event:step/2", "0:wave:complete"}));
}

// The second step goes from 0.9 to 1.1 s: it passes tick/8 near the end, then the seam, then
// tick/7 early in the next pass.
TEST_F(StateTest, EventsAcrossTheLoopSeamSurroundComplete) {
    state->setAnimation(0, "stretch", true);
    state->update(0.9f);
    EXPECT_EQ(take(), (Log{"0:stretch:start", "0:stretch:event:tick/7"}));
    state->update(0.2f);
    EXPECT_EQ(take(), (Log{"0:stretch:event:tick/8", "0:stretch:complete", "0:stretch:event:tick/7"}));
}

TEST_F(StateTest, CompleteAfterEveryLoopAndOnceWithoutLoop) {
    struct {
        bool loop;
        int completes;
    } cases[] = {{true, 3}, {false, 1}};
    for (const auto& c : cases) {
        state->setAnimation(0, "blink", c.loop);
        // Drops the start line and, in the second case, the end of the looping entry being
        // replaced.
        take();
        // Quarter seconds are exact in binary floating point, so the steps land exactly on 1, 2
        // and 3 seconds with no rounding to blur the count.
        run(0.25f, 13);  // 3.25 seconds of a 1 second animation
        int completes = 0;
        for (const auto& l : take()) completes += l == "0:blink:complete";
        EXPECT_EQ(completes, c.completes) << "loop " << c.loop;
        // A finished entry without loop stays current on its track until something replaces or
        // clears it.
        ASSERT_NE(state->getCurrent(0), nullptr);
        EXPECT_TRUE(state->getCurrent(0)->isComplete());
    }
}

TEST_F(StateTest, EndWhenReplacedOrCleared) {
    state->setAnimation(0, "wave", true);
    state->setAnimation(1, "blink", true);
    state->setAnimation(0, "stretch", false);
    // The old entry's end comes before the new one's start, and track 1 is untouched by changes on
    // track 0.
    EXPECT_EQ(take(), (Log{"0:wave:start", "1:blink:start", "0:wave:end", "0:stretch:start"}));
    state->clearTrack(0);
    state->clearTrack(0);  // already empty: nothing more
    EXPECT_EQ(take(), (Log{"0:stretch:end"}));
    EXPECT_EQ(state->getCurrent(0), nullptr);
    state->clearTracks();
    EXPECT_EQ(take(), (Log{"1:blink:end"}));
}

TEST_F(StateTest, QueuedEntryStartsAtThePreviousEndMinusTheMix) {
    struct {
        float mix;
        int stepsBefore;
        Log reported;
    } cases[] = {
        {0.0f, 3, {"0:wave:complete", "0:wave:end", "0:blink:start"}},
        {0.25f, 2, {"0:wave:event:step/2", "0:wave:end", "0:blink:start"}},  // key at 0.75 crossed
    };
    for (const auto& c : cases) {
        state->setMix("wave", "blink", c.mix);
        state->setAnimation(0, "wave", false);
        // A delay of 0 asks for a computed start: the previous entry's length minus the pair's
        // mix. With a mix of 0.25 that is 1.0 - 0.25 = 0.75, reached on the third quarter step;
        // with no mix it is 1.0, reached on the fourth.
        const TrackEntry* queued = state->addAnimation(0, "blink", false, 0);
        ASSERT_NE(queued, nullptr);
        EXPECT_FLOAT_EQ(queued->delay(), 1.0f - c.mix);
        run(0.25f, c.stepsBefore);
        EXPECT_EQ(state->getCurrent(0)->animationName(), "wave") << "mix " << c.mix;
        take();
        state->update(0.25f);
        const TrackEntry* now = state->getCurrent(0);
        EXPECT_EQ(now->animationName(), "blink") << "mix " << c.mix;
        EXPECT_NEAR(now->time(), 0.0f, 1e-6f);
        // With a mix, wave is still fading out here although its end has already been reported.
        EXPECT_EQ(now->mixingFrom() != nullptr, c.mix > 0);
        EXPECT_EQ(take(), c.reported) << "mix " << c.mix;
        state->clearTracks();
    }
}

// A positive delay is used as given. After 1.1 s with a delay of 1.0, blink starts with the 0.1 s
// left over instead of at zero.
TEST_F(StateTest, QueuedEntryKeepsTheOvershootAndDelayOnAnEmptyTrack) {
    state->setAnimation(0, "wave", false);
    state->addAnimation(0, "blink", false, 1.0f);
    state->update(1.1f);
    EXPECT_EQ(state->getCurrent(0)->animationName(), "blink");
    EXPECT_NEAR(state->getCurrent(0)->time(), 0.1f, 1e-5f);

    state->clearTrack(0);
    take();
    // With nothing playing on track 1 the delay runs by itself: 0.2 s is short of 0.3, and 0.4 s
    // starts the entry at 0.1, far enough to cross tick/7 in the same update.
    const TrackEntry* later = state->addAnimation(1, "stretch", true, 0.3f);
    EXPECT_FALSE(later->hasStarted());
    state->update(0.2f);
    EXPECT_TRUE(take().empty());
    state->update(0.2f);
    EXPECT_TRUE(later->hasStarted());
    EXPECT_NEAR(later->time(), 0.1f, 1e-5f);
    EXPECT_EQ(take(), (Log{"1:stretch:start", "1:stretch:event:tick/7"}));
}

TEST(StateMix, HalfWayThroughAMixBlendsHalfAndHalf) {
    // Both keys of each animation hold the same value, so the pose depends on the mix weight alone
    // and not on the playing time.
    const char* json = R"({"bones":[{"name":"root"}],"animations":{
        "up":{"bones":{"root":{"rotate":[{"time":0,"angle":90},{"time":2,"angle":90}],
                              "translate":[{"time":0,"x":10,"y":0},{"time":2,"x":10,"y":0}]}}},
        "down":{"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":2,"angle":0}],
                                "translate":[{"time":0,"x":0,"y":0},{"time":2,"x":0,"y":0}]}}}}})";
    auto data = SkeletonJson(nullptr).readText(json);
    ASSERT_TRUE(data);
    struct {
        bool pairMix;
        float step;
        float rotation, x;
        bool stillMixing;
    } cases[] = {
        {true, 0.2f, 45, 5, true},          // pair mix 0.4 s: half-way
        {false, 0.25f, 67.5f, 7.5f, true},  // default mix 1 s: a quarter of the way
        {true, 0.5f, 0, 0, false},          // past the mix: only the new one
    };
    // The new animation's weight is elapsed time over mix time. For 0.25 of 1 s it is 0.25, so
    // rotation is 90 x 0.75 = 67.5 and x is 10 x 0.75 = 7.5. A pair mix takes precedence over
    // defaultMix.
    for (const auto& c : cases) {
        AnimationState state(*data);
        state.defaultMix = 1.0f;
        if (c.pairMix) state.setMix("up", "down", 0.4f);
        Skeleton skeleton(*data);
        state.setAnimation(0, "up", true);
        state.update(0.5f);
        state.setAnimation(0, "down", true);
        state.update(c.step);
        state.apply(skeleton);
        EXPECT_NEAR(skeleton.bones()[0].rotation, c.rotation, 1e-3f) << c.step;
        EXPECT_NEAR(skeleton.bones()[0].x, c.x, 1e-3f) << c.step;
        EXPECT_EQ(state.getCurrent(0)->mixingFrom() != nullptr, c.stillMixing) << c.step;
    }
}

TEST_F(StateTest, TimeScalesMultiply) {
    struct {
        float stateScale, entryScale, expected;
    } cases[] = {{1, 1, 0.25f}, {2, 1, 0.5f}, {2, 0.5f, 0.25f}, {0, 1, 0}};
    for (const auto& c : cases) {
        state->timeScale = c.stateScale;
        TrackEntry* e = state->setAnimation(0, "wave", true);
        // The entry's scale belongs to this entry alone, so it is set again for each case; 0.25 s
        // x 2 x 0.5 advances it by 0.25 s.
        e->timeScale = c.entryScale;
        state->update(0.25f);
        EXPECT_NEAR(e->time(), c.expected, 1e-6f) << c.stateScale << " x " << c.entryScale;
    }
}

TEST_F(StateTest, BadRequestsAreLoggedNoOps) {
    eng::test::LogCapture capture(eng::LogLevel::Warn);
    EXPECT_EQ(state->setAnimation(0, "fly", true), nullptr);
    EXPECT_TRUE(capture.contains("no animation 'fly'"));
    EXPECT_EQ(state->addAnimation(-1, "wave", true, 0), nullptr);
    EXPECT_EQ(state->getCurrent(5), nullptr);
    state->update(-1.0f);
    EXPECT_TRUE(capture.contains("bad delta"));
    // None of the refused calls may reach the listener.
    EXPECT_TRUE(log.empty());
}

// The callback replaces the entry whose complete is being reported, so update() must cope with its
// current entry changing under it. The nested end and start lines follow complete directly.
TEST_F(StateTest, ListenerMayStartAnotherAnimation) {
    state->setListener([this](int track, const std::string& anim, TrackEventKind kind, const SkeletonEvent*) {
        log.push_back(anim + ":" + kKinds[static_cast<int>(kind)]);
        if (kind == TrackEventKind::Complete && anim == "blink") state->setAnimation(track, "wave", false);
    });
    state->setAnimation(0, "blink", false);
    state->update(1.0f);
    EXPECT_EQ(take(), (Log{"blink:start", "blink:event", "blink:complete", "blink:end", "wave:start"}));
    EXPECT_EQ(state->getCurrent(0)->animationName(), "wave");
}

}  // namespace
