// Finding the assets folder (the environment first, then upwards from the
// executable) and the scratch folders, with the refusals that keep deletion
// inside /tmp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/common/AssetPaths.h"
#include "tests/harness/LogCapture.h"

namespace eng::host {
namespace {
namespace fs = std::filesystem;

class AssetPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests append names straight to `root_`, so they count on the folder coming back with
        // a trailing '/'.
        root_ = makeTempFolder("petcare-assets");
        ASSERT_FALSE(root_.empty());
        // A value set in the shell that runs the tests would otherwise win over the folders
        // planted here.
        unsetenv("PETCARE_ASSETS");
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a value left set would reach the tests
        // that run after this one.
        unsetenv("PETCARE_ASSETS");
        removeTempFolder(root_);
    }
    // Takes the folder without a trailing '/'. Missing parents are made too, and an empty JSON
    // object is enough of a manifest for these tests.
    void makeAssets(const std::string& folder) {
        fs::create_directories(folder);
        std::ofstream(folder + "/manifest.json") << "{}";
    }
    bool logged(const std::string& fragment) const { return log_.contains(fragment); }
    std::string root_;
    // Built with the fixture, before SetUp runs, so it also keeps the lines logged while `root_`
    // is made.
    eng::test::LogCapture log_;
};

TEST_F(AssetPathsTest, FoundByWalkingUpFromTheExecutable) {
    makeAssets(root_ + "repo/assets");
    fs::create_directories(root_ + "repo/build/host/headless");
    // The assets sit beside `build`, three levels above the starting folder. The result ends in
    // '/' although the folder was made without one.
    EXPECT_EQ(findAssetsFolder(root_ + "repo/build/host/headless"), root_ + "repo/assets/");
}

TEST_F(AssetPathsTest, EnvironmentWinsAndABadOneIsALogLine) {
    makeAssets(root_ + "repo/assets");
    makeAssets(root_ + "other");
    setenv("PETCARE_ASSETS", (root_ + "other").c_str(), 1);
    EXPECT_EQ(findAssetsFolder(root_ + "repo"), root_ + "other/");
    setenv("PETCARE_ASSETS", (root_ + "missing").c_str(), 1);
    // The same search as above with a bad value in the environment: it falls back to repo/assets,
    // which the good value had overruled.
    EXPECT_EQ(findAssetsFolder(root_ + "repo"), root_ + "repo/assets/");
    EXPECT_TRUE(logged("is not a folder; searching beside the executable"));
}

TEST_F(AssetPathsTest, AFolderWithoutAManifestIsNotTheAssets) {
    fs::create_directories(root_ + "repo/assets");
    EXPECT_EQ(findAssetsFolder(root_ + "repo"), "");
    EXPECT_TRUE(logged("no assets folder (with manifest.json)"));
}

TEST_F(AssetPathsTest, ScratchFoldersAreFreshAndOnlyTheyAreDeleted) {
    std::string a = makeTempFolder("petcare-assets"), b = makeTempFolder("petcare-assets");
    EXPECT_NE(a, b);
    std::ofstream(a + "f.txt") << "x";
    EXPECT_TRUE(removeTempFolder(a));
    EXPECT_FALSE(fs::exists(a));
    // "/tmp/../etc" begins with "/tmp/" yet leads out of it, so a plain test of the path's
    // beginning would let it through.
    for (const char* refused : {"/tmp", "/etc", "/tmp/../etc", "/"}) {
        // Emptied for each path, so the refusal found below belongs to this path and not to the
        // one before.
        log_.clear();
        EXPECT_FALSE(removeTempFolder(refused)) << refused;
        EXPECT_TRUE(logged("removeTempFolder: refusing")) << refused;
    }
    EXPECT_TRUE(fs::exists("/etc"));
    // TearDown removes just `root_`, so this second folder has to be removed here.
    removeTempFolder(b);
}

}  // namespace
}  // namespace eng::host
