// KzPen on a real canvas render texture: stamp spacing along lines and across calls,
// curves, rotation, palettes and gradients, batch mode, cloning, double pens, and
// the refusals of bad values.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/scene/Sprite.h"
#include "platform/kzutils/KzUtils.h"
#include "tests/toolkit/canvas/CanvasTestSupport.h"
#include "toolkit/canvas/KzPenDouble.h"

namespace canvastest {
namespace {

using canvastest::operator<<;
using eng::Color3B;
using eng::Vec2;

// Draws on the pen directly, without touches, so that lengths and stamp counts can be worked out
// exactly.
class PenTest : public CanvasTest {
protected:
    // One drawing step on the canvas picture.
    void draw(const std::function<void()>& body) {
        // The pen ignores lines outside such a step, and every outermost step starts a new line.
        // How a test groups its calls into steps therefore decides whether spacing carries over
        // between them.
        canvas_->beginDraw();
        body();
        canvas_->endDraw();
    }
};

struct Segment {
    Vec2 a, b;
};
// All segments of a case are drawn in one step; the stamp count and last stamp are those after the
// final segment.
struct SpacingCase {
    const char* name;
    int step;
    std::vector<Segment> segments;
    long stamps;
    Vec2 lastStamp;
};

class PenSpacingTest : public PenTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(PenSpacingTest, StampsLieExactlyOneStepApartAlongTheWholeStep) {
    const SpacingCase& c = GetParam();
    pen_->setDrawStep(c.step);
    draw([&] {
        for (const Segment& s : c.segments) pen_->drawLine(s.a, s.b);
    });
    EXPECT_EQ(pen_->getStampCount(), c.stamps) << c.name;
    EXPECT_TRUE(pen_->getLastStampPoint().fuzzyEquals(c.lastStamp, 1e-3f))
        << c.name << ": last stamp " << pen_->getLastStampPoint().x << "," << pen_->getLastStampPoint().y;
}

// The start point gets a stamp too, so 100 points at step 10 make 100 / 10 + 1 = 11. A 95-point
// line stops at 90 with 5 left over, and going on to 105 adds just the stamp at 100. In the short
// moves no single one reaches 10, but together they cover 12, which gives stamps at 0 and 10. The
// diagonal is 50 long: 50 / 5 + 1 = 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, PenSpacingTest,
    ::testing::Values(SpacingCase{"one point", 1, {{{50, 50}, {50, 50}}}, 1, {50, 50}},
                      SpacingCase{"exact multiple", 10, {{{0, 0}, {100, 0}}}, 11, {100, 0}},
                      SpacingCase{"remainder left over", 10, {{{0, 0}, {95, 0}}}, 10, {90, 0}},
                      SpacingCase{
                          "continues from the last stamp", 10, {{{0, 0}, {95, 0}}, {{95, 0}, {105, 0}}}, 11, {100, 0}},
                      SpacingCase{"short moves add up",
                                  10,
                                  {{{0, 0}, {0, 0}}, {{0, 0}, {4, 0}}, {{4, 0}, {8, 0}}, {{8, 0}, {12, 0}}},
                                  2,
                                  {10, 0}},
                      SpacingCase{"diagonal", 5, {{{0, 0}, {30, 40}}}, 11, {30, 40}}),
    caseName<SpacingCase>);

// The first step lays 10 stamps from 0 to 90. A total of 11 proves that the second step added only
// its own dot and did not fill the way from (90, 0) to (200, 0).
TEST_F(PenTest, EachOutermostStepStartsAFreshLine) {
    pen_->setDrawStep(10);
    draw([&] { pen_->drawLine(Vec2(0, 0), Vec2(95, 0)); });
    draw([&] { EXPECT_TRUE(pen_->drawLine(Vec2(200, 0), Vec2(200, 0))); });
    EXPECT_EQ(pen_->getStampCount(), 11);
    EXPECT_EQ(pen_->getLastStampPoint(), Vec2(200, 0));
}

TEST_F(PenTest, BadValuesAreRefusedWithALogLine) {
    captureWarnings();
    // A valid step comes first, so the check below can tell that a refused value leaves the old
    // one in place.
    pen_->setDrawStep(4);
    for (int step : {0, -3}) pen_->setDrawStep(step);
    EXPECT_EQ(pen_->getDrawStep(), 4);
    EXPECT_TRUE(warned("setDrawStep: step 0 refused"));
    EXPECT_TRUE(warned("setDrawStep: step -3 refused"));
    // No drawing step is open here, so the call returns false and the stamp count stays 0.
    EXPECT_FALSE(pen_->drawLine(Vec2(1, 1), Vec2(50, 50)));
    EXPECT_TRUE(warned("drawLine outside beginDraw/endDraw ignored"));
    EXPECT_EQ(pen_->getStampCount(), 0);
    pen_->setRandomPenRotate(true, 0);
    EXPECT_TRUE(warned("setRandomPenRotate: range 0 refused"));
    pen_->setPenSize(0);
    EXPECT_TRUE(warned("setPenSize: size 0 refused"));
    pen_->setPenColor(Color3B(1, 2, 3), KzPen::kBatchCapacity);  // batch sprites are 1..99
    EXPECT_TRUE(warned("no brush sprite 100"));
    pen_->setPenOpacity(9, -1);
    EXPECT_TRUE(warned("no brush sprite -1"));
    EXPECT_EQ(KzPen::create("pen/no_such_brush.png"), nullptr);
    EXPECT_TRUE(warned("brush picture 'pen/no_such_brush.png' could not be loaded"));
    // The first brush loads, but a double pen needs both, so creation as a whole gives null.
    EXPECT_EQ(KzPenDouble::create(kBrush, 255, "pen/no_such_brush.png"), nullptr);
}

TEST_F(PenTest, CurvesBendThroughTheirControlPoints) {
    // Dots of 8 points reach only 4 from the path, so the points tested on the chords stay clear
    // unless the curve is drawn wrongly.
    pen_->setPenSize(0.25f);
    // Quadratic from (20,100) over (100,180) to (180,100): its middle is (100,140).
    draw([&] { pen_->drawQuadraticBezier(Vec2(20, 100), Vec2(100, 180), Vec2(180, 100)); });
    // At t = 0.5 the weights are 1, 3, 3, 1 over 8: x = (20 + 60 + 540 + 180) / 8 = 100 and y =
    // (300 + 1140 + 1140 + 300) / 8 = 360.
    draw([&] { pen_->drawBezier(Vec2(20, 300), Vec2(20, 380), Vec2(180, 380), Vec2(180, 300)); });
    eng::Image img = picture();
    EXPECT_EQ(alpha(img, Vec2(100, 140)), 255);
    EXPECT_EQ(alpha(img, Vec2(100, 100)), 0) << "not the chord";
    EXPECT_EQ(alpha(img, Vec2(180, 100)), 255) << "ends at the last point";
    EXPECT_EQ(alpha(img, Vec2(100, 360)), 255) << "cubic middle (100, 360)";
    EXPECT_EQ(alpha(img, Vec2(100, 300)), 0);
}

// Two points or fewer give no curve pieces, so these inputs have to be painted as a plain dot and
// a plain line.
TEST_F(PenTest, SmoothLineOfFewPointsIsALineOrADot) {
    pen_->setPenSize(0.25f);
    draw([&] { pen_->drawSmoothLine({Vec2(50, 50)}, 0); });
    draw([&] { pen_->drawSmoothLine({Vec2(100, 200), Vec2(300, 200)}, 0); });
    eng::Image img = picture();
    EXPECT_EQ(alpha(img, Vec2(50, 50)), 255);
    EXPECT_EQ(alpha(img, Vec2(200, 200)), 255);
    EXPECT_EQ(alpha(img, Vec2(200, 210)), 0);
}

// The direction is an offset from the start point. Rotation is in degrees and goes negative for
// counterclockwise turns, so down is -270 and not 90.
struct TurnCase {
    const char* name;
    Vec2 to;
    float rotation;
};

class PenAutoRotateTest : public PenTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PenAutoRotateTest, StampsTurnWithThePath) {
    pen_->setPenAutoRotate(true);
    pen_->setDrawStep(5);
    Vec2 from(200, 200);
    // The 50-point line at step 5 gives ten spaced stamps. The stamp at the start is owed until
    // the pen knows a direction, and then makes eleven.
    draw([&] { pen_->drawLine(from, from + GetParam().to); });
    EXPECT_NEAR(pen_->getBrush()->getRotation(), GetParam().rotation, 1e-3) << GetParam().name;
    EXPECT_EQ(pen_->getStampCount(), 1 + 10) << "the owed first stamp, then one per step";
}

