// The golden tour's fixture: the whole game at one of the two screen shapes it is
// checked on (a tall phone, 1080 x 2340, and a tablet, 1536 x 2048), on the care
// room's test fixture (headless runtime, recording Java side, the game's
// process-wide state back at launch) with the spa's and the stage's state reset
// too and the random numbers seeded, so every run draws the same pictures.
// expectGolden compares the screen with the shape's golden of that name; the
// goldens are stored box-filtered down by 3 with channels in steps of 8
// (tests/goldens/data/<shape>/), about 70 KB a picture.
// Depends on the care-room test support and the golden comparison.
#pragma once

#include <initializer_list>
#include <string>

#include "tests/harness/GoldenImage.h"
#include "tests/pages/care/CareTestSupport.h"

namespace goldentour {

struct ScreenShape {
    const char* name;  // the goldens' folder, and the test's suffix
    eng::Size pixels;
};

// Failure messages name the shape.
inline void PrintTo(const ScreenShape& shape, std::ostream* os) { *os << shape.name; }

// The tall phone and the tablet.
inline const ScreenShape kScreenShapes[] = {{"phone", eng::Size(1080, 2340)}, {"tablet", eng::Size(1536, 2048)}};
// GoogleTest names a shape's tests after it.
std::string shapeName(const ::testing::TestParamInfo<ScreenShape>& info);
// Runs the tests of `fixture` (a GoldenTour) at both shapes.
#define GOLDEN_TOUR_AT_BOTH_SHAPES(fixture) \
    INSTANTIATE_TEST_SUITE_P(Shapes, fixture, ::testing::ValuesIn(kScreenShapes), shapeName)

class GoldenTour : public caretest::CareRoomTest, public ::testing::WithParamInterface<ScreenShape> {
protected:
    static constexpr int kStoredDownscale = 3;
    static constexpr int kStoredQuantize = 8;

    eng::Size screenSize() const override { return GetParam().pixels; }
    void SetUp() override;
    void TearDown() override;

    // Compares the screen with this shape's golden `name` (no extension).
    void expectGolden(const std::string& name);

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
