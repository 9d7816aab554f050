// The toolkit's instant actions inside engine sequences: each does its work only
// when the sequence reaches it and the sequence carries on behind it; the remove
// step takes the node out with its other actions; bad targets are a log line.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/toolkit/actions/ActionsTestScene.h"
#include "toolkit/actions/KzActions.h"

namespace kzactions_test {
namespace {

// What a case works on: the node that runs the sequence, another node, a child.
struct Stage {
    // Runs the sequence. Steps made without a node, such as KzActionSetZOrder, act on this one,
    // while show and hide are given a node of their own.
    KzSprite* runner = nullptr;
    KzSprite* other = nullptr;
    KzSprite* child = nullptr;
    // Filled in by the arrange function of the StopEffect case and read by its make function; the
    // other cases leave it at kNoSound.
    unsigned effect = KzUtils::kNoSound;
};

// The test calls arrange, then make, then applied twice. Because arrange runs first, make can use
// what it left in the Stage, such as a playing effect. The applied function has to be false before
// the step runs, so a case whose end state is also its starting state needs an arrange that moves
// away from it, as ShowOther does by hiding the node first.
struct StepCase {
    std::string name;
    std::function<void(Stage&)> arrange;
    std::function<eng::FiniteTimeAction*(Stage&)> make;
    std::function<bool(Stage&)> applied;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class InstantStep : public ActionsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(InstantStep, WorksWhenReachedAndTheSequenceGoesOn) {
    const StepCase& c = GetParam();
    Stage stage;
    stage.runner = addSprite();
    stage.other = addSprite();
    stage.child = addSprite(stage.runner);
    c.arrange(stage);
    // The step is built here, before any time passes, so only its running is delayed. A step that
    // did its work on creation would be caught by the first check below.
    std::shared_ptr<bool> done = runAround(stage.runner, c.make(stage));

    // The step is due at 0.2 s and the flag at 0.4 s. The checks fall at 0.1 s, 0.3 s and 0.5 s,
    // in the middle of each stretch, so rounding to whole frames cannot tip a result.
    advance(0.1);
    EXPECT_FALSE(c.applied(stage)) << "applied before the sequence reached it";
    advance(0.2);
    EXPECT_TRUE(c.applied(stage)) << "not applied once reached";
    EXPECT_FALSE(*done);
    advance(0.2);
    EXPECT_TRUE(*done) << "the sequence stopped at the step";
}

// The last argument names each test after its case, so case names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, InstantStep,
    ::testing::Values(
        StepCase{"ShowOther", [](Stage& s) { s.other->setVisible(false); },
                 [](Stage& s) { return KzActionShow::create(s.other); },
                 [](Stage& s) { return s.other->isVisible() && s.runner->isVisible(); }},
        StepCase{"HideOtherLeavesRunnerVisible", [](Stage&) {}, [](Stage& s) { return KzActionHide::create(s.other); },
                 [](Stage& s) { return !s.other->isVisible() && s.runner->isVisible(); }},
        StepCase{"SetZOrderReordersSiblings", [](Stage&) {}, [](Stage&) { return KzActionSetZOrder::create(5); },
                 [](Stage& s) {
                     // Sorting first makes the child order reflect the current z orders before it
                     // is read. The runner was added before its sibling, so it can only be last in
                     // the list once its order of 5 has taken effect.
                     s.runner->getParent()->sortAllChildren();
                     return s.runner->getLocalZOrder() == 5 && s.runner->getParent()->getChildren().back() == s.runner;
                 }},
        StepCase{"SetEnabledRecursive", [](Stage&) {}, [](Stage&) { return KzActionSetEnabled::create(false, true); },
                 [](Stage& s) { return !s.runner->isEnabled() && !s.child->isEnabled() && s.other->isEnabled(); }},
        StepCase{"SetEnabledNotRecursive", [](Stage&) {},
                 [](Stage&) { return KzActionSetEnabled::create(false, false); },
                 [](Stage& s) { return !s.runner->isEnabled() && s.child->isEnabled(); }},
        StepCase{"SetUserTag", [](Stage&) {}, [](Stage&) { return KzActionSetUserTag::create(3.5f); },
                 [](Stage& s) { return s.runner->getUserTag() == 3.5f; }},
        StepCase{"StopEffect",
                 [](Stage& s) {
                     // The effect is registered by its path and then played by its bare name, so
                     // this line has to come before playEffect.
                     KzUtils::addEffect("sound/button.mp3");
                     s.effect = KzUtils::playEffect("button", true);
                     ASSERT_NE(s.effect, KzUtils::kNoSound);
                 },
                 [](Stage& s) { return KzActionStopEffect::create(s.effect); },
                 [](Stage& s) {
                     // With any other backend the cast gives null and applied returns false, so
                     // the case fails at the check after the step and does not pass unnoticed.
                     auto* audio = dynamic_cast<eng::RecordingAudioBackend*>(&eng::AudioEngine::instance().backend());
                     return audio && audio->effectState(static_cast<int>(s.effect)) ==
                                         eng::RecordingAudioBackend::EffectState::Stopped;
                 }}),
    [](const ::testing::TestParamInfo<StepCase>& p) { return p.param.name; });

TEST_F(ActionsTest, RemoveAfterFadeTakesTheNodeOutAndStopsItsOtherActions) {
    KzSprite* sprite = addSprite();
    // Removal drops the parent's reference, and the checks after it still read the sprite, so the
    // test holds one of its own.
    eng::RefPtr<KzSprite> keep(sprite);
    sprite->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f), KzActionRemove::create()));
    // A second, endless action on the same sprite. It would never finish by itself, so a count of
    // zero running actions later can only come from the removal.
    sprite->runAction(eng::RepeatForever::create(eng::MoveBy::create(1.0f, eng::Vec2(100, 0))));

    // At 0.4 s the 0.5 s fade is still running and the sprite must still have its parent. The next
    // advance brings the time to 0.6 s, past the fade and the removal right behind it.
    advance(0.4);
    EXPECT_EQ(sprite->getParent(), parent_);
    advance(0.2);
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    // Sampled after the removal and compared exactly: a move still running at 100 points a second
    // would shift it by about 50 in the next half second.
    float x = sprite->getPositionX();
    advance(0.5);
    EXPECT_EQ(sprite->getPositionX(), x) << "the move went on after the removal";
}

