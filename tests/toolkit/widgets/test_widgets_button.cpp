// KzButton through real taps: what each click effect adds (sound, pulse, the drop
// of a click during the pulse), the class-wide settings read at construction, the
// pulse ending at scale 1, the title label, and the idle animations.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/scene/LabelTTF.h"
#include "tests/toolkit/widgets/WidgetsTestStage.h"

namespace kzwidgets_test {
namespace {

// Taps a button at this point, lets time run with advance, and reads back the recorder's clicks,
// the sounds started and the button's scale. addButton covers the common case of a button wired to
// the recorder; the idle tests create theirs directly, so that loopEffect is set before the button
// enters the scene. Class-wide settings have to be changed before a button is made, because it
// copies them at construction; WidgetsTest puts them back around each test.
const eng::Vec2 kAt(300, 400);

class ButtonTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // Has to follow the base set-up, which resets KzUtils. The path contains the button.mp3
        // that clickSoundsPlayed searches for.
        KzUtils::addEffect("sound/button.mp3");
    }

    KzButton* addButton() {
        KzButton* b = KzButton::create("btn.png");
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the caller gets null.
        EXPECT_NE(b, nullptr);
        if (!b) return nullptr;
        b->setPosition(kAt);
        b->setOnClick(recorder_.get(), &HandlerRecorder::onClick);
        scene_->addChild(b);
        return b;
    }
};

struct EffectCase {
    // A plain int, so that the table can also hold 7.
    int effect;
    size_t clicks;      // handler calls for two taps 0.3 s apart
    int sounds;         // click sounds for them
    bool pulseRunning;  // after the first tap
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// EffectCase; without it a failure prints the raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << "effect " << c.effect; }

class ButtonClickEffect : public ButtonTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ButtonClickEffect, TwoQuickTaps) {
    const EffectCase& c = GetParam();
    KzButton::setClickEffectDefault(static_cast<KzButton::clickEffectType>(c.effect));
    KzButton* b = addButton();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->buttonClickEffect, c.effect);

    tap(kAt);
    EXPECT_EQ(recorder_->clicks.size(), 1u);
    // Looked up before time advances, while a pulse started by the tap must still be running.
    EXPECT_EQ(b->getActionByTag(KzButton::kScalePulseTag) != nullptr, c.pulseRunning);
    advance(0.3);
    tap(kAt);
    EXPECT_EQ(recorder_->clicks.size(), c.clicks);
    EXPECT_EQ(clickSoundsPlayed(), c.sounds);
    // front() on an empty vector is undefined, so an empty list has to end the test here.
    ASSERT_FALSE(recorder_->clicks.empty());
    EXPECT_EQ(recorder_->clicks.front(), b) << "the handler gets the button itself";
}

// With effect 1 the second tap falls into the pulse and is dropped whole, leaving one click and
// one sound. Effect 0 gives clicks without sound, 2 adds the sound without a pulse, and 7 must
// behave like 2.
INSTANTIATE_TEST_SUITE_P(Effects, ButtonClickEffect,
                         ::testing::Values(EffectCase{0, 2, 0, false}, EffectCase{1, 1, 1, true},
                                           EffectCase{2, 2, 2, false}, EffectCase{7, 2, 2, false}),
                         [](const ::testing::TestParamInfo<EffectCase>& p) {
                             // Test names may hold only letters, digits and underscores, and must
                             // be unique within the suite.
                             return "Effect" + std::to_string(p.param.effect);
                         });

TEST_F(ButtonTest, AClickAfterThePulseEndedCountsAgain) {
    KzButton::setClickEffectDefault(KzButton::kClickEffectSoundAndPulse);
    KzButton* b = addButton();
    tap(kAt);
    // Twice the 0.3 s of the quick taps, which is long enough for the pulse to be over.
    advance(0.6);
    EXPECT_EQ(b->getActionByTag(KzButton::kScalePulseTag), nullptr);
    tap(kAt);
    EXPECT_EQ(recorder_->clicks.size(), 2u);
    EXPECT_EQ(clickSoundsPlayed(), 2);
}

TEST_F(ButtonTest, ClassSettingsAreReadOnlyAtConstruction) {
    KzButton* before = addButton();
    KzButton::setClickEffectDefault(KzButton::kClickEffectSound);
    KzButton::setClickButtonSoundName(nullptr);
    KzButton* after = KzButton::create("btn.png");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(before->buttonClickEffect, KzButton::kClickEffectNone);
    EXPECT_STREQ(before->getClickSoundName(), "button");
    EXPECT_EQ(after->buttonClickEffect, KzButton::kClickEffectSound);
    EXPECT_EQ(after->getClickSoundName(), nullptr);

    // Without a sound name the click is the handler alone.
    before->removeFromParent();
    // The first button stood at the same point; with it gone, the tap can only reach this one.
    after->setPosition(kAt);
    after->setOnClick(recorder_.get(), &HandlerRecorder::onClick);
    scene_->addChild(after);
    frames(1);
    tap(kAt);
    EXPECT_EQ(recorder_->clicks.size(), 1u);
    EXPECT_EQ(clickSoundsPlayed(), 0);
}