INSTANTIATE_TEST_SUITE_P(Directions, PenAutoRotateTest,
                         ::testing::Values(TurnCase{"right", {50, 0}, 0}, TurnCase{"up", {0, 50}, -90},
                                           TurnCase{"left", {-50, 0}, -180}, TurnCase{"down", {0, -50}, -270}),
                         caseName<TurnCase>);

// A tap never gains a direction, so the owed stamp must be laid when the stroke ends; otherwise a
// tap would paint nothing.
TEST_F(PenTest, AutoRotatingTapStillStampsOnceWhenTheStrokeEnds) {
    pen_->setPenAutoRotate(true);
    tap(world(Vec2(150, 150)));
    EXPECT_EQ(pen_->getStampCount(), 1);
    EXPECT_EQ(alpha(picture(), Vec2(150, 150)), 255);
}

TEST_F(PenTest, RandomRotationIsAWholeNumberWithinTheRange) {
    // A fixed seed makes the run repeatable, which the demand that every value turns up relies on.
    KzUtils::randomSeed(7);
    pen_->setRandomPenRotate(true, 10);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        // A separate step per dot is needed: within one step, a repeated point is no distance from
        // the last stamp and would add none.
        draw([&] { pen_->drawLine(Vec2(100, 100), Vec2(100, 100)); });
        float r = pen_->getBrush()->getRotation();
        ASSERT_EQ(r, static_cast<int>(r));
        ASSERT_GE(r, -9);
        ASSERT_LE(r, 10);
        seen.insert(static_cast<int>(r));
    }
    EXPECT_EQ(seen.size(), 20u) << "every value from -9 to 10 comes up";
}

