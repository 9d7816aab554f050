// The golden comparison itself: renderer noise passes, while the faults a golden
// is there to catch (a missing button, a button moved by two pixels, a shifted
// panel, a wrong colour, a wrong size, a missing golden file) fail with a message
// that says so; the box-filter downscale; a mismatch leaves the expected, actual
// and difference pictures in the output folder, and update mode writes the golden.
#include <cstdlib>
#include <functional>

#include "tests/harness/GoldenImage.h"
#include "tests/harness/TempFolder.h"

namespace eng::test {
namespace {

// A sky with a sun and a button, 96 x 96.
eng::Image picture(const std::function<void(int x, int y, uint8_t* p)>& paint = nullptr) {
    // Four bytes a pixel, row by row. The scene is the same on each call, so two pictures differ
    // just where their `paint` changes something.
    std::vector<uint8_t> rgba(96 * 96 * 4);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            uint8_t* p = &rgba[(y * 96 + x) * 4];
            p[0] = 120, p[1] = 200, p[2] = 255, p[3] = 255;
            // A disc of radius 10 around (70, 20).
            if ((x - 70) * (x - 70) + (y - 20) * (y - 20) < 100) p[0] = 255, p[1] = 220, p[2] = 40;
            // The button covers x 30 to 65 and y 60 to 79, 36 x 20 pixels; the faults below repeat
            // these bounds.
            if (x >= 30 && x < 66 && y >= 60 && y < 80) p[0] = 60, p[1] = 190, p[2] = 70;
            // Runs after the scene's own colours are set, so it can overwrite them or alter them
            // in place.
            if (paint) paint(x, y, p);
        }
    eng::Image img;
    img.initWithRawRGBA(96, 96, std::move(rgba), true);
    return img;
}

// One altered picture and the verdict expected for it. A null `paint` leaves the scene as it is,
// and `message` is checked just for the cases that must fail.
struct Fault {
    const char* name;
    std::function<void(int, int, uint8_t*)> paint;
    bool matches;
    const char* message;  // part of the failure text
};

TEST(GoldenImage, PassesNoiseAndCatchesBrokenPictures) {
    const eng::Image golden = picture();
    const Fault cases[] = {
        {"identical", nullptr, true, ""},
        {"last-bit noise", [](int x, int y, uint8_t* p) { p[(x + y) % 3] ^= 3; }, true, ""},
        {"a few stray pixels",
         [](int x, int y, uint8_t* p) {
             // Hits y = 0, 20, 40, 60 and 80: five pixels out of 9216.
             if (x == 5 && y % 20 == 0) p[0] = 0;
         },
         true, ""},
        {"missing button",
         [](int x, int y, uint8_t* p) {
             // Paints the button over with sky, 720 pixels or almost 8% of the picture.
             if (x >= 30 && x < 66 && y >= 60 && y < 80) p[0] = 120, p[1] = 200, p[2] = 255;
         },
         false, "pixels are off"},
        {"button moved two pixels right",
         [](int x, int y, uint8_t* p) {
             // The two columns the button leaves become sky and the two it enters become button.
             // That is 80 pixels, under 1% of the picture, so the failure is expected to come from
             // a look at single blocks.
             if (y >= 60 && y < 80 && x >= 30 && x < 32) p[0] = 120, p[1] = 200, p[2] = 255;
             if (y >= 60 && y < 80 && x >= 66 && x < 68) p[0] = 60, p[1] = 190, p[2] = 70;
         },
         false, "block"},
        {"small patch gone",
         [](int x, int y, uint8_t* p) {
             // An 8 x 8 patch inside the sun turns to sky: 64 pixels, about 0.7% of the picture.
             if (x >= 70 && x < 78 && y >= 16 && y < 24) p[0] = 120, p[1] = 200, p[2] = 255;
         },
         false, "block"},
        {"darker everywhere",
         [](int, int, uint8_t* p) {
             // The scene's lowest channel value is 40, in the sun, so taking 15 away cannot wrap
             // around below zero.
             for (int c = 0; c < 3; ++c) p[c] = uint8_t(p[c] - 15);
         },
         false, "block"},
    };
    for (const Fault& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::AssertionResult r = imagesMatch(picture(c.paint), golden);
        EXPECT_EQ(bool(r), c.matches) << r.message();
        if (!c.matches) {
            // Checking the text as well makes sure the picture failed for the expected reason.
            EXPECT_NE(std::string(r.message()).find(c.message), std::string::npos) << r.message();
        }
    }
}

TEST(GoldenImage, ASizeChangeOrAMissingGoldenFails) {
    eng::Image small(48, 48);
    ::testing::AssertionResult size = imagesMatch(small, picture());
    EXPECT_FALSE(size);
    // The message gives the size of the picture under test first and the golden's second.
    EXPECT_NE(std::string(size.message()).find("size 48x48, golden 96x96"), std::string::npos);
    ::testing::AssertionResult missing = matchesGolden(picture(), "/nonexistent/golden.png");
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("no golden picture"), std::string::npos);
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
    // Also runs when a failed ASSERT leaves the test early, so the setting does not reach later
    // tests.
    ~ScopedEnv() { ::unsetenv(name_); }

private:
    // The pointer is kept, not the text, so the name must outlive the object; the tests pass
    // string literals.
    const char* name_;
};

