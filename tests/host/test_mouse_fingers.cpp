// The desktop's mouse as fingers: one finger, the mirrored second finger with Ctrl,
// and Ctrl pressed or let go in the middle of a drag.
#include <gtest/gtest.h>

#include "host/desktop/MouseFingers.h"

namespace eng::host {
namespace {

using K = FingerReport::Kind;

class MouseFingersTest : public ::testing::Test {
protected:
    // The size sets the centre of the mirror: a mouse at (x, y) has its second finger at (540 - x,
    // 960 - y).
    MouseFingers mouse{Size(540, 960)};
};

// Each call returns the reports it caused, so the expected lists check their number and order as
// well as their points. The last motion comes after the release and must report nothing.
TEST_F(MouseFingersTest, PlainDragIsOneFinger) {
    EXPECT_EQ(mouse.press(Vec2(10, 20), false), (std::vector<FingerReport>{{K::Down, 0, Vec2(10, 20)}}));
    EXPECT_EQ(mouse.motion(Vec2(15, 25), false), (std::vector<FingerReport>{{K::Move, 0, Vec2(15, 25)}}));
    EXPECT_TRUE(mouse.motion(Vec2(15, 25), false).empty()) << "no report without motion";
    EXPECT_EQ(mouse.release(Vec2(15, 25)), (std::vector<FingerReport>{{K::Up, 0, Vec2(15, 25)}}));
    EXPECT_TRUE(mouse.motion(Vec2(30, 30), false).empty()) << "hovering is not touching";
}

// The press at (100, 200) mirrors to (440, 760), and moving 10 to the right takes the mirror 10 to
// the left, to 430. Finger 0 goes down first and is lifted last.
TEST_F(MouseFingersTest, CtrlAddsAFingerMirroredAroundTheCentre) {
    EXPECT_EQ(mouse.press(Vec2(100, 200), true),
              (std::vector<FingerReport>{{K::Down, 0, Vec2(100, 200)}, {K::Down, 1, Vec2(440, 760)}}));
    EXPECT_EQ(mouse.motion(Vec2(110, 200), true),
              (std::vector<FingerReport>{{K::Move, 0, Vec2(110, 200)}, {K::Move, 1, Vec2(430, 760)}}));
    EXPECT_EQ(mouse.release(Vec2(110, 200)),
              (std::vector<FingerReport>{{K::Up, 1, Vec2(430, 760)}, {K::Up, 0, Vec2(110, 200)}}));
}

// ctrlChanged gets no position, so the mirror comes from the last known mouse point: (100, 100)
// gives (440, 860). Once Ctrl is let go, the release reports finger 0 alone.
TEST_F(MouseFingersTest, CtrlMidDragPutsTheSecondFingerDownAndLiftsIt) {
    mouse.press(Vec2(100, 100), false);
    EXPECT_EQ(mouse.ctrlChanged(true), (std::vector<FingerReport>{{K::Down, 1, Vec2(440, 860)}}));
    EXPECT_TRUE(mouse.mirrorDown());
    EXPECT_EQ(mouse.ctrlChanged(false), (std::vector<FingerReport>{{K::Up, 1, Vec2(440, 860)}}));
    EXPECT_EQ(mouse.release(Vec2(100, 100)), (std::vector<FingerReport>{{K::Up, 0, Vec2(100, 100)}}));
}

// The second press carries Ctrl on purpose: ignoring it must also mean that no mirrored finger
// goes down.
TEST_F(MouseFingersTest, SecondPressWhileHeldIsIgnored) {
    mouse.press(Vec2(1, 1), false);
    EXPECT_TRUE(mouse.press(Vec2(2, 2), true).empty());
    EXPECT_FALSE(mouse.mirrorDown());
}

}  // namespace
}  // namespace eng::host
