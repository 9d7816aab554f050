// The show stage's two windows through real taps: the theme chooser's buttons
// fly in (not tappable on the way), a tap on the dimmed area closes it only
// after the last button has arrived and only once, a tap on the theme already
// shown closes it and changes nothing; the next-pet question opens once however
// often next is tapped, "no" closes it and lets it open again, and "yes" moves
// on to the next pet (6 wraps to 1) on the pet choice page.
#include "pages/choose/SelectScene.h"
#include "tests/harness/GoldenImage.h"
#include "tests/pages/show/ShowTestSupport.h"

namespace showtest {
namespace {

const std::string kGoldens = std::string(PETCARE_TEST_DATA) + "/";

class ChooserTest : public ShowStageTest {
protected:
    void SetUp() override {
        ShowStageTest::SetUp();
        if (HasFatalFailure()) return;
        page = openStage();
        ASSERT_NE(page, nullptr);
    }
    // A point of the dimmed area away from every theme button.
    static eng::Vec2 besideTheButtons() { return eng::Vec2(700, 200); }
    P004* page = nullptr;
};

TEST_F(ChooserTest, TheButtonsFlyInFromOutsideAndSettleOnTheirPlaces) {
    tapNode(page->getSelectButton());
    P004_Select* c = chooser();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(page->isSelectWindowOpen());
    EXPECT_EQ(c->getLocalZOrder(), P004::kChooserZOrder);
    EXPECT_EQ(java_->callsOf(13).size(), 1u) << "the banner is hidden while the chooser is up";
    const eng::Rect screen(0, 0, 768, 1363);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        KzSprite* b = c->getThemeButton(i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getTag(), i);
        EXPECT_FALSE(screen.intersects(b->getBoundingBox())) << "button " << i << " waits on screen";
    }
    advance(kChooserArrives);
    EXPECT_TRUE(c->hasAllArrived());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c->getThemeButton(i)->getPosition(), c->getThemeButton(i)->getSavedPosition());
    EXPECT_EQ(countEffect("sound/sfx_p004_06.mp3"), 3);
    EXPECT_TRUE(eng::test::matchesGolden(screenshot(), kGoldens + "show_chooser.png"));
    // A second after arriving, the buttons bounce to invite a tap.
    float biggest = 0;
    for (int f = 0; f < 60; ++f) {
        frames(1);
        biggest = std::max(biggest, c->getThemeButton(2)->getScale());
    }
    EXPECT_NEAR(biggest, 1.2f, 0.02f);
    advance(0.6);
    EXPECT_FLOAT_EQ(c->getThemeButton(2)->getScale(), 1.0f) << "between bounces the button rests";
}

TEST_F(ChooserTest, ATapOnAFlyingButtonOrTheDimAreaDuringTheFlightDoesNothing) {
    tapNode(page->getSelectButton());
    advanceMs(250);  // theme 0 is still on its way
    P004_Select* c = chooser();
    ASSERT_FALSE(c->getThemeButton(0)->clickAble);
    tapNode(c->getThemeButton(0));
    tap(besideTheButtons());
    EXPECT_FALSE(page->isChangingTheme());
    EXPECT_FALSE(c->isClosing());
    advance(kChooserArrives);
    EXPECT_EQ(chooser(), c);
}

TEST_F(ChooserTest, ATapBesideTheButtonsSendsThemOutOnceAndClosesTheChooser) {
    P004_Select* c = openChooser();
    eng::RefPtr<P004_Select> keep(c);
    const size_t bannersAsked = java_->callsOf(12).size();
    tap(besideTheButtons());
    EXPECT_TRUE(c->isClosing());
    advanceMs(100);
    tap(besideTheButtons());  // during the fly-out: nothing more
    tapNode(c->getThemeButton(2));
    EXPECT_FALSE(page->isChangingTheme());
    advance(0.9);
    EXPECT_EQ(page->getChooser(), c) << "the last button has not left yet";
    EXPECT_NE(c->getThemeButton(1)->getRotation(), 0.0f) << "the buttons spin on their way out";
    advance(0.3);
    EXPECT_EQ(page->getChooser(), nullptr);
    EXPECT_FALSE(page->isSelectWindowOpen());
    EXPECT_EQ(countEffect("sound/sfx_p004_06.mp3"), 6);
    EXPECT_EQ(java_->callsOf(12).size(), bannersAsked + 1) << "the banner is asked for again";
    // And the select button opens a new one.
    EXPECT_NE(openChooser(), nullptr);
}