TEST_F(PenTest, GradientStepsThroughThePaletteAndWraps) {
    const Color3B palette[] = {{255, 0, 0}, {0, 0, 255}};
    pen_->setPenColorArray(palette, 2);
    pen_->setSmoothPenColorEveryPoint(true, 2);
    // With 2 steps per colour each palette index has positions 0, 1 and 2. From red the calls
    // reach halfway (255 / 2 cut to 127), then blue at position 2, then blue again as position 0
    // of the next index. The way back to red runs alike, so six calls close the circle.
    std::vector<Color3B> want{{127, 0, 127}, {0, 0, 255}, {0, 0, 255}, {127, 0, 127}, {255, 0, 0}, {255, 0, 0}};
    for (size_t i = 0; i < want.size(); ++i) {
        pen_->nextSmoothPenColor(0);
        EXPECT_EQ(pen_->getPenColor(), want[i]) << "step " << i + 1;
    }
    // Stamps step the gradient too.
    pen_->setSmoothPenColor(0, 0);
    // From position 0 one stamp moves the gradient to position 1, and the brush itself takes the
    // mixed colour.
    draw([&] { pen_->drawLine(Vec2(10, 10), Vec2(10, 10)); });
    EXPECT_EQ(pen_->getBrush()->getColor(), Color3B(127, 0, 127));
}

TEST_F(PenTest, GradientPositionFoldsLongStepsIntoTheIndex) {
    const Color3B palette[] = {{0, 0, 0}, {90, 0, 0}, {180, 0, 0}};
    pen_->setPenColorArray(palette, 3);
    pen_->setSmoothPenColorEveryPoint(true, 3);
    struct Case {
        int index, step, wantIndex, wantStep;
    };
    // Three steps per colour mean four positions, 0 to 3, per index. For index 1 and step 9, 9 = 2
    // * 4 + 1, so the index moves on by 2 to 3, which wraps to 0 in a palette of three, and the
    // step becomes 1. Step 3 is still in range and stays.
    for (Case c : {Case{0, 2, 0, 2}, Case{0, 4, 1, 0}, Case{1, 9, 0, 1}, Case{2, 3, 2, 3}}) {
        pen_->setSmoothPenColor(c.index, c.step);
        EXPECT_EQ(pen_->getSmoothColorIndex(), c.wantIndex) << c.index << "/" << c.step;
        EXPECT_EQ(pen_->getSmoothColorStep(), c.wantStep) << c.index << "/" << c.step;
    }
}

TEST_F(PenTest, RandomColoursComeFromThePaletteAndBackupRestoresTheColour) {
    KzUtils::randomSeed(3);
    const Color3B palette[] = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    pen_->setPenColorArray(palette, 3);
    pen_->setRandomPenColorEveryPoint(true);
    pen_->setPenColor(Color3B(1, 2, 3));
    // The backup has to be made before the random stamps, since they overwrite the pen's own
    // colour.
    pen_->backupPenColor();
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        draw([&] { pen_->drawLine(Vec2(50, 50), Vec2(50, 50)); });
        Color3B c = pen_->getPenColor();
        ASSERT_TRUE(c == palette[0] || c == palette[1] || c == palette[2]);
        // The red parts 10, 40 and 70 differ, so red alone identifies the palette entry.
        seen.insert(c.r);
    }
    EXPECT_EQ(seen.size(), 3u);
    pen_->restorePenColor();
    EXPECT_EQ(pen_->getPenColor(), Color3B(1, 2, 3));
}

