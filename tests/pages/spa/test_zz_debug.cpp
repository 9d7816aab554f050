/*
 * Drags the dryer up in four moves and prints after each whether the shelf's scrolling is paused;
 * setting SWIPE in the environment adds two sideways swipes first.
 */
#include "tests/pages/spa/SpaTestSupport.h"
namespace spatest { namespace {
TEST_F(SpaTest, Debug) {
    P002* spa = openSpa(1);
    KzSprite* dryer = spa->getTool(P002::kDryer);
    if (getenv("SWIPE")) { drag({eng::Vec2(560, 340), eng::Vec2(160, 340)}, 0.3); advance(0.8); drag({eng::Vec2(160, 340), eng::Vec2(560, 340)}, 0.3); advance(0.8); }
    const eng::Vec2 p = centreOf(dryer);
    press(0, p); frames(1);
    for (int d : {10, 20, 22, 30}) { move(0, p + eng::Vec2(0, d)); frames(1); printf("d %d paused %d\n", d, spa->getToolShelf()->isScrollPaused()); }
}
}}
