// The harness's fingers: a tap lands on a layer at the design point that was
// asked for, on phones of several shapes; a drag reports a move on every frame;
// bad finger sequences are refused with a log line; a drawn colour is found at
// its design point in the screenshot.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/touch/Touch.h"
#include "tests/harness/HeadlessTest.h"

namespace eng::test {
namespace {

// Writes down every report it gets.
class RecordingLayer : public Layer {
public:
    // One touch callback as it arrived: kind is 'b' for began, 'm' for moved or 'e' for ended. The
    // point and the time are read during the callback, so a test can compare them once the touch
    // is over.
    struct Report {
        char kind;
        Vec2 at;
        int64_t ms;
    };
    static RecordingLayer* create() {
        auto* l = createAutoreleased<RecordingLayer>();
        l->setTouchEnabled(true);
        return l;
    }
    bool onTouchBegan(Touch* t) override { return note('b', t); }
    void onTouchMoved(Touch* t) override { note('m', t); }
    void onTouchEnded(Touch* t) override { note('e', t); }
    std::vector<Report> reports;
    unsigned framesAtLastMove = 0;

protected:
    ENG_CREATABLE
    RecordingLayer() = default;

private:
    bool note(char kind, Touch* t) {
        reports.push_back({kind, t->getLocation(), t->getTimeMs()});
        if (kind == 'm') framesAtLastMove = Director::instance().getTotalFrames();
        return true;
    }
};

class TapOnScreens : public HeadlessTest, public ::testing::WithParamInterface<Size> {
protected:
    Size screenSize() const override { return GetParam(); }
};

TEST_P(TapOnScreens, TapArrivesAtTheDesignPoint) {
    Scene* scene = Scene::create();
    RecordingLayer* layer = RecordingLayer::create();
    scene->addChild(layer);
    runScene(scene);
    Vec2 origin = Director::instance().getVisibleOrigin();
    Size visible = Director::instance().getVisibleSize();
    // The first point is fixed; the other two sit just inside opposite corners of the visible
    // area. They are counted from its origin because that corner need not be at (0, 0) on every
    // screen shape.
    for (Vec2 p : {Vec2(384, 681), origin + Vec2(12, 20), origin + Vec2(visible.width - 15, visible.height - 25)}) {
        layer->reports.clear();
        tap(p);
        ASSERT_EQ(layer->reports.size(), 2u);
        EXPECT_EQ(layer->reports[0].kind, 'b');
        EXPECT_EQ(layer->reports[1].kind, 'e');
        // One screen pixel is at most 1/scale design points; the round trip is exact to well under that.
        float tolerance = 0.5f / Director::instance().getScaleX();
        EXPECT_NEAR(layer->reports[0].at.x, p.x, tolerance);
        EXPECT_NEAR(layer->reports[0].at.y, p.y, tolerance);
        // A frame is a 60th of a second, 16.67 ms, so between two whole-millisecond stamps it
        // shows as 16 or 17.
        int64_t held = layer->reports[1].ms - layer->reports[0].ms;
        EXPECT_TRUE(held == 16 || held == 17) << "release one frame after the press, not " << held << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, TapOnScreens,
                         ::testing::Values(Size(540, 960), Size(1080, 1920), Size(1536, 2048), Size(1080, 2340),
                                           Size(480, 800)),
                         [](const auto& p) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so the sides are cast to int to keep a decimal point out:
                             // Size(540, 960) gives 540x960.
                             return std::to_string(static_cast<int>(p.param.width)) + "x" +
                                    std::to_string(static_cast<int>(p.param.height));
                         });

class HarnessTouchTest : public HeadlessTest {
protected:
    // Not owned here: the layer is created autoreleased and handed to the scene in SetUp. A test
    // that replaces that scene should not use this pointer afterwards.
    RecordingLayer* layer = nullptr;
    void SetUp() override {
        HeadlessTest::SetUp();
        Scene* scene = Scene::create();
        layer = RecordingLayer::create();
        scene->addChild(layer);
        runScene(scene);
    }
};

TEST_F(HarnessTouchTest, HalfSecondDragMovesOnEveryFrame) {
    unsigned before = Director::instance().getTotalFrames();
    // The legs are 300 and 600 points long, 900 in all, shared over 30 moves (0.5 s at 60 frames a
    // second), so each move covers 30 points. Index 0 is the press, so reports[10] is the tenth
    // move, at the corner, and reports[30] the last, at the end.
    int moves = drag({Vec2(100, 300), Vec2(400, 300), Vec2(400, 900)}, 0.5);
    EXPECT_EQ(moves, 30);
    ASSERT_EQ(layer->reports.size(), 32u);  // began, 30 moves, ended
    EXPECT_EQ(layer->reports.front().kind, 'b');
    EXPECT_EQ(layer->reports.back().kind, 'e');
    for (size_t i = 1; i <= 30; ++i) {
        ASSERT_EQ(layer->reports[i].kind, 'm');
        EXPECT_GT(layer->reports[i].ms, layer->reports[i - 1].ms) << "one move per frame, never two in one";
    }
    // The path is followed: a third of the way (300 of 900 points) is the corner.
    EXPECT_NEAR(layer->reports[10].at.x, 400, 1.0f);
    EXPECT_NEAR(layer->reports[10].at.y, 300, 1.0f);
    EXPECT_NEAR(layer->reports[30].at.x, 400, 1.0f);
    EXPECT_NEAR(layer->reports[30].at.y, 900, 1.0f);
    // The first move comes one frame after the press, so move 30 is 30 frames, or 500 ms, after
    // it.
    EXPECT_EQ(layer->reports[30].ms - layer->reports[0].ms, 500);
    EXPECT_EQ(Director::instance().getTotalFrames() - before, 31u);  // 30 frames of drag, one after the release
}

TEST_F(HarnessTouchTest, TwoFingersAreTrackedApart) {
    ASSERT_TRUE(press(0, Vec2(100, 100)));
    ASSERT_TRUE(press(1, Vec2(600, 1200)));
    frames(1);
    // Finger 0 stays put and finger 1 is released where this move left it, so the releases bring
    // no further 'm': two presses, one move, two releases.
    ASSERT_TRUE(move(1, Vec2(500, 1100)));
    ASSERT_TRUE(release(0, Vec2(100, 100)));
    ASSERT_TRUE(release(1, Vec2(500, 1100)));
    std::string kinds;
    for (auto& r : layer->reports) kinds += r.kind;
    EXPECT_EQ(kinds, "bbmee");
}

struct BadFinger {
    const char* name;
    // True puts finger 3 down first, which makes a second press wrong; false leaves it up, which
    // makes a move or a release wrong.
    bool pressFirst;
    char action;  // 'p' press again, 'm' move, 'r' release
    const char* log;
};

class HarnessBadFinger : public HarnessTouchTest, public ::testing::WithParamInterface<BadFinger> {};

TEST_P(HarnessBadFinger, IsALogLineAndNoReport) {
    const BadFinger& c = GetParam();
    if (c.pressFirst) {
        ASSERT_TRUE(press(3, Vec2(50, 50)));
    }
    // Counted after the valid press, so that a report from it is not blamed on the bad action that
    // follows.
    size_t reportsBefore = layer->reports.size();
    captureWarnings();
    bool done = false;
    if (c.action == 'p') done = press(3, Vec2(60, 60));
    else if (c.action == 'm')
        done = move(3, Vec2(60, 60));
    else
        done = release(3, Vec2(60, 60));
    EXPECT_FALSE(done);
    EXPECT_TRUE(warned(c.log)) << (warnings().empty() ? "no warning" : warnings().front());
    EXPECT_EQ(layer->reports.size(), reportsBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, HarnessBadFinger,
                         ::testing::Values(BadFinger{"pressTwice", true, 'p', "finger 3 is already down"},
                                           BadFinger{"moveUnpressed", false, 'm', "finger 3 is not down; move"},
                                           BadFinger{"releaseUnpressed", false, 'r', "finger 3 is not down; release"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HarnessTouchTest, ScreenshotShowsAColourAtItsDesignPoint) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(30, 144, 255, 255)));
    LayerColor* box = LayerColor::create(Color4B(255, 200, 0, 255), 200, 100);
    // The position is the box's corner, not its middle: it covers x 300 to 500 and y 600 to 700.
    // The first region below stays 10 points inside each edge; the second, x 250 to 550 and y 550
    // to 750, reaches 50 points past each, so it takes in background and has to be refused.
    box->setPosition(Vec2(300, 600));
    scene->addChild(box);
    Director::instance().replaceScene(scene);
    frames(1);
    Image shot = screenshot();
    ASSERT_EQ(shot.width(), 540);
    ASSERT_EQ(shot.height(), 960);
    EXPECT_TRUE(expectPixelNear(shot, Vec2(400, 650), Color4B(255, 200, 0, 255)));
    EXPECT_TRUE(expectPixelNear(shot, Vec2(100, 100), Color4B(30, 144, 255, 255)));
    EXPECT_TRUE(expectRegionNear(shot, Rect(310, 610, 180, 80), Color4B(255, 200, 0, 255)));
    EXPECT_FALSE(expectRegionNear(shot, Rect(250, 550, 300, 200), Color4B(255, 200, 0, 255)))
        << "a region reaching past the box must fail";
    // The same point as the first check but with the background's colour, which shows that the
    // helper really compares colours.
    EXPECT_FALSE(expectPixelNear(shot, Vec2(400, 650), Color4B(30, 144, 255, 255)));
    EXPECT_FALSE(expectPixelNear(shot, Vec2(5000, 650), Color4B(30, 144, 255, 255))) << "off screen";
    ASSERT_TRUE(saveScreenshot("box.png"));
    Image back;
    // The name is appended without a separator, so writableFolder() has to end in a slash.
    ASSERT_TRUE(back.initWithFile(writableFolder() + "box.png"));
    EXPECT_EQ(back.width(), 540);
}

}  // namespace
}  // namespace eng::test