// The line is drawn twice with the same settings, once stamp by stamp and once batched, and the
// pictures are compared byte for byte.
TEST_F(PenTest, BatchModeGivesTheSamePictureAsStampByStamp) {
    pen_->setPenSize(0.25f);
    pen_->setDrawStep(1);
    pen_->setPenOpacity(120);  // overlaps must add up in the same order
    auto path = [&] { pen_->drawLine(Vec2(20, 200), Vec2(370, 200)); };
    draw(path);
    eng::Image single = picture();
    long stamps = pen_->getStampCount();
    // Wiped to transparent first, because translucent stamps would otherwise add to the first
    // picture.
    canvas_->clear(0, 0, 0, 0);
    canvas_->beginDraw();
    canvas_->beginBatch();
    // From 20 to 370 at step 1 there are 351 stamps, several times the capacity of 100, so the
    // batch has to be emptied and restarted in the middle of the line.
    path();
    EXPECT_LT(pen_->getBatchIndex(), KzPen::kBatchCapacity);
    canvas_->endBatch();
    canvas_->endDraw();
    // The counter runs on across steps and batches, hence twice the first total.
    EXPECT_EQ(pen_->getStampCount(), 2 * stamps);
    EXPECT_EQ(stamps, 351);
    EXPECT_TRUE(picture().data() == single.data());
}

TEST_F(PenTest, BatchSpritesKeepTheirOwnSettingsAndOtherwiseFollowTheBrush) {
    // Nine stamps 40 apart, discs 8 across: stamp k (from 1) lies at x = 20 + 40 (k - 1).
    pen_->setPenSize(0.25f);
    pen_->setDrawStep(40);
    auto stampX = [](int k) { return 20.0f + 40.0f * static_cast<float>(k - 1); };
    auto batch = [&] {
        canvas_->clear(0, 0, 0, 0);
        canvas_->beginDraw();
        canvas_->beginBatch();
        pen_->drawLine(Vec2(20, 200), Vec2(340, 200));
        canvas_->endBatch();
        canvas_->endDraw();
        return picture();
    };
    const eng::Color4B white(255, 255, 255, 255), red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    // The setting must be remembered for a sprite still to be made and applied once stamp 7 needs
    // it.
    pen_->setPenColor(Color3B(0, 255, 0), 7);  // before the batch sprite exists
    eng::Image first = batch();
    EXPECT_EQ(at(first, Vec2(stampX(7), 200)), green);
    EXPECT_EQ(at(first, Vec2(stampX(6), 200)), white);

    // Settings for single stamps, and a new brush colour for all the others.
    pen_->setPenColor(Color3B(255, 0, 0), 3);
    pen_->setPenSize(0.75f, 5);
    pen_->setPenOpacity(0, 8);
    // Without an index the colour goes to the brush and to the batch sprites that have no colour
    // of their own; 3 and 7 keep theirs.
    pen_->setPenColor(Color3B(0, 0, 255));
    // A second run shows that the settings survive a finished batch and are not used up by it.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "next batch" : "the batch after");
        eng::Image img = batch();
        EXPECT_EQ(at(img, Vec2(stampX(3), 200)), red);
        EXPECT_EQ(at(img, Vec2(stampX(7), 200)), green);
        EXPECT_EQ(at(img, Vec2(stampX(2), 200)), blue) << "the brush's new colour";
        // Stamp 5 was given only a size, so its colour still follows the brush: each property is
        // overridden by itself.
        EXPECT_EQ(at(img, Vec2(stampX(5), 200)), blue);
        // At size 0.75 the disc is 24 across and reaches 12 from its centre, so 9 is inside. An
        // ordinary stamp reaches only 4.
        EXPECT_GT(alpha(img, Vec2(stampX(5) + 9, 200)), 0) << "stamp 5 is three times as large";
        EXPECT_EQ(alpha(img, Vec2(stampX(4) + 9, 200)), 0);
        EXPECT_EQ(alpha(img, Vec2(stampX(8), 200)), 0) << "stamp 8 is invisible";
    }
    EXPECT_FLOAT_EQ(pen_->getPenSize(5), 0.75f);
    EXPECT_FLOAT_EQ(pen_->getPenSize(4), 0.25f);
}

