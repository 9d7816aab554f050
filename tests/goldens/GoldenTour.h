// The golden tour's fixture: the whole game at one of the screen shapes children
// hold (from a 3:4 tablet to a 21:9 phone), on the care room's test fixture
// (headless runtime, recording Java side, the game's process-wide state back at
// launch) with the spa's and the stage's state reset too and the random numbers
// seeded, so every run draws the same pictures.
// Layout depends only on a screen's shape, so each shape is rendered at a third of
// its pixels on each side. At every stop (expectGolden) the tour makes the reach
// and bleed checks (ShapeChecks.h) and, on the shapes that keep goldens, compares
// the screen with the shape's golden of that name (tests/goldens/data/<shape>/,
// channels in steps of 8).
// The checks' faults fail the test when the build has PETCARE_SHAPE_CHECKS on (as
// by default); otherwise each is printed as a "shape fault" line and the test goes on. With
// PETCARE_TOUR_SHOTS set to a folder, each stop's screenshot is also kept there
// as <shape>/<name>.png (scripts/shape-sheets.sh makes contact sheets of them).
// Depends on the care-room test support, the golden comparison and the checks.
#pragma once

#include <initializer_list>
#include <string>

#include "tests/harness/GoldenImage.h"
#include "tests/pages/care/CareTestSupport.h"

namespace goldentour {

struct ScreenShape {
    const char* name;  // the goldens' folder, and the test's suffix
    eng::Size pixels;  // what it is rendered at: a third of the device's on each side
    bool keepsGoldens;
};

// Failure messages name the shape.
inline void PrintTo(const ScreenShape& shape, std::ostream* os) { *os << shape.name; }

// Every shape from the 3:4 tablet to the 21:9 phone, named after the device's pixels.
inline const ScreenShape kScreenShapes[] = {
    {"tablet_1536x2048", eng::Size(512, 683), true},  // 3:4
    {"tablet_1600x2560", eng::Size(533, 853), true},  // 16:10
    {"phone_720x1280", eng::Size(240, 427), false},   // 16:9
    {"phone_1080x1920", eng::Size(360, 640), false},  // 16:9
    {"phone_1080x2340", eng::Size(360, 780), true},   // 19.5:9
    {"phone_1440x3200", eng::Size(480, 1067), true},  // 20:9
    {"phone_1080x2520", eng::Size(360, 840), false},  // 21:9
};
// GoogleTest names a shape's tests after it.
std::string shapeName(const ::testing::TestParamInfo<ScreenShape>& info);
// Runs the tests of `fixture` (a GoldenTour) at every shape.
#define GOLDEN_TOUR_AT_EVERY_SHAPE(fixture) \
    INSTANTIATE_TEST_SUITE_P(Shapes, fixture, ::testing::ValuesIn(kScreenShapes), shapeName)

class GoldenTour : public caretest::CareRoomTest, public ::testing::WithParamInterface<ScreenShape> {
protected:
    static constexpr int kStoredQuantize = 8;

    eng::Size screenSize() const override { return GetParam().pixels; }
    void SetUp() override;
    void TearDown() override;

    // A stop of the tour: the reach and bleed checks, and where the shape keeps
    // goldens, the screen against its golden `name` (no extension).
    void expectGolden(const std::string& name);

    // A fault the shape checks found: a failure when the build enforces them (the
    // default), else a printed "shape fault" line.
    void shapeFault(const std::string& fault);

    // `what` (a button a child must see and reach) shows whole on the screen, within a point.
    void expectOnScreen(const eng::Node* node, const std::string& what);
    // The same for the sprites of `scene` under `keys`.
    void expectOnScreen(KzLayerJson* scene, std::initializer_list<const char*> keys);

    // The part of the design area the screen shows, in design points.
    static eng::Rect visibleArea();
    // A point of the visible area by its share of the width and height from the bottom left.
    static eng::Vec2 onScreen(float xShare, float yShare);
};

}  // namespace goldentour