TEST_F(ActionsTest, RemoveCopiesAreRemoveActions) {
    eng::RefPtr<KzActionRemove> original(KzActionRemove::create());
    // A copy of the right type could still do nothing, so the test goes on to run the copy itself,
    // not the original, and checks that the node is taken out.
    KzActionRemove* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original.get());
    // Held for the same reason as in the fade test: getParent is called after the node has left
    // its parent.
    eng::RefPtr<KzSprite> sprite(addSprite());
    sprite->runAction(copy);
    frames(2);
    EXPECT_EQ(sprite->getParent(), nullptr);
}

// A step whose node is unusable: the runner, the step, and what happens to the
// step's node before the sequence reaches it.
class BadStepTest;
// The make function may set victim to a node the test then removes from its parent; left alone it
// stays null and nothing is removed. BadStepTest is only declared above because the two types need
// each other: the functions here take the fixture, and the fixture is parameterised on this
// struct.
struct BadStep {
    std::string name;
    std::function<eng::Node*(BadStepTest&)> runner;
    std::function<eng::FiniteTimeAction*(eng::Node*& victim, BadStepTest&)> make;
    const char* logged;
};

void PrintTo(const BadStep& c, std::ostream* os) { *os << c.name; }

// The public methods open the protected addSprite and parent_ to the lambdas in the case table,
// which are not members of the fixture.
class BadStepTest : public ActionsTest, public ::testing::WithParamInterface<BadStep> {
public:
    KzSprite* sprite() { return addSprite(); }
    eng::Node* plainNode() {
        eng::Node* n = eng::Node::create();
        parent_->addChild(n);
        return n;
    }
};

TEST_P(BadStepTest, IsALogLineAndTheSequenceGoesOn) {
    // Capturing starts before the step is built, so a line logged at creation counts as well as
    // one logged when the step runs.
    captureWarnings();
    const BadStep& c = GetParam();
    eng::Node* runner = c.runner(*this);
    eng::Node* victim = nullptr;
    std::shared_ptr<bool> done = runAround(runner, c.make(victim, *this));
    // No time has passed since the sequence was started, so the first 0.2 s wait still lies
    // between this removal and the step.
    if (victim) victim->removeFromParent();  // gone before the step is reached
    advance(0.5);
    EXPECT_TRUE(*done);
    // For the hide step without a node this shows that a null node does not fall back to hiding
    // the runner.
    EXPECT_TRUE(runner->isVisible());
    EXPECT_TRUE(warned(c.logged)) << "no line with '" << c.logged << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, BadStepTest,
    ::testing::Values(BadStep{"EnabledOnAPlainNode", [](BadStepTest& test) { return test.plainNode(); },
                              [](eng::Node*&, BadStepTest&) { return KzActionSetEnabled::create(false, false); },
                              "KzActions: KzActionSetEnabled: the node is not a toolkit node"},
                      BadStep{"UserTagOnAPlainNode", [](BadStepTest& test) { return test.plainNode(); },
                              [](eng::Node*&, BadStepTest&) { return KzActionSetUserTag::create(2); },
                              "KzActions: KzActionSetUserTag: the node is not a toolkit node"},
                      BadStep{"ShowOfANodeThatDied", [](BadStepTest& test) { return test.sprite(); },
                              [](eng::Node*& victim, BadStepTest& test) {
                                  victim = test.sprite();
                                  return KzActionShow::create(victim);
                              },
                              "KzActions: KzActionShow: the node is gone"},
                      BadStep{"HideWithoutANode", [](BadStepTest& test) { return test.sprite(); },
                              [](eng::Node*&, BadStepTest&) { return KzActionHide::create(nullptr); },
                              "KzActions: KzActionHide: no node given"}),
    [](const ::testing::TestParamInfo<BadStep>& p) { return p.param.name; });

TEST_F(ActionsTest, ShowAndHideReverseIntoEachOtherForTheSameNode) {
    KzSprite* other = addSprite();
    eng::RefPtr<KzActionShow> show(KzActionShow::create(other));
    // The cast checks the real type of the reversed action, and the node check below that the
    // target was carried over to it.
    auto* hide = dynamic_cast<KzActionHide*>(show->reverse());
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->getNode(), other);
}

}  // namespace
}  // namespace kzactions_test
