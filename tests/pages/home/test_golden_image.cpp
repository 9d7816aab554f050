// The golden comparison itself: renderer noise passes, while the faults a golden
// is there to catch (a missing button, a shifted panel, a wrong colour, a wrong
// size, a missing golden file) fail with a message that says so.
#include <functional>

#include "tests/pages/home/GoldenImage.h"

namespace hometest {
namespace {

// A sky with a sun and a button, 96 x 96.
eng::Image picture(const std::function<void(int x, int y, uint8_t* p)>& paint = nullptr) {
    std::vector<uint8_t> rgba(96 * 96 * 4);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            uint8_t* p = &rgba[(y * 96 + x) * 4];
            p[0] = 120, p[1] = 200, p[2] = 255, p[3] = 255;
            if ((x - 70) * (x - 70) + (y - 20) * (y - 20) < 100) p[0] = 255, p[1] = 220, p[2] = 40;
            if (x >= 30 && x < 66 && y >= 60 && y < 80) p[0] = 60, p[1] = 190, p[2] = 70;
            if (paint) paint(x, y, p);
        }
    eng::Image img;
    img.initWithRawRGBA(96, 96, std::move(rgba), true);
    return img;
}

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
        {"a few stray pixels", [](int x, int y, uint8_t* p) { if (x == 5 && y % 20 == 0) p[0] = 0; }, true, ""},
        {"missing button",
         [](int x, int y, uint8_t* p) { if (x >= 30 && x < 66 && y >= 60 && y < 80) p[0] = 120, p[1] = 200, p[2] = 255; },
         false, "pixels are off"},
        {"small patch gone",
         [](int x, int y, uint8_t* p) { if (x >= 70 && x < 78 && y >= 16 && y < 24) p[0] = 120, p[1] = 200, p[2] = 255; },
         false, "block"},
        {"darker everywhere", [](int, int, uint8_t* p) { for (int c = 0; c < 3; ++c) p[c] = uint8_t(p[c] - 15); },
         false, "block"},
    };
    for (const Fault& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::AssertionResult r = imagesMatch(picture(c.paint), golden);
        EXPECT_EQ(bool(r), c.matches) << r.message();
        if (!c.matches) EXPECT_NE(std::string(r.message()).find(c.message), std::string::npos) << r.message();
    }
}

TEST(GoldenImage, ASizeChangeOrAMissingGoldenFails) {
    eng::Image small(48, 48);
    ::testing::AssertionResult size = imagesMatch(small, picture());
    EXPECT_FALSE(size);
    EXPECT_NE(std::string(size.message()).find("size 48x48, golden 96x96"), std::string::npos);
    ::testing::AssertionResult missing = matchesGolden(picture(), "/nonexistent/golden.png");
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("no golden picture"), std::string::npos);
}

}  // namespace
}  // namespace hometest