TEST(GoldenImage, BoxDownscaleAveragesEachSquare) {
    // 4 x 2: two 2 x 2 squares, one of 0 and 200 in a checkerboard, one flat 90.
    std::vector<uint8_t> rgba(4 * 2 * 4, 255);
    // The left square holds 0, 200, 200, 0, which average to 100. Alpha is left at the 255 the
    // vector was filled with.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 3; ++c) rgba[(y * 4 + x) * 4 + c] = x >= 2 ? 90 : ((x + y) % 2 ? 200 : 0);
    Image big;
    big.initWithRawRGBA(4, 2, std::move(rgba), true);
    // `left` is the red of the first pixel and `right` the green of the last one in the top row.
    // Factor 1 must change nothing, so it still finds the 0 in the corner.
    const struct {
        int factor, width, height;
        uint8_t left, right;
    } cases[] = {{1, 4, 2, 0, 90}, {2, 2, 1, 100, 90}, {3, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        const Image small = boxDownscale(big, c.factor);
        ASSERT_EQ(small.width(), c.width);
        ASSERT_EQ(small.height(), c.height);
        // A factor of 3 does not fit into a height of 2, so an empty image is expected and there
        // is no pixel to read.
        if (c.height == 0) continue;
        EXPECT_EQ(small.pixel(0, 0)[0], c.left);
        EXPECT_EQ(small.pixel(small.width() - 1, 0)[1], c.right);
        EXPECT_EQ(small.pixel(0, 0)[3], 255);
    }
}

TEST(GoldenImage, AMismatchLeavesExpectedActualAndDifferenceInTheOutputFolder) {
    TempFolder out("golden-out");
    ASSERT_FALSE(out.empty());
    // Declared after the folder, so it is destroyed first: the variable is unset before the folder
    // it names is removed.
    ScopedEnv env("PETCARE_GOLDEN_OUTPUT", out.path());
    const std::string golden = out.file("button.png");
    ASSERT_TRUE(picture().saveToFile(golden));
    const Image moved = picture([](int x, int y, uint8_t* p) {
        // Turns the button's six left columns to sky, 120 pixels.
        if (y >= 60 && y < 80 && x >= 30 && x < 36) p[0] = 120, p[1] = 200, p[2] = 255;
    });
    ::testing::AssertionResult r = matchesGolden(moved, golden);
    ASSERT_FALSE(r);
    const std::string folder = goldenOutputFolder();
    // Finding the text at position 0 is a test of how the path begins; what follows "GoldenImage."
    // is left open.
    EXPECT_EQ(folder.rfind(out.path() + "/GoldenImage.", 0), 0u) << folder;
    EXPECT_NE(std::string(r.message()).find(folder + "/button.{expected,actual,diff}.png"), std::string::npos)
        << r.message();
    Image expected, actual, diff;
    ASSERT_TRUE(expected.initWithFile(folder + "/button.expected.png"));
    ASSERT_TRUE(actual.initWithFile(folder + "/button.actual.png"));
    ASSERT_TRUE(diff.initWithFile(folder + "/button.diff.png"));
    EXPECT_TRUE(imagesMatch(expected, picture()));
    EXPECT_TRUE(imagesMatch(actual, moved));
    // The point (32, 70) lies in the strip that was painted over.
    EXPECT_GT(diff.pixel(32, 70)[0], 150) << "the uncovered edge is red in the difference";
    EXPECT_LT(diff.pixel(32, 70)[1], 20);
    // The sky at (10, 10) has red 120 in the golden, so a value below 100 shows that it was
    // dimmed.
    EXPECT_LT(diff.pixel(10, 10)[0], 100) << "the rest is the golden, dimmed";
}

TEST(GoldenImage, UpdateModeWritesTheDownscaledGolden) {
    TempFolder out("golden-update");
    ASSERT_FALSE(out.empty());
    ScopedEnv env("PETCARE_UPDATE_GOLDENS", "1");
    // The sub-folder "shape" does not exist yet, so update mode has to make it.
    const std::string golden = out.file("shape/button.png");
    EXPECT_TRUE(matchesGolden(picture(), golden, GoldenTolerance{24, 0.01f, 16, 10.0f, 2}));
    Image written;
    ASSERT_TRUE(written.initWithFile(golden));
    // Half of the 96 pixels passed in: the golden is stored downscaled.
    EXPECT_EQ(written.width(), 48);
    EXPECT_EQ(written.height(), 48);
}

}  // namespace
}  // namespace eng::test
