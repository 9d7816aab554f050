// The fade through a colour: which scene runs, which lifecycle calls have come,
// what the screen shows at a quarter, three quarters and the end, and that touches
// are held off meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/TimingActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/engine/scene/SceneTestEnv.h"

namespace eng::test {
namespace {

// A scene filled with one colour that logs its lifecycle.
Logged<Scene>* colorScene(const std::string& name, Color3B color, std::vector<std::string>* log) {
    auto* s = Logged<Scene>::create(name, log);
    s->addChild(LayerColor::create(Color4B(color, 255)));
    return s;
}

class TransitionFadeTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        red = colorScene("red", Color3B(255, 0, 0), &log);
        blue = colorScene("blue", Color3B(0, 0, 255), &log);
        director().runWithScene(red.get());
        frame();
        log.clear();
    }
    const uint8_t* centre() {
        shot = screen();
        return shot.pixel(kScreen / 2, kScreen / 2);
    }

    std::vector<std::string> log;
    RefPtr<Logged<Scene>> red, blue;  // kept across frames, as a page keeps its next scene
    Image shot;
};

TEST_F(TransitionFadeTest, WhiteFadeOverOneSecond) {
    director().replaceScene(TransitionFade::create(1.0f, blue.get(), Color3B::white()));
    frame(50);  // the transition takes over; its clock starts now
    auto* fade = dynamic_cast<TransitionFade*>(director().getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"red.willExit"}));
    EXPECT_FALSE(director().getTouchDispatcher().isDispatchEnabled());

    frames(5, 50);  // a quarter: the red page half veiled in white
    EXPECT_TRUE(red->isRunning());
    EXPECT_FALSE(blue->isRunning());
    EXPECT_TRUE(pixelNear(centre(), Color4B(255, 128, 128, 255), 4));

    frames(10, 50);  // three quarters: the blue page coming out of the white
    EXPECT_FALSE(red->isRunning());
    EXPECT_TRUE(blue->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"red.willExit", "red.exit", "red.cleanup", "blue.enter"}));
    EXPECT_TRUE(pixelNear(centre(), Color4B(128, 128, 255, 255), 4));
    EXPECT_EQ(director().getRunningScene(), fade);

    frames(5, 50);  // the end
    EXPECT_EQ(director().getRunningScene(), blue.get());
    EXPECT_EQ(log,
              (std::vector<std::string>{"red.willExit", "red.exit", "red.cleanup", "blue.enter", "blue.didFinish"}));
    EXPECT_TRUE(pixelNear(centre(), Color4B(0, 0, 255, 255), 1));
    EXPECT_TRUE(director().getTouchDispatcher().isDispatchEnabled());
    frame();
    EXPECT_EQ(red->referenceCount(), 1u) << "the transition must let go of the old scene";
}

TEST_F(TransitionFadeTest, DefaultColourIsBlack) {
    director().replaceScene(TransitionFade::create(1.0f, blue.get()));
    frame(50);
    frames(10, 50);  // half-way: fully veiled
    EXPECT_TRUE(pixelNear(centre(), Color4B(0, 0, 0, 255), 2));
}

TEST_F(TransitionFadeTest, ANewerSwitchCutsTheFadeShort) {
    RefPtr<Logged<Scene>> green(colorScene("green", Color3B(0, 255, 0), &log));
    director().replaceScene(TransitionFade::create(1.0f, blue.get(), Color3B::white()));
    frame(50);
    frames(12, 50);  // blue has entered
    director().replaceScene(green.get());
    frame(50);
    EXPECT_EQ(director().getRunningScene(), green.get());
    EXPECT_FALSE(red->isRunning());
    EXPECT_FALSE(blue->isRunning()) << "the half-entered scene must leave too";
    EXPECT_TRUE(director().getTouchDispatcher().isDispatchEnabled());
    EXPECT_TRUE(pixelNear(centre(), Color4B(0, 255, 0, 255), 1));
}

// A node that turns for ever from the moment it is built, as a page's pulsing
// buttons do, and says when it is gone through a flag it shares with the test:
// a node still held when the test body returns (let go in the tear-down) then
// marks a flag that is still there.
class Turning : public Node {
public:
    static Turning* create(std::shared_ptr<bool> gone) {
        auto* n = createAutoreleased<Turning>();
        n->gone_ = std::move(gone);
        n->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
        return n;
    }
    ~Turning() override {
        if (gone_) *gone_ = true;
    }

protected:
    ENG_CREATABLE
    Turning() = default;

private:
    std::shared_ptr<bool> gone_;
};

// A switch asked for and overtaken before its scene entered: that scene never
// shows, and what it started while it was built must not outlive it.
struct OvertakenSwitch {
    const char* name;
    bool fadeIn;       // the first switch fades in; otherwise it cuts
    int framesBefore;  // 50 ms frames before the newer switch
    bool newerFades;
};
void PrintTo(const OvertakenSwitch& c, std::ostream* os) { *os << c.name; }

class OvertakenSwitchTest : public TransitionFadeTest, public ::testing::WithParamInterface<OvertakenSwitch> {};

TEST_P(OvertakenSwitchTest, LetsGoOfTheSceneThatNeverEntered) {
    const OvertakenSwitch& c = GetParam();
    auto gone = std::make_shared<bool>(false);
    {
        Scene* unseen = Scene::create();
        unseen->addChild(Turning::create(gone));
        director().replaceScene(c.fadeIn ? TransitionFade::create(1.0f, unseen) : unseen);
    }
    frames(c.framesBefore, 50);
    Scene* newer = blue.get();
    director().replaceScene(c.newerFades ? TransitionFade::create(1.0f, newer) : newer);
    frames(25, 50);
    EXPECT_EQ(director().getRunningScene(), blue.get());
    EXPECT_TRUE(*gone) << "the overtaken scene's turning node is still held";
    EXPECT_EQ(director().getActionManager().targetCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Switches, OvertakenSwitchTest,
                         ::testing::Values(OvertakenSwitch{"FadeCutByACutBeforeHalfWay", true, 4, false},
                                           OvertakenSwitch{"FadeCutByAFadeBeforeHalfWay", true, 4, true},
                                           OvertakenSwitch{"FadeAndACutInOneFrame", true, 0, false},
                                           OvertakenSwitch{"TwoCutsInOneFrame", false, 0, false},
                                           OvertakenSwitch{"ACutThenAFadeInOneFrame", false, 0, true}),
                         [](const ::testing::TestParamInfo<OvertakenSwitch>& p) { return std::string(p.param.name); });

TEST_F(TransitionFadeTest, ASceneAskedForAgainByTheNewerSwitchKeepsItsActions) {
    auto gone = std::make_shared<bool>(false);
    Scene* again = Scene::create();
    Turning* turning = Turning::create(gone);
    again->addChild(turning);
    director().replaceScene(again);
    director().replaceScene(TransitionFade::create(1.0f, again));
    frames(25, 50);
    ASSERT_EQ(director().getRunningScene(), again);
    EXPECT_EQ(director().getActionManager().numberOfRunningActionsInTarget(turning), 1u);
    float before = turning->getRotation();
    frame(100);
    EXPECT_NE(turning->getRotation(), before) << "the scene shown after all must still turn";
}

TEST_F(TransitionFadeTest, NullIncomingSceneGivesNoTransition) {
    captureWarnings();
    EXPECT_EQ(TransitionFade::create(1.0f, nullptr), nullptr);
    EXPECT_TRUE(warned("no incoming scene"));
}

}  // namespace
}  // namespace eng::test
