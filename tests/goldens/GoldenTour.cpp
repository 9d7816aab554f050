// The golden tour's fixture.
#include "tests/goldens/GoldenTour.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include <algorithm>
#include <cmath>

#include "engine/io/Settings.h"
#include "pages/core/Model.h"
#include "pages/show/P004.h"
#include "pages/spa/P002_page1.h"
#include "pages/spa/P002_page2.h"
#include "tests/goldens/ShapeChecks.h"

namespace goldentour {

// Wraps each tour test in a known starting state and gives it the checks it calls at each stop.
// SetUp clears what an earlier test may have left in settings and statics, then seeds the random
// numbers. A stop takes one screenshot, which feeds the bleed check, the optional saved shot and
// the golden comparison. Faults from the stop checks and from the on-screen checks all go through
// shapeFault, which decides whether they fail the test.
std::string shapeName(const ::testing::TestParamInfo<ScreenShape>& info) { return info.param.name; }

void GoldenTour::SetUp() {
    CareRoomTest::SetUp();
    // A fatal assertion only returns from the function it is in, so a failed base set-up has to be
    // noticed here.
    if (HasFatalFailure()) return;
    eng::Settings& s = eng::Settings::instance();
    for (const char* key : {PBase::kFruitTagKey, P002_page1::kFinishedKey}) s.remove(key);
    s.flush();
    P002_page2::sharedP002_page2()->forgetFoamLayers();
    P004::g_theme = 0;
    Model::resetSharedState();
    KzUtils::randomSeed(7);
}

void GoldenTour::TearDown() {
    P004::g_theme = 0;
    CareRoomTest::TearDown();
}

void GoldenTour::expectGolden(const std::string& name) {
    const eng::Image screen = screenshot();
    const shapechecks::Where where{name, GetParam().name};
    std::vector<std::string> faults = shapechecks::reachFaults(where);
    for (std::string& f : shapechecks::bleedFaults(screen, where)) faults.push_back(std::move(f));
    // Reporting a fault does not end the stop: the shot is still kept and the golden still
    // compared.
    for (const std::string& fault : faults) shapeFault(fault);
    // scripts/shape-sheets.sh keeps every stop's screenshot for its contact sheets.
    if (const char* shots = std::getenv("PETCARE_TOUR_SHOTS"); shots && *shots) {
        const std::string folder = std::string(shots) + "/" + GetParam().name;
        // With an error code, create_directories reports failure here instead of throwing, and the
        // expectation below turns it into a test failure.
        std::error_code failed;
        std::filesystem::create_directories(folder, failed);
        EXPECT_TRUE(!failed && screen.saveToFile(folder + "/" + name + ".png")) << "cannot keep the shot in " << folder;
    }
    if (!GetParam().keepsGoldens) return;
    eng::test::GoldenTolerance tolerance;
    tolerance.downscale = 1;
    tolerance.quantize = kStoredQuantize;
    const std::string path = std::string(PETCARE_TEST_DATA) + "/" + GetParam().name + "/" + name + ".png";
    EXPECT_TRUE(eng::test::matchesGolden(screen, path, tolerance)) << "the golden " << name;
}

void GoldenTour::shapeFault(const std::string& fault) {
    if (PETCARE_SHAPE_CHECKS) ADD_FAILURE() << fault;
    else
        std::cout << "shape fault: " << fault << "\n";
}

void GoldenTour::expectOnScreen(const eng::Node* node, const std::string& what) {
    // Ends only this call; the calling test goes on.
    ASSERT_NE(node, nullptr) << what;
    const eng::Size& s = node->getContentSize();
    const eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0, 0));
    const eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(s.width, s.height));
    // A mirrored node swaps its corners: x from 300 to 100 still gives a box starting at 100, 200
    // wide.
    const eng::Rect box(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    const eng::Rect v = visibleArea();
    constexpr float kSlack = 1;
    if (box.minX() >= v.minX() - kSlack && box.maxX() <= v.maxX() + kSlack && box.minY() >= v.minY() - kSlack &&
        box.maxY() <= v.maxY() + kSlack)
        return;
    std::ostringstream out;
    out << what << " spans x " << box.minX() << ".." << box.maxX() << ", y " << box.minY() << ".." << box.maxY()
        << ", beyond the screen's x " << v.minX() << ".." << v.maxX() << ", y " << v.minY() << ".." << v.maxY()
        << " on " << GetParam().name;
    shapeFault(out.str());
}

void GoldenTour::expectOnScreen(KzLayerJson* scene, std::initializer_list<const char*> keys) {
    ASSERT_NE(scene, nullptr);
    // A key that yields null fails by itself, and the remaining keys are still checked.
    for (const char* key : keys) expectOnScreen(scene->getSubSpriteByKey(key), std::string("\"") + key + "\"");
}

eng::Rect GoldenTour::visibleArea() {
    const eng::Director& d = eng::Director::instance();
    return eng::Rect(d.getVisibleOrigin(), d.getVisibleSize());
}

eng::Vec2 GoldenTour::onScreen(float xShare, float yShare) {
    const eng::Rect v = visibleArea();
    // For an area at (0, 100) sized 600 by 800, shares 0.55 and 0.78 give (330, 724).
    return eng::Vec2(v.origin.x + v.size.width * xShare, v.origin.y + v.size.height * yShare);
}

}  // namespace goldentour
