// The runtime both runners share: the app's launch, background and foreground
// (called once each way, fingers cancelled on the way out), the per-frame hook,
// the keys, its refusals (an app that will not launch, a screenshot before any
// frame, virtual frames on wall time) and frames paced on wall time. Also the demo
// app's lifecycle on the director.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/touch/Touch.h"
#include "host/common/FrameSchedule.h"
#include "host/demo/DemoApp.h"
#include "tests/harness/HeadlessTest.h"

namespace eng::test {
namespace {

// An app that writes down the order of the runtime's calls, so a test can compare the whole
// sequence and catch an extra or repeated call.
class RecordingApp : public host::App {
public:
    // Set this to false before launching to play an app that refuses to start.
    bool launchAnswer = true;
    std::vector<std::string> calls;
    // Starts at -1, which no real time step can be, so a frame hook that never ran fails the check
    // on the step.
    float lastDt = -1;
    // The scene is started before the answer is given, so even a refused launch leaves the
    // director with a scene. That makes the refusal test stricter: a running scene alone must not
    // bring frame hooks.
    bool launch() override {
        calls.push_back("launch");
        Director::instance().runWithScene(Scene::create());
        return launchAnswer;
    }
    void enterBackground() override { calls.push_back("background"); }
    void enterForeground() override { calls.push_back("foreground"); }
    void onFrame(float dt) override {
        calls.push_back("frame");
        lastDt = dt;
    }
};

// Hears keys and finger cancellations.
class ListeningLayer : public Layer {
public:
    // Touches and keys are both switched on here, so a test only has to add the layer to the
    // running scene.
    static ListeningLayer* create() {
        auto* l = createAutoreleased<ListeningLayer>();
        l->setTouchEnabled(true);
        l->setKeypadEnabled(true);
        return l;
    }
    // Claims the finger, which makes this layer the one to be told when the touch is cancelled.
    bool onTouchBegan(Touch*) override { return true; }
    void onTouchCancelled(Touch*) override { heard += "c"; }
    void keyBackClicked() override { heard += "B"; }
    void keyMenuClicked() override { heard += "M"; }
    // One letter per event in order of arrival: c for a cancelled finger, B for back, M for menu.
    std::string heard;

protected:
    ENG_CREATABLE
    ListeningLayer() = default;
};

class RuntimeTest : public HeadlessTest {
protected:
    RecordingApp app;
};

// Each direction is called twice. The second call must leave a warning and not reach the app, so
// the list holds one background and one foreground.
TEST_F(RuntimeTest, BackgroundAndForegroundReachTheAppOnceEach) {
    ASSERT_TRUE(runtime().launch(app));
    captureWarnings();
    runtime().enterBackground();
    runtime().enterBackground();
    runtime().enterForeground();
    runtime().enterForeground();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "foreground"}));
    EXPECT_TRUE(warned("enterBackground: already in the background"));
    EXPECT_TRUE(warned("enterForeground: not in the background"));
}

// The calls are cleared after enterBackground, because that call records an entry of its own. What
// is left to see is whether the three frames add any.
TEST_F(RuntimeTest, FrameHookGetsTheTimeStepAndSleepsInTheBackground) {
    ASSERT_TRUE(runtime().launch(app));
    frames(2);
    EXPECT_NEAR(app.lastDt, 1.0f / 60, 1e-4f);
    runtime().enterBackground();
    app.calls.clear();
    frames(3);
    EXPECT_TRUE(app.calls.empty());
}

// The layer can be added only after the launch, since the app's launch is what gives the director
// its running scene. Two fingers are down, so two cancellations are expected, and the touch count
// must drop to zero. Keys sent afterwards still reach the layer while the runtime is in the
// background.
TEST_F(RuntimeTest, GoingToTheBackgroundCancelsFingersThatAreDown) {
    ASSERT_TRUE(runtime().launch(app));
    ListeningLayer* layer = ListeningLayer::create();
    Director::instance().getRunningScene()->addChild(layer);
    ASSERT_TRUE(press(0, Vec2(100, 100)));
    ASSERT_TRUE(press(1, Vec2(200, 200)));
    runtime().enterBackground();
    EXPECT_EQ(layer->heard, "cc");
    EXPECT_EQ(runtime().touches().fingersDown(), 0u);
    runtime().keyBack();
    runtime().keyMenu();
    EXPECT_EQ(layer->heard, "ccBM");
}

// The app's launch does run and is recorded once; the refusal lies in the runtime's answer and in
// the frame that follows without a hook.
TEST_F(RuntimeTest, AnAppThatWillNotLaunchIsRefused) {
    app.launchAnswer = false;
    captureWarnings();
    EXPECT_FALSE(runtime().launch(app));
    EXPECT_TRUE(warned("the app refused to launch"));
    frames(1);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch"})) << "no frame hook for an app that did not start";
}

