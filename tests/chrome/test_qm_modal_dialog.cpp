// QmModalDialog through real taps and the virtual clock: taps outside the content
// reach only the click-outside handler, taps inside reach the content, the mask's
// fade in and out (also when closed mid-fade), show with no animation, showing
// again after a close without removal, removal, and the mask covering the window
// on screen wherever the dialog itself is placed.
#include <gtest/gtest.h>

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
    EXPECT_TRUE(expectPixelNear(screenshot(), kCentre, Color4B(255, 0, 0, 255), 3)) << c.name << ": panel visible again";
}

INSTANTIATE_TEST_SUITE_P(Types, ModalDialogReshowTest,
                         ::testing::Values(ReshowCase{"bounce", Bounce}, ReshowCase{"zoom", Zoom}));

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
