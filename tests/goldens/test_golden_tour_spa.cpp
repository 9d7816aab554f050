// The spa on the tour: the page with its shelf slid in, the tooth-brushing window
// the toothbrush opens on the pet's mouth, and the fruit-mask kitchen the mask
// bowl opens from the shelf's second page, a fruit in the bowl being stirred.
#include "pages/spa/P002.h"
#include "pages/spa/P002_page1.h"
#include "pages/spa/P002_page2.h"
#include "tests/goldens/GoldenTour.h"
#include "toolkit/scroll/KzHScrollLayer.h"

namespace goldentour {
namespace {

class SpaTour : public GoldenTour {
protected:
    P002* openSpa(int pet) {
        PBase::setProtagonistPetTag(pet);
        runScene(P002::scene());
        frames(1);
        advance(1.6);
        return pageAs<P002>();
    }
    // Presses on `tool`, lifts it off the shelf and carries it to `to`, finger down.
    void takeOut(const eng::Node* tool, const eng::Vec2& to) {
        const eng::Vec2 p = centreOf(tool);
        press(0, p);
        frames(1);
        for (int i = 1; i <= 4; ++i) {
            move(0, p + eng::Vec2(0, 10.0f * i));
            frames(1);
        }
        for (int i = 1; i <= 10; ++i) {
            move(0, p + (to - p) * (i / 10.0f));
            frames(1);
        }
    }
    // Swipes the shelf one page on, along the row of `anyTool`.
    void nextShelfPage(const eng::Node* anyTool) {
        const float y = centreOf(anyTool).y;
        drag({eng::Vec2(onScreen(0.85f, 0).x, y), eng::Vec2(onScreen(0.2f, 0).x, y)}, 0.3);
        advance(0.8);
    }
};

TEST_P(SpaTour, ThePageAndItsTwoWindows) {
    P002* spa = openSpa(1);
    ASSERT_NE(spa, nullptr);
    expectGolden("spa");

    const eng::Vec2 mouth = centreOf(spa->getNpcLayer()->getSubSpriteByKey("zuiba"));
    takeOut(spa->getTool(P002::kToothbrush), mouth);
    release(0, mouth);
    advance(1.0);
    P002_page1* brushing = P002_page1::sharedP002_page1();
    ASSERT_NE(brushing->getDialogLayer(), nullptr);
    expectGolden("spa_brushing");
    expectOnScreen(brushing->getDialogLayer(), {"close"});
    tapNode(brushing->getDialogLayer()->getSubSpriteByKey("close"));
    advance(1.0);

    nextShelfPage(spa->getTool(P002::kToothbrush));
    ASSERT_EQ(spa->getToolShelf()->getCurrentPage(), 1);
    KzSprite* bowlTool = spa->getTool(P002::kMaskBowl);
    press(0, centreOf(bowlTool));
    advance(0.3);
    release(0, centreOf(bowlTool));
    advance(0.5);
    ASSERT_TRUE(spa->state().maskDialogOpen);
    P002_page2* kitchen = P002_page2::sharedP002_page2();
    advance(0.6);
    drag({centreOf(kitchen->getDialogLayer()->getSubSpriteByKey("shuiguo_1")),
          centreOf(kitchen->getDialogLayer()->getSubSpriteByKey("pinziCollider"))},
         0.3);
    advance(0.4);
    const eng::Vec2 handle = centreOf(kitchen->getStirHandle());
    press(0, handle);
    for (int f = 0; f < 36; ++f) {
        move(0, handle + eng::Vec2(f % 20 < 10 ? 12.0f : -12.0f, 0));
        frames(1);
    }
    release(0, handle);
    frames(1);
    expectGolden("spa_fruit_mask");
    expectOnScreen(kitchen->getDialogLayer(), {"back"});
}

GOLDEN_TOUR_AT_EVERY_SHAPE(SpaTour);

}  // namespace
}  // namespace goldentour