TEST_F(ChooserTest, TheThemeAlreadyShownClosesTheChooserAndChangesNothing) {
    P004_Select* c = openChooser();
    tapNode(c->getThemeButton(0));
    EXPECT_EQ(page->getChooser(), nullptr);
    EXPECT_FALSE(page->isSelectWindowOpen());
    EXPECT_FALSE(page->isChangingTheme());
    EXPECT_EQ(P004::g_theme, 0);
    EXPECT_EQ(countEffect("sound/sfx_general_01.mp3"), 1);
    EXPECT_EQ(audio().musicPath(), "sound/background4.mp3");
}

class QuestionTest : public ChooserTest {};

TEST_F(QuestionTest, NextOpensTheQuestionOnceAndNoLetsItOpenAgain) {
    tapMenuNext();
    advance(0.6);
    tapMenuNext();
    advance(0.6);
    int questions = 0;
    for (eng::Node* child : page->getChildren())
        if (auto* d = dynamic_cast<QmModalDialog*>(child))
            questions += dynamic_cast<P004_Next*>(d->getContent()) != nullptr;
    EXPECT_EQ(questions, 1);
    auto* dialog = dynamic_cast<QmModalDialog*>(page->getQuestion());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), P004::kQuestionZOrder);
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_EQ(currentPage(), page) << "next on the stage does not switch pages";
    EXPECT_TRUE(eng::test::matchesGolden(screenshot(), kGoldens + "show_question.png"));

    auto* question = dynamic_cast<P004_Next*>(dialog->getContent());
    tapNode(question->getDialogLayer()->getSubSpriteByKey("btnCancel"));
    EXPECT_FALSE(page->isNextWindowOpen());
    advance(0.8);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->getParent(), page) << "a closed question stays a hidden child";
    tapMenuNext();
    advance(0.6);
    EXPECT_NE(page->getQuestion(), dialog);
    EXPECT_TRUE(page->isNextWindowOpen());
}

struct YesCase {
    const char* name;
    int pet;
    int next;
};

TEST_F(QuestionTest, YesTakesTheNextPetToThePetChoice) {
    const YesCase cases[] = {{"dog to cat", 1, 2}, {"tortoise to raccoon", 5, 6}, {"raccoon wraps to dog", 6, 1}};
    for (const YesCase& c : cases) {
        SCOPED_TRACE(c.name);
        PBase::setProtagonistPetTag(c.pet);
        Common::playBgMusic(3);  // as the dress-up page left it
        P004* stage = openStage();
        tapNode(stage->getPopupMenu()->getItemByTag(PBase::kTagNext));
        advance(0.6);
        auto* question = dynamic_cast<P004_Next*>(dynamic_cast<QmModalDialog*>(stage->getQuestion())->getContent());
        tapNode(question->getDialogLayer()->getSubSpriteByKey("btnYes"));
        EXPECT_EQ(PBase::getProtagonistPetTag(), c.next);
        EXPECT_EQ(audio().musicPath(), "sound/background1.mp3");
        advance(1.1);
        ASSERT_NE(pageAs<SelectScene>(), nullptr);
        EXPECT_EQ(eng::Settings::instance().getInt(PBase::kPetTagKey, 0), c.next);
    }
}

}  // namespace
}  // namespace showtest