// Nothing is launched and no frame is run here. The picture comes back empty and saving one
// reports false.
TEST_F(RuntimeTest, NoScreenshotBeforeTheFirstFrame) {
    captureWarnings();
    EXPECT_TRUE(screenshot().empty());
    EXPECT_TRUE(warned("screenshot: no frame has been drawn yet"));
    EXPECT_FALSE(saveScreenshot("never.png"));
}

// The request is for one second, yet no frame may run, because virtual frames cannot step a clock
// that follows real time.
TEST_F(RuntimeTest, VirtualFramesRefuseTheWallClock) {
    Clock::instance().useWallTime();
    captureWarnings();
    EXPECT_EQ(runtime().runVirtual(1000000), 0);
    EXPECT_TRUE(warned("runVirtual: the clock runs on wall time"));
    // The clock is one shared instance, so virtual time is put back for whatever uses it next.
    Clock::instance().useVirtualTime();
}

// Wall time: the runner's pacer is asked to wait for each frame's slot on the 60 Hz
// grid; a pacer that oversleeps makes later slots pass, and those frames are dropped,
// never run back to back; the stretch's last frame always runs. The wall clock is
// the test's own: frames take no time on it, and the pacers move it on.
TEST_F(RuntimeTest, WallTimeFramesWaitForTheirSlotsAndDropMissedOnes) {
    ASSERT_TRUE(runtime().launch(app));
    Clock& clock = Clock::instance();
    int64_t wallUs = 5'000'000;
    clock.useTimeSource([&wallUs] { return wallUs; });
    captureWarnings();
    EXPECT_EQ(runtime().run(host::framesToMicros(6)), 0) << "no pacer, no frames";
    EXPECT_TRUE(warned("wall time without a pacer"));

    std::vector<int64_t> dues;
    runtime().setWallPacer([&](int64_t untilUs) {
        dues.push_back(untilUs);
        wallUs = std::max(wallUs, untilUs);  // sleeps to the slot exactly
    });
    const int64_t start = wallUs;
    EXPECT_EQ(runtime().run(host::framesToMicros(6)), 6);
    const std::vector<int64_t> six = host::frameEnds(host::framesToMicros(6));
    ASSERT_EQ(dues.size(), 6u) << "every frame waited for its slot";
    for (size_t i = 0; i < dues.size(); ++i) EXPECT_EQ(dues[i], start + six[i]) << "slot " << i;
    EXPECT_EQ(wallUs - start, host::framesToMicros(6)) << "six frames take a tenth of a second";

    // A pacer that oversleeps by three frames. After each wait the next two slots
    // are gone (dropped), the one after runs at once, being late, and the next
    // waits again: frames 1, 4, 5, 8, 9 and the last of twelve run.
    const int64_t overUs = 3 * host::framesToMicros(1);
    dues.clear();
    runtime().setWallPacer([&](int64_t untilUs) {
        dues.push_back(untilUs);
        wallUs = std::max(wallUs, untilUs + overUs);
    });
    const int64_t again = wallUs;
    const std::vector<int64_t> twelve = host::frameEnds(host::framesToMicros(12));
    EXPECT_EQ(runtime().run(host::framesToMicros(12)), 6);
    EXPECT_EQ(dues, (std::vector<int64_t>{again + twelve[0], again + twelve[4], again + twelve[8]}));
    clock.useVirtualTime();
}

// The frame count is taken just before leaving, so thirty frames asked for in the background must
// add nothing to it. After the return one frame adds exactly one, and its time step is 0, which
// keeps actions and timers from jumping ahead by the time spent away.
TEST_F(RuntimeTest, DemoAppPausesTheDirectorAndTheMusicInTheBackground) {
    host::DemoApp demo;
    ASSERT_TRUE(runtime().launch(demo));
    frames(2);
    EXPECT_EQ(audio().musicPath(), "sound/background1.mp3");
    unsigned before = Director::instance().getTotalFrames();
    runtime().enterBackground();
    EXPECT_TRUE(Director::instance().isPaused());
    EXPECT_TRUE(audio().musicPaused());
    frames(30);
    EXPECT_EQ(Director::instance().getTotalFrames(), before) << "nothing is drawn in the background";
    runtime().enterForeground();
    EXPECT_FALSE(Director::instance().isPaused());
    EXPECT_FALSE(audio().musicPaused());
    frames(1);
    EXPECT_EQ(Director::instance().getTotalFrames(), before + 1);
    EXPECT_EQ(Director::instance().getDeltaTime(), 0.0f) << "the time away is not played back";
}

}  // namespace
}  // namespace eng::test