TEST_F(ButtonTest, PulseEndsAtScaleOneFromAnyScale) {
    KzButton* b = addButton();
    b->setScale(0.5f);
    b->playEffectScale();
    advance(0.1);
    // The pulse aims at fixed scales: about 1.2 after 0.1 s, not 0.5 * 1.2 = 0.6, and 1 at the end
    // instead of the 0.5 it began with.
    EXPECT_NEAR(b->getScale(), 1.2f, 0.02f);
    advance(0.55);
    EXPECT_EQ(b->getActionByTag(KzButton::kScalePulseTag), nullptr);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(b->getScaleY(), 1.0f);
}

TEST_F(ButtonTest, TitleIsMadeHiddenAndCentredOnFirstUse) {
    KzButton* b = addButton();
    EXPECT_EQ(b->getTitleControl(), nullptr);
    // Even a null title creates the label, but leaves it hidden.
    b->setTitle(nullptr);
    eng::LabelTTF* label = b->getTitleControl();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->getParent(), b);
    EXPECT_EQ(label->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(label->getFontSize(), 20);
    // Half of a 120 x 60 button, its middle.
    EXPECT_EQ(label->getPosition(), eng::Vec2(60, 30));
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));

    b->setTitle("Go");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "Go");
    b->setTitle(nullptr);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->getString(), "Go") << "a null title keeps the old text";

    b->setTitleColor(eng::Color3B(10, 20, 30));
    b->setTitleFontSize(32);
    EXPECT_EQ(label->getColor(), eng::Color3B(10, 20, 30));
    EXPECT_FLOAT_EQ(label->getFontSize(), 32);
    EXPECT_EQ(b->getTitleControl(), label) << "a second label was made";
}

TEST_F(ButtonTest, BreathingIdleAnimation) {
    KzButton* b = KzButton::create("btn.png");
    b->loopEffect = KzButton::kLoopBreathing;
    scene_->addChild(b);
    // One breath takes two seconds, down to 0.8 and back to 1; the third second shows the next one
    // starting.
    advance(1.0);
    EXPECT_NEAR(b->getScale(), 0.8f, 0.01f);
    advance(1.0);
    EXPECT_NEAR(b->getScale(), 1.0f, 0.01f);
    advance(1.0);
    EXPECT_NEAR(b->getScale(), 0.8f, 0.01f) << "the breathing did not repeat";
}

TEST_F(ButtonTest, AttentionPulseWaitsFiveSecondsAndDoesNotDropClicks) {
    KzButton::setClickEffectDefault(KzButton::kClickEffectSoundAndPulse);
    KzButton* b = KzButton::create("btn.png");
    b->loopEffect = KzButton::kLoopAttentionPulse;
    b->setPosition(kAt);
    b->setOnClick(recorder_.get(), &HandlerRecorder::onClick);
    scene_->addChild(b);
    // 4.9 s and then 5.1 s lie on either side of the five-second wait.
    advance(4.9);
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
    advance(0.2);
    EXPECT_GT(b->getScale(), 1.05f) << "the idle pulse did not start after 5 s";
    // This effect drops clicks during its own pulse, so the tap lands while the idle pulse runs to
    // show that the two are told apart.
    tap(kAt);
    EXPECT_EQ(recorder_->clicks.size(), 1u) << "the idle pulse dropped a click";
}

TEST_F(ButtonTest, ReEnteringTheStageKeepsOneIdleAnimation) {
    KzButton* b = KzButton::create("btn.png");
    // Keeps the button alive while it is off the stage.
    eng::RefPtr<KzButton> keep(b);
    b->loopEffect = KzButton::kLoopBreathing;
    scene_->addChild(b);
    frames(1);
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
    // Passing false leaves its actions in place, so entering again meets the old idle animation
    // and must not add a second.
    b->removeFromParentAndCleanup(false);
    scene_->addChild(b);
    frames(1);
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
}

TEST_F(ButtonTest, MissingPictureGivesNullAndALogLine) {
    captureWarnings();
    EXPECT_EQ(KzButton::create("no_such_button.png"), nullptr);
    EXPECT_TRUE(warned("no_such_button.png"));
}

}  // namespace
}  // namespace kzwidgets_test
