// KzCanvas undo and erasing, through real finger strokes: the capacity that drops
// the oldest snapshot, the codes and log lines, undo restoring the earlier pixels
// exactly (in the picture and on screen), shared histories, the eraser, and misuse.
#include <gtest/gtest.h>

#include <memory>

#include "tests/harness/LogCapture.h"
#include "tests/toolkit/canvas/CanvasTestSupport.h"

namespace canvastest {
namespace {

using canvastest::operator<<;
using eng::Vec2;

// Adds a second log capture, because the undo bookkeeping is logged at debug level and the tests
// compare whole messages with their numbers.
class CanvasUndoTest : public CanvasTest {
protected:
    // Keeps the canvas's undo lines ("KzUtils" at debug level) from now on.
    void captureUndoLines() { undoLines_ = std::make_unique<eng::test::LogCapture>(); }
    // The capture is released before the base fixture is torn down, so it never outlives the
    // canvas set-up it listens to.
    void TearDown() override {
        undoLines_.reset();
        CanvasTest::TearDown();
    }
    // Counts lines whose tag and whole message both match. Without a capture the result is 0
    // instead of a null access.
    int count(const std::string& line) const {
        int n = 0;
        if (undoLines_)
            for (const auto& l : undoLines_->lines()) n += l.tag == "KzUtils" && l.message == line ? 1 : 0;
        return n;
    }
    std::unique_ptr<eng::test::LogCapture> undoLines_;
};

// Each tap snapshots the picture as it was before that tap. With room for three, the fourth and
// fifth taps push out the snapshots from before strokes one and two, so the oldest one left is
// from before the third.
TEST_F(CanvasUndoTest, CapacityThreeAfterFiveStrokesUndoesBackToBeforeTheThird) {
    auto events = CanvasEvents::make();
    events->listenTo(canvas_);
    canvas_->enableUndo(true, 3);
    captureUndoLines();
    eng::Image beforeThird;
    for (int i = 0; i < 5; ++i) {
        // Taken ahead of the third tap (i = 2), this is the picture the oldest surviving snapshot
        // must hold.
        if (i == 2) beforeThird = picture();
        tap(world(Vec2(40.0f + 80 * i, 200)));
    }
    // Code 1 is a push that found room, 3 a push that first dropped the oldest snapshot.
    EXPECT_EQ(events->undoCodes, (std::vector<int>{1, 1, 1, 3, 3}));
    EXPECT_EQ(canvas_->getUndoCount(), 3u);
    // Pushes four and five each shrink a full history from 3 to 2 and fill it again. The count
    // after a push therefore runs 1, 2, 3, 3, 3, which gives "push undo: 3" three times.
    EXPECT_EQ(count("pushUndo: pop first: 2"), 2);
    EXPECT_EQ(count("pushUndo: push undo: 3"), 3);

    for (int i = 0; i < 3; ++i) EXPECT_TRUE(canvas_->undo()) << "undo " << i + 1;
    EXPECT_FALSE(canvas_->undo()) << "a fourth undo has nothing left";
    // Only the three successful undos add a code 2; the refused fourth one sends nothing.
    EXPECT_EQ(events->undoCodes, (std::vector<int>{1, 1, 1, 3, 3, 2, 2, 2}));
    EXPECT_EQ(count("undo: undo: 3") + count("undo: undo: 2") + count("undo: undo: 1"), 3);
    eng::Image now = picture();
    EXPECT_TRUE(now.data() == beforeThird.data()) << "the picture from before the third stroke";
    // The dots lie at x = 40, 120, 200, 280 and 360, so the first two remain and the third is
    // gone.
    EXPECT_EQ(alpha(now, Vec2(40, 200)), 255);
    EXPECT_EQ(alpha(now, Vec2(120, 200)), 255);
    EXPECT_EQ(alpha(now, Vec2(200, 200)), 0);
}

TEST_F(CanvasUndoTest, UndoAfterAFingerStrokeRestoresTheEarlierPixelsExactly) {
    canvas_->enableUndo(true, 5);
    canvas_->clear(0.2f, 0.4f, 0.6f, 1);
    pen_->setPenColor(eng::Color3B(255, 0, 0));
    stroke(line(Vec2(50, 100), Vec2(350, 100), 7));
    // Taken between the strokes, so a single undo has to lead back to it.
    eng::Image before = picture();
    pen_->setPenColor(eng::Color3B(0, 255, 0));
    pen_->setPenOpacity(180);
    stroke(line(Vec2(200, 20), Vec2(200, 380), 6));
    eng::Image after = picture();
    // Guards the test itself: if the second stroke changed nothing, an undo that did nothing would
    // pass as well.
    ASSERT_FALSE(after.data() == before.data());
    EXPECT_NE(at(after, Vec2(200, 100)), at(before, Vec2(200, 100)));

    ASSERT_TRUE(canvas_->undo());
    eng::Image undone = picture();
    EXPECT_TRUE(undone.data() == before.data()) << "every pixel as it was";
    frames(1);
    EXPECT_EQ(onScreen(Vec2(200, 300)), at(before, Vec2(200, 300))) << "the shown sprite has the old picture";
    // The strokes cross here. Red alone shows that the translucent green was taken away, not
    // painted over.
    EXPECT_EQ(onScreen(Vec2(200, 100)), eng::Color4B(255, 0, 0, 255));
    // The texture is the same object, so painting after an undo goes on in it.
    pen_->setPenOpacity(255);
    stroke({{300, 300}});
    EXPECT_EQ(at(picture(), Vec2(300, 300)), eng::Color4B(0, 255, 0, 255));
}

TEST_F(CanvasUndoTest, ClearUndoTellsOnlyWhenAsked) {
    auto events = CanvasEvents::make();
    events->listenTo(canvas_);
    canvas_->enableUndo(true, 4);
    tap(world(Vec2(100, 100)));
    // Empties the history without an event; the next tap then gives the second clear something to
    // drop, and only that one sends code 0.
    canvas_->clearUndo(false);
    EXPECT_FALSE(canvas_->isUndoAble());
    tap(world(Vec2(100, 100)));
    canvas_->clearUndo(true);
    EXPECT_EQ(events->undoCodes, (std::vector<int>{1, 1, 0}));
    canvas_->enableUndo(false);
    EXPECT_FALSE(canvas_->isEnableUndo());
    tap(world(Vec2(100, 100)));
    EXPECT_EQ(events->undoCodes.size(), 3u) << "no snapshot while undo is off";
}

TEST_F(CanvasUndoTest, SharedHistoryServesBothCanvases) {
    KzCanvas* other = KzCanvas::create();
    other->setCanvasSize(kSize, kSize);
    other->setPen(KzPen::create(kBrush));
    canvas_->enableUndo(true, 4);
    // Both canvases work on one array, so each push counts for both and an undo on either one
    // shortens it for both.
    other->enableUndo(true, 4, canvas_->getUndoImageArray());
    canvas_->pushUndo();
    other->pushUndo();
    EXPECT_EQ(canvas_->getUndoCount(), 2u);
    EXPECT_EQ(other->getUndoCount(), 2u);
    EXPECT_TRUE(other->undo());
    EXPECT_EQ(canvas_->getUndoCount(), 1u);
}

TEST_F(CanvasUndoTest, SnapshotOfAnotherSizeIsDroppedNotApplied) {
    captureWarnings();
    KzCanvas* small = KzCanvas::create();
    small->setCanvasSize(50, 50);
    canvas_->enableUndo(true, 4);
    small->enableUndo(true, 4, canvas_->getUndoImageArray());
    canvas_->clear(1, 0, 0, 1);
    canvas_->pushUndo();
    // The shared history hands the small canvas a 400 x 400 snapshot. Undo reports failure and the
    // small picture keeps its size.
    EXPECT_FALSE(small->undo());
    EXPECT_TRUE(warned("snapshot 400 x 400 does not fit a 50 x 50 canvas; dropped"));
    EXPECT_EQ(small->getCanvasImageNew().width(), 50);
}

TEST_F(CanvasUndoTest, MisuseIsRefusedWithALogLine) {
    captureWarnings();
    canvas_->pushUndo();
    EXPECT_TRUE(warned("pushUndo: undo is not enabled"));
    EXPECT_FALSE(canvas_->undo());
    canvas_->enableUndo(true, 0);
    EXPECT_TRUE(warned("enableUndo: capacity 0 refused"));
    EXPECT_FALSE(canvas_->isEnableUndo());
    // Without a size there is no picture to snapshot, so the push fails even though undo is
    // enabled, and the count stays 0.
    KzCanvas* sizeless = KzCanvas::create();
    sizeless->enableUndo(true, 2);
    sizeless->pushUndo();
    EXPECT_TRUE(warned("KzUtils: pushUndo: get render image failed."));
    EXPECT_EQ(sizeless->getUndoCount(), 0u);
}

struct EraseCase {
    const char* name;
    bool batch;
};

class CanvasEraserTest : public CanvasTest, public ::testing::WithParamInterface<EraseCase> {};

// Erases a line through an opaque red canvas; both modes must leave the same hole.
TEST_P(CanvasEraserTest, EraserRemovesPaintWhereStamped) {
    canvas_->clear(1, 0, 0, 1);
    pen_->setPenEraserMode(true);
    // The batch encloses the whole stroke and is closed before the picture is read.
    if (GetParam().batch) canvas_->beginBatch();
    stroke(line(Vec2(50, 200), Vec2(350, 200), 4));
    if (GetParam().batch) canvas_->endBatch();
    eng::Image img = picture();
    for (int x = 50; x <= 350; x += 25) EXPECT_EQ(alpha(img, Vec2(x, 200)), 0) << GetParam().name << " x=" << x;
    EXPECT_EQ(at(img, Vec2(200, 250)), eng::Color4B(255, 0, 0, 255)) << "untouched paint stays";
    // Checks that the erased line is really transparent in the scene: the black background
    // appears, not the red.
    EXPECT_EQ(onScreen(Vec2(200, 200)), eng::Color4B(0, 0, 0, 255)) << "the scene shows through";
    EXPECT_EQ(onScreen(Vec2(200, 250)), eng::Color4B(255, 0, 0, 255));
    pen_->setPenEraserMode(false);
    EXPECT_EQ(pen_->getPenBlendMode(), eng::BlendFunc::premultiplied());
}

INSTANTIATE_TEST_SUITE_P(Modes, CanvasEraserTest,
                         ::testing::Values(EraseCase{"stamp by stamp", false}, EraseCase{"batched", true}),
                         caseName<EraseCase>);

}  // namespace
}  // namespace canvastest
