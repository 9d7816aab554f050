// The skin cream on pixels: painted with the hand through the canvas used as a
// mask, the cream shows where the hand went (20 points above the finger) and
// nowhere else on the face, the right way up and the right way round; it sinks
// in after the stroke, and a stroke started while it fades paints nothing.
#include "tests/pages/spa/SpaTestSupport.h"

#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/touch/Touch.h"
#include "toolkit/canvas/KzCanvas.h"
#include "pages/spa/SpaGeometry.h"

namespace spatest {
namespace {

class SpaCream : public SpaTest {
protected:
    // Presses the cream, waits for the painting to start, then strokes from `a`
    // to `b` over `frameCount` frames, keeping the finger down at `b`.
    void stroke(const eng::Vec2& a, const eng::Vec2& b, int frameCount) {
        press(0, centreOf(page()->getTool(P002::kCream)));
        frames(1);
        move(0, a);
        advance(0.25);
        for (int f = 1; f <= frameCount; ++f) {
            const float t = float(f) / frameCount;
            move(0, a + (b - a) * t);
            frames(1);
        }
    }
    // How creamy a point looks: the cream is near white with a mint tint, the dog's fur brown.
    bool creamy(const eng::Image& shot, const eng::Vec2& p) {
        eng::Color4B c;
        return eng::test::pixelAt(shot, p, c) && c.g > 215 && c.b > 200;
    }
};

TEST_F(SpaCream, ShowsWhereTheHandWentAndNowhereElse) {
    P002* spa = openSpa(1);
    showShelfPage(1);
    const eng::Rect face = spageo::worldBox(npc("mianmo"));
    // Across the upper face from left to right of the middle; the canvas paints 20 points above the finger.
    const float y = face.midY() + 30;
    const eng::Vec2 a(face.minX() + 50, y), b(face.midX() + 40, y);
    stroke(a, b, 40);
    ASSERT_TRUE(spa->getFaceRender()->isVisible()) << "the cream shows while it is painted";
    // The picture the page composes: one pixel per design point, rows top to bottom.
    const eng::Image mask = spa->getFaceRender()->newImage();
    ASSERT_EQ(mask.height(), 1363);
    auto painted = [&mask](const eng::Vec2& p) {
        const int x = int(p.x), row = 1363 - 1 - int(p.y);
        return x >= 0 && row >= 0 && x < mask.width() && row < mask.height() && mask.pixel(x, row)[3] > 128;
    };
    EXPECT_TRUE(painted(eng::Vec2((a.x + b.x) / 2, y + 20))) << "along the stroke";
    EXPECT_FALSE(painted(eng::Vec2((a.x + b.x) / 2, y - 70))) << "below it nothing: the mask is not upside down";
    EXPECT_FALSE(painted(eng::Vec2(face.maxX() - 40, y + 20))) << "right of it nothing: the mask is not mirrored";
    EXPECT_FALSE(painted(eng::Vec2(a.x, 1363 - (y + 20)))) << "nothing where a flipped canvas would have painted";
    // On screen, where the hand has passed (it now covers the stroke's end).
    const eng::Image shot = screenshot();
    saveScreenshot("/tmp/spa_cream.png");
    EXPECT_TRUE(creamy(shot, eng::Vec2(a.x + 25, y + 20))) << "the child sees the cream";
    EXPECT_FALSE(creamy(shot, eng::Vec2(a.x + 25, y - 70))) << "and the fur below it";
    release(0, b);
    frames(1);
    ASSERT_NE(spa->getCreamSprite(), nullptr);
    EXPECT_TRUE(spa->state().creamFading) << "the cream sinks into the skin";
    advance(0.4);
    EXPECT_FALSE(spa->state().creamFading);
    EXPECT_FALSE(spa->getCreamSprite()->isVisible());
}

TEST_F(SpaCream, AStrokeStartedWhileTheCreamFadesPaintsNothing) {
    P002* spa = openSpa(1);
    showShelfPage(1);
    const eng::Rect face = spageo::worldBox(npc("mianmo"));
    const eng::Vec2 a(face.minX() + 60, face.midY()), b(face.maxX() - 60, face.midY());
    stroke(a, b, 12);
    release(0, b);
    frames(1);
    ASSERT_TRUE(spa->state().creamFading);
    // A new stroke handed to the canvas while the layer fades (the page does this
    // 0.2 s after a press of the cream or the hand) paints nothing.
    eng::Touch* again = eng::Touch::create(5, a);
    spa->canvasTouchAble(again);
    for (int f = 1; f <= 5; ++f) spa->canvasTouchMove(eng::Touch::create(5, a + (b - a) * (f / 5.0f)));
    EXPECT_FALSE(spa->getFaceRender()->isVisible());
    EXPECT_FALSE(spa->getFaceCanvas()->isTouchDrawing());
    advance(0.4);
    ASSERT_FALSE(spa->state().creamFading);
    spa->canvasTouchAble(eng::Touch::create(6, a));
    EXPECT_TRUE(spa->getFaceRender()->isVisible()) << "once the fade is over the cream paints again";
    spa->canvasTouchEnd(nullptr);
}

}  // namespace
}  // namespace spatest