TEST_F(PenTest, CloneKeepsBrushSizeColourAndOpacity) {
    pen_->setPenSize(0.75f);
    pen_->setPenColor(Color3B(9, 8, 7));
    pen_->setPenOpacity(77);
    KzPen* copy = pen_->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPenImageFileName(), kBrush);
    EXPECT_EQ(copy->getPenSize(), 0.75f);
    EXPECT_EQ(copy->getPenColor(), Color3B(9, 8, 7));
    EXPECT_EQ(copy->getPenOpacity(), 77);
    // The brush is 32 points across, and 32 * 0.75 = 24.
    EXPECT_EQ(copy->getPenTextureSize(), 24.0f);
    EXPECT_FALSE(copy->isDoublePen());

    KzPenDouble* dbl = KzPenDouble::create(kBrush, 90, kBrush);
    // Set on the second brush alone, so the clone must copy both brushes separately to pass.
    dbl->getSecondPen()->setPenSize(0.5f);
    KzPen* dblCopy = dbl->clone();
    ASSERT_NE(dblCopy, nullptr);
    ASSERT_TRUE(dblCopy->isDoublePen());
    EXPECT_EQ(dblCopy->getPenOpacity(), 90);
    EXPECT_EQ(static_cast<KzPenDouble*>(dblCopy)->getSecondPen()->getPenSize(), 0.5f);
    dbl->setPenSize(2.0f);
    EXPECT_EQ(dbl->getSecondPen()->getPenSize(), 2.0f) << "the one-argument size sets both brushes";
}

TEST_F(PenTest, CanvasCloneCopiesThePictureAndThePen) {
    paintQuarters(canvas_);
    const eng::Image painted = picture();
    // The two checks pin down opposite corners that differ, so a flipped copy could not match by
    // symmetry.
    ASSERT_EQ(at(painted, Vec2(100, 300)), eng::Color4B(255, 96, 0, 255)) << "red quarter at the top left";
    ASSERT_EQ(at(painted, Vec2(300, 100)), eng::Color4B(0, 0, 0, 0)) << "clear quarter at the bottom right";
    pen_->setPenColor(Color3B(1, 2, 3));
    KzCanvas* other = KzCanvas::create();
    other->setCanvasSize(kSize, kSize);
    // Starting from opaque white shows whether the clone replaces the picture: painted over it,
    // the clear quarter would stay white.
    other->clear(1, 1, 1, 1);
    canvas_->cloneTo(other);
    EXPECT_TRUE(other->getCanvasImageNew().data() == painted.data()) << "every pixel where it was";
    ASSERT_NE(other->getPen(), nullptr);
    // The target gets its own pen with the same colour, not a shared one.
    EXPECT_NE(other->getPen(), pen_);
    EXPECT_EQ(other->getPen()->getPenColor(), Color3B(1, 2, 3));
}

TEST_F(PenTest, CanvasClearsToAPaletteColourAndDrawsSpritesIn) {
    // A palette of one colour makes the random choice certain, so the exact pixel can be tested.
    const Color3B only[] = {{10, 200, 30}};
    canvas_->setRandomCanvasColorArray(only, 1);
    canvas_->clearWithRandomColor();
    EXPECT_EQ(at(picture(), Vec2(5, 5)), eng::Color4B(10, 200, 30, 255));
    // Without a palette the colour is unpredictable, which leaves only the alpha to check.
    canvas_->releaseRandomCanvasColorArray();
    canvas_->clearWithRandomColor();
    EXPECT_EQ(alpha(picture(), Vec2(5, 5)), 255) << "random components, always opaque";

    canvas_->clear(0, 0, 0, 0);
    eng::Sprite* dot = eng::Sprite::create(kBrush);
    ASSERT_NE(dot, nullptr);
    // The disc reaches 16 points from (300, 80), so (300, 120) lies well outside it.
    canvas_->drawSprite(dot, Vec2(300, 80));
    eng::Image img = picture();
    EXPECT_EQ(alpha(img, Vec2(300, 80)), 255);
    EXPECT_EQ(alpha(img, Vec2(300, 120)), 0);
    captureWarnings();
    canvas_->drawSprite(nullptr, Vec2(1, 1));
    EXPECT_TRUE(warned("drawSprite: no sprite"));
}

}  // namespace
}  // namespace canvastest
