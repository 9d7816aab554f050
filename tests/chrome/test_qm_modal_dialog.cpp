// QmModalDialog through real taps and the virtual clock: taps outside the content
// reach only the click-outside handler, taps inside reach the content, the mask's
// fade in and out (also when closed mid-fade), show with no animation, showing
// again after a close without removal, removal, every middle step of the bounce and
// zoom animations (scale, fade, hide; the peaks also on screen), and the mask
// covering the window on screen wherever the dialog itself is placed.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "chrome/QmModalDialog.h"
#include "engine/scene/LayerColor.h"
#include "tests/chrome/ChromeTestSupport.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/nodes/KzSprite.h"

namespace chrometest {
namespace {

using chrometest::operator<<;  // case names in test output

using eng::Color4B;
using eng::Vec2;

constexpr int kContentTag = 1, kPageButtonTag = 2, kDialogTag = 3;
const Vec2 kCentre(384, 680);
// White under a black mask of opacity 150.
const Color4B kMaskedWhite(105, 105, 105, 255);

std::string dataFile(const char* name) { return std::string(PETCARE_TEST_DATA) + "/" + name; }

class ModalDialogTest : public ChromeTest {
protected:
    // A red 300 x 200 panel at the centre, scaled 1.5 when saved, in a dialog.
    QmModalDialog* makeDialog(float contentScale = 1.5f) {
        content_ = KzSprite::create(dataFile("red_panel.png"));
        content_->setTag(kContentTag);
        content_->setPosition(kCentre);
        content_->setScale(contentScale);
        content_->setOnClick(clicks_.get(), &ClickLog::onTouchClick);
        QmModalDialog* dialog = QmModalDialog::create(content_);
        dialog->setTag(kDialogTag);
        return dialog;
    }
    uint8_t maskOpacity(QmModalDialog* d) const { return d->getMaskLayer()->getOpacity(); }
    KzSprite* content_ = nullptr;
};

TEST_F(ModalDialogTest, ATapOutsideTheShownContentReachesOnlyTheClickOutsideHandler) {
    // A page button under the dialog, away from the content.
    addPageButton(Vec2(200, 200), kPageButtonTag);
    QmModalDialog* dialog = makeDialog();
    dialog->setOnClickOutside(clicks_.get(), &ClickLog::onTouchClick);
    put(dialog, 100);

    tap(Vec2(200, 200));  // not shown yet: the page has it
    EXPECT_EQ(clicks_->tags, std::vector<int>{kPageButtonTag});

    dialog->show(Bounce);
    advance(0.5);
    clicks_->tags.clear();
    tap(Vec2(200, 200));
    EXPECT_EQ(clicks_->tags, std::vector<int>{kDialogTag}) << "only the click-outside handler";
    clicks_->tags.clear();
    tap(kCentre + Vec2(200, 0));  // inside the 450-point-wide scaled panel
    EXPECT_EQ(clicks_->tags, std::vector<int>{kContentTag});
}

TEST_F(ModalDialogTest, ALayerAsContentTakesItsHitAreaFromItsPictures) {
    KzLayer* layer = KzLayer::create();
    layer->setTag(kContentTag);
    layer->setOnClick(clicks_.get(), &ClickLog::onTouchClick);
    KzSprite* panel = KzSprite::create(dataFile("red_panel.png"));
    panel->setPosition(kCentre);
    layer->addChild(panel);
    QmModalDialog* dialog = QmModalDialog::create(layer);
    dialog->setTag(kDialogTag);
    dialog->setOnClickOutside(clicks_.get(), &ClickLog::onTouchClick);
    put(dialog, 100);
    dialog->show(Zoom);
    advance(0.6);
    EXPECT_NEAR(layer->getScale(), 1.0f, 1e-4f);
    tap(kCentre + Vec2(120, 0));  // on the 300-point-wide panel
    tap(kCentre + Vec2(200, 0));  // beside it, though inside the full-window layer
    EXPECT_EQ(clicks_->tags, (std::vector<int>{kContentTag, kDialogTag}));
}

TEST_F(ModalDialogTest, WithoutAHandlerATapOutsideIsStillSwallowed) {
    addPageButton(Vec2(200, 200), kPageButtonTag);
    QmModalDialog* dialog = put(makeDialog(), 100);
    dialog->show(Zoom);
    advance(0.6);
    tap(Vec2(200, 200));
    EXPECT_TRUE(clicks_->tags.empty());
}

TEST_F(ModalDialogTest, TheMaskFadesInToHalfDarkInHalfASecondAndBackOutOnClose) {
    QmModalDialog* dialog = put(makeDialog(), 100);
    dialog->show(Bounce);
    EXPECT_TRUE(dialog->isShowing());
    advance(0.25);
    EXPECT_NEAR(maskOpacity(dialog), 75, 6);
    advance(0.3);
    EXPECT_EQ(maskOpacity(dialog), 150);
    EXPECT_NEAR(content_->getScale(), 1.5f, 1e-4f);
    eng::Image shot = screenshot();
    EXPECT_TRUE(expectPixelNear(shot, Vec2(20, 20), kMaskedWhite, 3));
    EXPECT_TRUE(expectPixelNear(shot, kCentre, Color4B(255, 0, 0, 255), 3)) << "content above the mask";

    dialog->close(false);
    EXPECT_FALSE(dialog->isShowing());
    advance(0.55);
    EXPECT_EQ(maskOpacity(dialog), 0);
    EXPECT_TRUE(dialog->isVisible()) << "hidden only after 0.6 s";
    advance(0.1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_NE(dialog->getParent(), nullptr) << "kept when not asked to remove";
}

TEST_F(ModalDialogTest, CloseDuringTheFadeInFadesTheMaskOutFromWhereItWas) {
    QmModalDialog* dialog = put(makeDialog(), 100);
    dialog->show(Zoom);
    advance(0.2);
    uint8_t reached = maskOpacity(dialog);
    ASSERT_GT(reached, 40);
    ASSERT_LT(reached, 80);
    dialog->close(false);
    frames(1);
    EXPECT_LT(maskOpacity(dialog), reached);
    EXPECT_GT(maskOpacity(dialog), reached - 10);
    advance(0.3);
    EXPECT_EQ(maskOpacity(dialog), 0) << "60-ish gone in 0.2 s at 300 per second";
    advance(0.5);
    EXPECT_EQ(maskOpacity(dialog), 0) << "the fade-in must not come back";
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ModalDialogTest, ShowWithTypeZeroEnablesTheContentButLeavesItHiddenAtHalfScale) {
    QmModalDialog* dialog = put(makeDialog(), 100);
    dialog->show(0);
    advance(0.6);
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_TRUE(content_->isEnabled());
    EXPECT_FALSE(content_->isVisible());
    EXPECT_NEAR(content_->getScale(), 0.75f, 1e-4f);
    EXPECT_EQ(maskOpacity(dialog), 150);
    EXPECT_TRUE(expectPixelNear(screenshot(), kCentre, kMaskedWhite, 3)) << "mask only, no panel";
}

struct ReshowCase {
    const char* name;
    int type;
};

class ModalDialogReshowTest : public ModalDialogTest, public ::testing::WithParamInterface<ReshowCase> {};

TEST_P(ModalDialogReshowTest, AfterCloseWithoutRemovalItShowsAgainFromHalfItsSavedScale) {
    const ReshowCase& c = GetParam();
    QmModalDialog* dialog = put(makeDialog(), 100);
    dialog->show(c.type);
    advance(0.6);
    dialog->close(false);
    advance(0.7);
    ASSERT_FALSE(dialog->isVisible()) << c.name;
    dialog->show(c.type);
    EXPECT_TRUE(dialog->isShowing()) << c.name;
    EXPECT_NEAR(content_->getScale(), 0.75f, 1e-4f) << c.name;
    advance(0.6);
    EXPECT_NEAR(content_->getScale(), 1.5f, 1e-4f) << c.name;
    EXPECT_EQ(maskOpacity(dialog), 150) << c.name;
    EXPECT_TRUE(expectPixelNear(screenshot(), kCentre, Color4B(255, 0, 0, 255), 3))
        << c.name << ": panel visible again";
}

INSTANTIATE_TEST_SUITE_P(Types, ModalDialogReshowTest,
                         ::testing::Values(ReshowCase{"bounce", Bounce}, ReshowCase{"zoom", Zoom}));

// The content's scale s = 1.5 (saved); each animation starts from where the one
// before left it. Back easing overshoots by the usual 1.70158: half way through,
// ease-out is at 1.0877 of the way and ease-in at -0.0877.
struct StepSample {
    double at;  // seconds since show or close
    float scale;
    int opacity;  // -1: not checked
    bool visible;
};

struct AnimationCase {
    const char* name;
    int type;
    bool closing;  // the samples follow close(false) after a finished show
    std::vector<StepSample> samples;
};

void PrintTo(const AnimationCase& c, std::ostream* os) { *os << c.name; }

class ModalDialogStepsTest : public ModalDialogTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(ModalDialogStepsTest, EveryStepOfTheAnimationReachesItsScale) {
    const AnimationCase& c = GetParam();
    QmModalDialog* dialog = put(makeDialog(), 100);
    dialog->show(c.type);
    if (c.closing) {
        advance(0.6);
        dialog->close(false);
    }
    double now = 0;
    for (const StepSample& sample : c.samples) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(sample.at) + " s");
        advance(sample.at - now);
        now = sample.at;
        EXPECT_NEAR(content_->getScale(), sample.scale, 2e-3f);
        if (sample.opacity >= 0) {
            EXPECT_NEAR(content_->getOpacity(), sample.opacity, 1);
        }
        EXPECT_EQ(content_->isVisible(), sample.visible);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, ModalDialogStepsTest,
    ::testing::Values(
        // 0.75 -> 1.8 in 0.2 s, -> 1.2 in 0.1 s, -> 1.5 in 0.1 s.
        AnimationCase{"bounce show",
                      Bounce,
                      false,
                      {{0.1, 1.275f, 255, true},
                       {0.2, 1.8f, 255, true},
                       {0.25, 1.5f, 255, true},
                       {0.3, 1.2f, 255, true},
                       {0.35, 1.35f, 255, true},
                       {0.4, 1.5f, 255, true},
                       {0.6, 1.5f, 255, true}}},
        // 1.5 -> 1.95 in 0.2 s, -> 0.15 in 0.2 s, hidden as the last step ends.
        AnimationCase{"bounce close",
                      Bounce,
                      true,
                      {{0.1, 1.725f, 255, true},
                       {0.2, 1.95f, 255, true},
                       {0.3, 1.05f, 255, true},
                       {0.38, 0.33f, 255, true},
                       {0.4, 0.15f, 255, false}}},
        // 0.75 -> 1.5 over 0.5 s with a back ease-out: past 1.5 on the way, then settles.
        AnimationCase{"zoom show",
                      Zoom,
                      false,
                      {{0.25, 0.75f + 0.75f * 1.0876975f, 255, true}, {0.5, 1.5f, 255, true}, {0.6, 1.5f, 255, true}}},
        // 1.5 -> 0.5 over 0.5 s with a back ease-in (first a little larger) while fading
        // out, hidden as it ends.
        AnimationCase{
            "zoom close",
            Zoom,
            true,
            {{0.25, 1.5f + 0.0876975f, 128, true}, {0.45, 1.5f - 0.591172f, 26, true}, {0.5, 0.5f, 0, false}}}),
    [](const ::testing::TestParamInfo<AnimationCase>& i) { return "case" + std::to_string(i.index); });

TEST_F(ModalDialogTest, TheBouncePeaksAreOnScreen) {
    // The red panel is 300 x 200; 30 points beyond the saved half width (225) lies
    // inside it only at the bounce peaks (1.8 on show: 270; 1.95 on close: 292).
    QmModalDialog* dialog = put(makeDialog(), 100);
    const Vec2 edge = kCentre + Vec2(255, 0);
    const Color4B red(255, 0, 0, 255);
    dialog->show(Bounce);
    advance(0.2);
    EXPECT_TRUE(expectPixelNear(screenshot(), edge, red, 3)) << "show peak";
    advance(0.4);
    EXPECT_TRUE(expectPixelNear(screenshot(), edge, kMaskedWhite, 3)) << "settled at the saved scale";
    dialog->close(false);
    advance(0.2);
    EXPECT_TRUE(expectPixelNear(screenshot(), edge, red, 3)) << "close peak";
    advance(0.2);
    EXPECT_FALSE(expectPixelNear(screenshot(), kCentre + Vec2(30, 0), red, 3)) << "shrunk to a tenth";
}

TEST_F(ModalDialogTest, RepeatedShowAndCloseAreHarmlessAndCloseTrueRemovesTheDialog) {
    QmModalDialog* dialog = put(makeDialog(), 100);
    dialog->close(true);  // not showing: nothing
    advance(1.0);
    ASSERT_NE(dialog->getParent(), nullptr);
    dialog->show(Bounce);
    advance(0.2);
    dialog->show(Zoom);  // visible already: ignored
    EXPECT_EQ(dialog->getAnimationType(), Bounce);
    eng::RefPtr<QmModalDialog> held(dialog);
    dialog->close(true);
    advance(0.65);
    EXPECT_NE(dialog->getParent(), nullptr);
    advance(0.1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

struct CoverCase {
    const char* name;
    Vec2 position;
    float scale;
};

class ModalDialogCoverTest : public ModalDialogTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(ModalDialogCoverTest, TheMaskCoversTheWholeWindowWhereverTheDialogIs) {
    const CoverCase& c = GetParam();
    QmModalDialog* dialog = makeDialog();
    dialog->setPosition(c.position);
    dialog->setScale(c.scale);
    put(dialog, 100);
    dialog->show(Zoom);
    advance(0.6);
    eng::Image shot = screenshot();
    for (const Vec2& p : {Vec2(2, 2), Vec2(765, 2), Vec2(2, 1360), Vec2(765, 1360)})
        EXPECT_TRUE(expectPixelNear(shot, p, kMaskedWhite, 3)) << c.name << " at " << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(Places, ModalDialogCoverTest,
                         ::testing::Values(CoverCase{"at rest", {0, 0}, 1}, CoverCase{"moved", {200, -300}, 1},
                                           CoverCase{"moved and shrunk", {-100, 150}, 0.5f},
                                           CoverCase{"enlarged", {0, 0}, 2}));

TEST_F(ModalDialogTest, CreateWithoutUsableContentFailsWithALogLine) {
    captureWarnings();
    EXPECT_EQ(QmModalDialog::create(nullptr), nullptr);
    EXPECT_TRUE(warned("QmModalDialog: create: no content"));
    KzSprite* onPage = put(KzSprite::create(dataFile("red_panel.png")));
    EXPECT_EQ(QmModalDialog::create(onPage), nullptr);
    EXPECT_TRUE(warned("QmModalDialog: init: the content already belongs to another node"));
    EXPECT_EQ(onPage->getParent(), scene_);
}

}  // namespace
}  // namespace chrometest
