// KzCanvas driven by real touches through the dispatcher on the virtual clock, and
// checked on the canvas's own pixels and on screenshots: taps, slow drags, the
// touch offset and mirroring, where a touch may begin, temporary and smooth strokes,
// double pens, the event order and strokes without a pen.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/toolkit/canvas/CanvasTestSupport.h"
#include "toolkit/canvas/KzPenDouble.h"

namespace canvastest {
namespace {

using canvastest::operator<<;
using eng::Vec2;

TEST_F(CanvasTest, TapStampsExactlyOnceAtTheTouchPoint) {
    pen_->setPenOpacity(100);  // a second stamp on the same spot would show as more alpha
    tap(world(Vec2(200, 200)));
    eng::Image img = picture();
    EXPECT_EQ(pen_->getStampCount(), 1);
    EXPECT_NEAR(alpha(img, Vec2(200, 200)), 100, 2);
    EXPECT_NEAR(alpha(img, Vec2(190, 208)), 100, 2) << "inside the disc";
    EXPECT_EQ(alpha(img, Vec2(200, 220)), 0) << "outside the disc";
    EXPECT_EQ(alpha(img, Vec2(50, 50)), 0);
    EXPECT_FALSE(canvas_->isTouchDrawing());
}

TEST_F(CanvasTest, SlowDragStampsEveryDrawStepFromTheLastStamp) {
    pen_->setPenSize(0.25f);  // an 8-point dot
    pen_->setDrawStep(20);
    // Every move is 2 points, far below the step: spacing must come from the last stamp.
    stroke(line(Vec2(100, 200), Vec2(300, 200), 2));
    eng::Image img = picture();
    EXPECT_EQ(pen_->getStampCount(), 11);
    for (int x = 100; x <= 300; x += 20) {
        EXPECT_EQ(alpha(img, Vec2(x, 200)), 255) << "stamp at x=" << x;
        if (x < 300) {
            EXPECT_EQ(alpha(img, Vec2(x + 10, 200)), 0) << "gap at x=" << x + 10;
        }
    }
    EXPECT_EQ(alpha(img, Vec2(320, 200)), 0);
}

struct PlaceCase {
    const char* name;
    Vec2 offset;
    bool flipY;
    Vec2 finger;  // canvas points
    Vec2 paint;   // where the dot must land
};

class CanvasPlaceTest : public CanvasTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(CanvasPlaceTest, PaintLandsWhereTheOffsetAndMirrorSay) {
    const PlaceCase& c = GetParam();
    canvas_->setTouchDrawOffset(c.offset);
    canvas_->setTouchDrawFlipY(c.flipY);
    pen_->setPenSize(0.5f);  // a 16-point dot
    tap(world(c.finger));
    eng::Image img = picture();
    EXPECT_EQ(alpha(img, c.paint), 255) << c.name;
    EXPECT_EQ(alpha(img, c.paint + Vec2(0, 12)), 0) << c.name;
    EXPECT_EQ(alpha(img, c.paint - Vec2(0, 12)), 0) << c.name;
    if (c.paint != c.finger) {
        EXPECT_EQ(alpha(img, c.finger), 0) << c.name << ": nothing under the finger";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasPlaceTest,
                         ::testing::Values(PlaceCase{"plain", {0, 0}, false, {200, 200}, {200, 200}},
                                           PlaceCase{"offset up 20", {0, 20}, false, {200, 200}, {200, 220}},
                                           PlaceCase{"offset right and down", {30, -25}, false, {200, 200}, {230, 175}},
                                           PlaceCase{"mirrored", {0, 0}, true, {200, 100}, {200, 300}},
                                           PlaceCase{"offset then mirrored", {0, 20}, true, {200, 100}, {200, 280}}),
                         caseName<PlaceCase>);

struct BeginCase {
    const char* name;
    bool outsideAllowed;
    bool customRect;
    Vec2 finger;
    bool paints;
};

class CanvasBeginTest : public CanvasTest, public ::testing::WithParamInterface<BeginCase> {};

TEST_P(CanvasBeginTest, ATouchBeginsOnlyWhereAllowed) {
    const BeginCase& c = GetParam();
    canvas_->setTouchDrawOutside(c.outsideAllowed);
    if (c.customRect) canvas_->setCustomizeTouchRect(eng::Rect(0, 0, 100, 100));
    // The stroke runs from the finger into the canvas so an accepted one always paints.
    stroke(line(c.finger, Vec2(200, 200), 10));
    eng::Image img = picture();
    EXPECT_EQ(alpha(img, Vec2(200, 200)) == 255, c.paints) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasBeginTest,
                         ::testing::Values(BeginCase{"inside", false, false, {150, 150}, true},
                                           BeginCase{"outside refused", false, false, {-40, 200}, false},
                                           BeginCase{"outside allowed", true, false, {-40, 200}, true},
                                           BeginCase{"outside the custom rect", false, true, {150, 150}, false},
                                           BeginCase{"inside the custom rect", false, true, {50, 50}, true}),
                         caseName<BeginCase>);

TEST_F(CanvasTest, DisabledCanvasLeavesTouchesAlone) {
    canvas_->setTouchDrawEnabled(false);
    tap(world(Vec2(200, 200)));
    EXPECT_EQ(alpha(picture(), Vec2(200, 200)), 0);
    EXPECT_EQ(pen_->getStampCount(), 0);
}

TEST_F(CanvasTest, TemporaryStrokeShowsWhileDrawnAndVanishesWhenTheFingerLifts) {
    canvas_->setTouchDrawEnabled(true, true);
    stroke(line(Vec2(100, 200), Vec2(300, 200), 10), false);
    EXPECT_EQ(onScreen(Vec2(200, 200)), eng::Color4B(255, 255, 255, 255)) << "shown while drawn";
    EXPECT_EQ(alpha(picture(), Vec2(200, 200)), 0) << "but not in the picture";
    release(0, world(Vec2(300, 200)));
    frames(1);
    EXPECT_EQ(onScreen(Vec2(200, 200)), eng::Color4B(0, 0, 0, 255));
    EXPECT_EQ(alpha(picture(), Vec2(200, 200)), 0);
    EXPECT_FALSE(canvas_->getTempRender()->isVisible());
}

TEST_F(CanvasTest, SmoothStrokeIsReplacedByItsCurveThroughTheKeyPoints) {
    canvas_->setTouchDrawEnabled(true, false, true);
    pen_->setPenSize(0.25f);
    // An L: right along y = 100, then up along x = 300.
    std::vector<Vec2> path = line(Vec2(100, 100), Vec2(300, 100), 10);
    for (const Vec2& p : line(Vec2(300, 110), Vec2(300, 300), 10)) path.push_back(p);
    stroke(path, false);
    EXPECT_EQ(onScreen(Vec2(300, 130)), eng::Color4B(255, 255, 255, 255)) << "the raw stroke while drawn";
    EXPECT_EQ(alpha(picture(), Vec2(300, 130)), 0);
    release(0, world(path.back()));
    frames(1);

    std::vector<Vec2> keys{{100, 100}, {300, 100}, {300, 300}};
    EXPECT_EQ(canvas_->getTouchDrawSmoothPoints(), keys);
    EXPECT_EQ(canvas_->getTouchDrawPoints().size(), path.size());
    eng::Image img = picture();
    EXPECT_EQ(alpha(img, Vec2(300, 130)), 0) << "the raw corner run is gone";
    // The curve leaves the corner bowed outwards: at t = 0.3 of the upper piece it
    // passes (311.7, 129.7), and it still runs through the three key points.
    EXPECT_GT(alpha(img, Vec2(311, 129)), 128);
    for (const Vec2& k : keys) EXPECT_EQ(alpha(img, k), 255) << k.x << "," << k.y;
    EXPECT_EQ(onScreen(Vec2(300, 130)), eng::Color4B(0, 0, 0, 255));
}

TEST_F(CanvasTest, PointOnlyStrokePaintsTheTouchDownPointAlone) {
    canvas_->setTouchDrawEnabled(true, false, false, true);
    stroke(line(Vec2(100, 200), Vec2(300, 200), 10));
    eng::Image img = picture();
    EXPECT_EQ(alpha(img, Vec2(100, 200)), 255);
    EXPECT_EQ(alpha(img, Vec2(200, 200)), 0);
    EXPECT_EQ(pen_->getStampCount(), 1);
}

TEST_F(CanvasTest, DoublePenLaysTheSecondBrushOverTheFirstAlongTheWholeStroke) {
    KzPenDouble* pen = KzPenDouble::create(kBrush, 255, kBrush);
    ASSERT_NE(pen, nullptr);
    pen->KzPen::setPenSize(1.0f, 0);  // outline: 32 points across, red
    pen->setPenColor(eng::Color3B(255, 0, 0));
    pen->getSecondPen()->setPenSize(0.5f);  // fill: 16 points across, white
    canvas_->setPen(pen);
    stroke(line(Vec2(100, 200), Vec2(300, 200), 5));
    eng::Image img = picture();
    // Painted in one target, every later outline stamp would cover the fill before it.
    for (int x = 110; x <= 290; x += 30) {
        EXPECT_EQ(at(img, Vec2(x, 200)), eng::Color4B(255, 255, 255, 255)) << "fill at x=" << x;
        EXPECT_EQ(at(img, Vec2(x, 212)), eng::Color4B(255, 0, 0, 255)) << "outline at x=" << x;
    }
    EXPECT_EQ(pen->getDrawContinuousLineRender(), nullptr) << "the pen renders go with the stroke";
}

TEST_F(CanvasTest, EventsComeInStrokeOrderWhileTheStrokeIsOpen) {
    auto events = CanvasEvents::make();
    events->listenTo(canvas_);
    stroke({{100, 100}, {120, 100}, {140, 100}});
    std::vector<std::string> want{"began", "began-after", "drawing", "drawing", "end"};
    EXPECT_EQ(events->events, want);
    EXPECT_TRUE(events->undoCodes.empty()) << "undo is off";
}

TEST_F(CanvasTest, StrokeWithoutAPenPaintsNothingAndSaysWhy) {
    captureWarnings();
    canvas_->setPen(nullptr);
    stroke(line(Vec2(100, 200), Vec2(300, 200), 10));
    EXPECT_TRUE(warned("KzCanvas: doTouchBegan: no pen; nothing painted"));
    EXPECT_EQ(alpha(picture(), Vec2(200, 200)), 0);
    EXPECT_FALSE(canvas_->isTouchDrawing());
}

TEST_F(CanvasTest, BadSizesAreRefusedAndANewSizeKeepsThePictureCentred) {
    captureWarnings();
    paintQuarters(canvas_);
    const eng::Image old = picture();
    eng::RenderTexture* before = canvas_->getRender();
    canvas_->setCanvasSize(0, 50);
    EXPECT_TRUE(warned("setCanvasSize: size 0 x 50 refused"));
    canvas_->setCanvasSize(kSize, kSize);  // unchanged: nothing happens
    EXPECT_EQ(canvas_->getRender(), before);
    EXPECT_TRUE(picture().data() == old.data());
    canvas_->setCanvasSize(200, 100);
    EXPECT_EQ(canvas_->getCanvasSize(), eng::Size(200, 100));
    EXPECT_EQ(canvas_->getTouchRect(), eng::Rect(0, 0, 200, 100));
    // The middle 200 x 100 of the old picture, where all four quarters meet.
    eng::Image middle(200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            std::copy_n(old.pixel(x + 100, y + 150), 4, &middle.data()[(static_cast<size_t>(y) * 200 + x) * 4]);
    eng::Image img = picture();
    ASSERT_EQ(img.width(), 200);
    ASSERT_EQ(img.height(), 100);
    EXPECT_TRUE(img.data() == middle.data()) << "the picture is kept, centred";
}

}  // namespace
}  // namespace canvastest
