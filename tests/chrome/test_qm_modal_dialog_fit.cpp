// QmModalDialog on a screen narrower and shorter than some windows (a 19.5:9 phone
// shows 629 x 1363 design points): a window too wide or too tall is shown scaled
// down to the visible area and centred, and a tap on its button where the button
// now shows still reaches it; a window that fits keeps its page's place and scale;
// a backdrop of the design area's size inside the window still covers the screen,
// and a piece parked outside the design area is no part of the window;
// showing again after a close fits afresh instead of shrinking twice.
#include <gtest/gtest.h>

#include <vector>

#include "chrome/QmModalDialog.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "tests/chrome/ChromeTestSupport.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/nodes/KzSprite.h"

namespace chrometest {
namespace {

using eng::Rect;
using eng::Size;
using eng::Vec2;

constexpr int kButtonTag = 7;
const Vec2 kCentre(384, 681.5f);

std::string dataFile(const char* name) { return std::string(PETCARE_TEST_DATA) + "/" + name; }

class DialogFitTest : public ChromeTest {
protected:
    // A 19.5:9 phone at a third of its pixels.
    Size screenSize() const override { return Size(360, 780); }

    static Rect visible() {
        const eng::Director& d = eng::Director::instance();
        return Rect(d.getVisibleOrigin(), d.getVisibleSize());
    }

    // A window as the mini-games build theirs: a layer holding a panel of
    // `panelScale` x (300 x 200) at the design centre (moved by `offset`), a button
    // at the panel's top-right corner and, when asked, a backdrop of the design
    // area's size below them.
    QmModalDialog* makeWindow(float panelScale, const Vec2& offset = Vec2(), bool withBackdrop = false,
                              float tallness = 1.0f) {
        KzLayer* window = KzLayer::create();
        if (withBackdrop) {
            backdrop_ = KzSprite::create(dataFile("blue_page.png"));
            const Size s = backdrop_->getContentSize();
            backdrop_->setScaleX(768 / s.width);
            backdrop_->setScaleY(1363 / s.height);
            backdrop_->setPosition(kCentre);
            window->addChild(backdrop_, -1);
        }
        panel_ = KzSprite::create(dataFile("red_panel.png"));
        panel_->setScaleX(panelScale);
        panel_->setScaleY(panelScale * tallness);
        panel_->setPosition(kCentre + offset);
        window->addChild(panel_);
        const Rect p = panel_->getBoundingBox();
        button_ = KzSprite::create("button/home.png");
        button_->setTag(kButtonTag);
        button_->setPosition(Vec2(p.maxX() - 40 * panelScale, p.maxY() - 40 * panelScale));
        button_->setOnClick(clicks_.get(), &ClickLog::onTouchClick);
        // Before the window's own claim, as the mini-games' buttons are.
        button_->setNewTouchPriority(QmModalDialog::kContentTouchPriority - 1);
        window->addChild(button_, 1);
        QmModalDialog* dialog = QmModalDialog::create(window);
        put(dialog, 100);
        return dialog;
    }
    static Rect worldBox(const eng::Node* n) {
        const Size& s = n->getContentSize();
        return n->nodeToWorldTransform().apply(Rect(0, 0, s.width, s.height));
    }

