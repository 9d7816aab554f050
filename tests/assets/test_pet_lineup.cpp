// The pets on screen, as the showcase tool draws them with the engine's skeleton
// renderer: every pet fills its cell with coloured, dark-outlined art, the happy
// jump lifts every pet off the floor, and a pet that does not load leaves its
// cell empty with a log line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLContext.h"
#include "host/tools/pet_showcase/PetLineup.h"
#include "tests/assets/AssetManifest.h"
#include "tests/harness/LogCapture.h"

namespace assetcheck {
namespace {

constexpr int kCell = 160, kHeight = 240;

struct CellStats {
    int drawn = 0;       // pixels that differ from the backdrop
    int dark = 0;        // outline-dark pixels
    int lowestRow = -1;  // bottom-most drawn row (rows counted from the top)
};

CellStats statsOf(const eng::Image& image, int cell) {
    CellStats s;
    const uint8_t* bg = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = cell * kCell; x < (cell + 1) * kCell; ++x) {
            const uint8_t* p = image.pixel(x, y);
            if (p[0] == bg[0] && p[1] == bg[1] && p[2] == bg[2]) continue;
            ++s.drawn;
            s.lowestRow = y;
            if (p[0] + p[1] + p[2] < 3 * 70) ++s.dark;
        }
    return s;
}

class PetLineup : public ::testing::Test {
protected:
    static void SetUpTestSuite() { eng::FileUtils::instance().addSearchPath(repoAssetsFolder(), true); }
    void SetUp() override {
        context_ = eng::GLContext::createHeadless(kCell * 6, kHeight);
        ASSERT_TRUE(context_) << "no headless GL context (EGL_PLATFORM=surfaceless?)";
        options_.cellWidth = kCell;
        options_.height = kHeight;
    }
    void TearDown() override {
        eng::AutoreleasePool::current().drain();  // no director drains it here
    }

    std::unique_ptr<eng::GLContext> context_;
    eng::host::LineupOptions options_;
};

TEST_F(PetLineup, EveryPetIsDrawnOutlinedAndJumpsWhenHappy) {
    options_.time = 0;
    eng::Image standing = eng::host::drawPetLineup(options_);
    options_.time = 0.45f;  // the top of the happy jump
    eng::Image jumping = eng::host::drawPetLineup(options_);
    ASSERT_EQ(standing.width(), kCell * 6);
    ASSERT_EQ(jumping.height(), kHeight);
    for (int i = 0; i < 6; ++i) {
        const std::string& pet = options_.pets[i];
        CellStats s = statsOf(standing, i), j = statsOf(jumping, i);
        EXPECT_GT(s.drawn, kCell * kHeight / 10) << pet << " hardly shows";
        EXPECT_GT(s.dark, s.drawn / 20) << pet << " has no dark outline";
        EXPECT_LT(j.lowestRow, s.lowestRow - 5) << pet << " does not leave the floor";
    }
}

TEST_F(PetLineup, APetThatDoesNotLoadLeavesAnEmptyCell) {
    eng::test::LogCapture log;
    options_.pets = {"dog", "griffin"};
    eng::Image image = eng::host::drawPetLineup(options_);
    ASSERT_EQ(image.width(), kCell * 2);
    EXPECT_GT(statsOf(image, 0).drawn, 0);
    EXPECT_EQ(statsOf(image, 1).drawn, 0);
    const std::vector<std::string> lines = log.messagesFrom("PetShowcase");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "pet griffin does not load; its cell stays empty");
}

TEST_F(PetLineup, AMissingAnimationDrawsTheSetupPose) {
    eng::test::LogCapture log;
    options_.pets = {"cat"};
    options_.animation = "aniFly";
    eng::Image posed = eng::host::drawPetLineup(options_);
    EXPECT_GT(statsOf(posed, 0).drawn, 0);
    const std::vector<std::string> lines = log.messagesFrom("PetShowcase");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "cat has no animation aniFly; drawn in its setup pose");
}

}  // namespace
}  // namespace assetcheck
