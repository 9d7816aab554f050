// The browser test's pictures. The tour (tour.txt: home, pet choice, care room) is a
// headless-runner script that the page's tour runner follows too, frame for frame
// on the virtual clock. The headless runner's screenshots are the goldens
// (data/*.png, rewritten by scripts/update-goldens.sh); the browser's, posted by
// the page to browser_tour.py, must match them within the tolerance below.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/harness/GoldenImage.h"
#include "tests/harness/TempFolder.h"

namespace {

using eng::Image;
using eng::test::GoldenTolerance;

const std::string kTour = PETCARE_SOURCE_DIR "/tests/web/tour.txt";

// A browser rasterises (SwiftShader) a little differently from Mesa's llvmpipe:
// edges of scaled pictures and text land a pixel apart. The default tolerance
// (1 % of pixels far off, no 16 x 16 block off by more than 10 on average) holds
// on the goldens stored at half size with channels in steps of 8.
GoldenTolerance webTolerance() {
    GoldenTolerance t;
    t.downscale = 2;
    t.quantize = 8;
    return t;
}

std::vector<std::string> tourScreenshots() {
    std::vector<std::string> names;
    std::ifstream in(kTour);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string command, name;
        if (words >> command >> name && command == "screenshot") names.push_back(name);
    }
    return names;
}

std::string goldenPath(const std::string& name) { return std::string(PETCARE_TEST_DATA) + "/" + name; }

Image loadPicture(const std::string& path) {
    Image image;
    image.initWithFile(path);
    return image;
}

// Both comparisons below would pass on a tour they could not read.
TEST(WebTour, TheTourTakesScreenshots) { EXPECT_FALSE(tourScreenshots().empty()) << kTour; }

TEST(WebTour, HeadlessRunnerMatchesTheGoldens) {
    eng::test::TempFolder folder("petcare-web-tour");
    ASSERT_FALSE(folder.empty());
    // The tour saves a photo to the album: into the test's folder, not the player's.
    std::string command = "cd '" + folder.path() + "' && XDG_PICTURES_DIR='" + folder.file("pictures") +
                          "' '" PETCARE_HEADLESS "' --size 540x960 --script '" + kTour + "' > run.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int saved = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("pictures/PetCare"), ec))
        saved += entry.path().extension() == ".jpg" || entry.path().extension() == ".png";
    EXPECT_EQ(saved, 1) << "the photo the tour saves to the album";
    for (const std::string& name : tourScreenshots()) {
        Image shot = loadPicture(folder.file(name));
        ASSERT_FALSE(shot.empty()) << name;
        EXPECT_TRUE(eng::test::matchesGolden(shot, goldenPath(name), webTolerance())) << name;
    }
}

// Run by scripts/web-test.sh after the browser tour, with the folder it filled.
TEST(WebTour, BrowserMatchesTheGoldens) {
    const char* shots = std::getenv("PETCARE_WEB_SHOTS");
    if (!shots || !*shots) GTEST_SKIP() << "no browser screenshots (PETCARE_WEB_SHOTS): scripts/web-test.sh runs this";
    GoldenTolerance tolerance = webTolerance();
    for (const std::string& name : tourScreenshots()) {
        Image shot = loadPicture(std::string(shots) + "/" + name);
        ASSERT_FALSE(shot.empty()) << "the browser's " << name;
        Image golden = loadPicture(goldenPath(name));
        ASSERT_FALSE(golden.empty()) << "no golden " << goldenPath(name) << " (scripts/update-goldens.sh -R WebTour)";
        EXPECT_TRUE(eng::test::imagesMatch(eng::test::boxDownscale(shot, tolerance.downscale), golden, tolerance))
            << "the browser's " << name << " against " << goldenPath(name);
    }
}

}  // namespace