    KzSprite* panel_ = nullptr;
    KzSprite* button_ = nullptr;
    KzSprite* backdrop_ = nullptr;
};

struct FitCase {
    const char* name;
    float panelScale;  // of the 300 x 200 panel
    float tallness;    // and its height once more
    Vec2 offset;       // of the panel from the design centre
    bool shrinks;
};

class DialogFitTable : public DialogFitTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(DialogFitTable, TheWindowShowsWholeAndCentredAndItsButtonTakesTaps) {
    const FitCase& c = GetParam();
    QmModalDialog* dialog = makeWindow(c.panelScale, c.offset, false, c.tallness);
    const Rect before = worldBox(panel_);
    dialog->show(Bounce);
    advance(0.6);
    const Rect after = worldBox(panel_);
    const Rect v = visible();
    EXPECT_GE(after.minX(), v.minX() - 0.5f) << c.name;
    EXPECT_LE(after.maxX(), v.maxX() + 0.5f) << c.name;
    EXPECT_GE(after.minY(), v.minY() - 0.5f) << c.name;
    EXPECT_LE(after.maxY(), v.maxY() + 0.5f) << c.name;
    if (c.shrinks) {
        EXPECT_LT(after.size.width, before.size.width) << c.name;
        // Centred: the window (panel and button) is as far from either side.
        const Rect window = dialog->windowBox();
        EXPECT_NEAR(window.midX(), v.midX(), 0.5f) << c.name;
        EXPECT_NEAR(window.midY(), v.midY(), 0.5f) << c.name;
        EXPECT_TRUE(window.size.width <= v.size.width + 0.5f && window.size.height <= v.size.height + 0.5f) << c.name;
    } else {
        EXPECT_FLOAT_EQ(dialog->getScale(), 1.0f) << c.name;
        EXPECT_EQ(dialog->getPosition(), Vec2()) << c.name;
        EXPECT_EQ(after.origin, before.origin) << c.name;
    }
    const Rect b = worldBox(button_);
    tap(Vec2(b.midX(), b.midY()));
    EXPECT_EQ(clicks_->tags, std::vector<int>{kButtonTag}) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogFitTable,
                         ::testing::Values(FitCase{"fits", 1.0f, 1.0f, Vec2(), false},     // 300 x 200
                                           FitCase{"too_wide", 2.4f, 1.0f, Vec2(), true},  // 720 x 480 on 629
                                           FitCase{"too_wide_off_centre", 2.4f, 1.0f, Vec2(30, -200), true},
                                           FitCase{"too_tall", 1.0f, 7.5f, Vec2(), true}),  // 300 x 1500 on 1363
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DialogFitTest, ABackdropOfTheDesignAreaStillCoversTheScreen) {
    QmModalDialog* dialog = makeWindow(2.4f, Vec2(), true);
    dialog->show(Zoom);
    advance(0.6);
    ASSERT_LT(dialog->getScale(), 1.0f);
    const Rect covered = worldBox(backdrop_), v = visible();
    EXPECT_LE(covered.minX(), v.minX() + 0.5f);
    EXPECT_GE(covered.maxX(), v.maxX() - 0.5f);
    EXPECT_LE(covered.minY(), v.minY() + 0.5f);
    EXPECT_GE(covered.maxY(), v.maxY() - 0.5f);
}

TEST_F(DialogFitTest, ShowingAgainFitsAfreshWithoutShrinkingTwice) {
    QmModalDialog* dialog = makeWindow(2.4f, Vec2(), true);
    dialog->show(Bounce);
    advance(0.6);
    const float first = dialog->getScale();
    const Vec2 at = dialog->getPosition();
    const Rect covered = worldBox(backdrop_);
    dialog->close(false);
    advance(0.8);
    dialog->show(Bounce);
    advance(0.6);
    EXPECT_FLOAT_EQ(dialog->getScale(), first);
    EXPECT_NEAR(dialog->getPosition().x, at.x, 0.01f);
    EXPECT_NEAR(dialog->getPosition().y, at.y, 0.01f);
    const Rect again = worldBox(backdrop_);
    EXPECT_NEAR(again.minX(), covered.minX(), 0.01f);
    EXPECT_NEAR(again.maxY(), covered.maxY(), 0.01f);
    EXPECT_NEAR(again.size.width, covered.size.width, 0.01f);
}

TEST_F(DialogFitTest, APieceParkedBelowTheDesignAreaDoesNotShrinkAWindowThatFits) {
    QmModalDialog* dialog = makeWindow(1.0f);
    KzSprite* parked = KzSprite::create(dataFile("red_panel.png"));
    parked->setPosition(Vec2(384, -700));  // a tool waiting below, as the brushing window's
    panel_->getParent()->addChild(parked);
    dialog->show(Bounce);
    advance(0.6);
    EXPECT_FLOAT_EQ(dialog->getScale(), 1.0f);
    EXPECT_EQ(dialog->getPosition(), Vec2());
}

TEST_F(DialogFitTest, APagesOwnPlaceAndScaleStayWhenTheWindowFits) {
    QmModalDialog* dialog = makeWindow(0.5f);
    dialog->setPosition(Vec2(20, -30));
    dialog->setScale(1.2f);
    dialog->show(Bounce);
    advance(0.6);
    EXPECT_FLOAT_EQ(dialog->getScale(), 1.2f);
    EXPECT_EQ(dialog->getPosition(), Vec2(20, -30));
}

}  // namespace
}  // namespace chrometest
