// Shared fixture of the asset validator: the committed manifest, read once per
// binary, with the assets folder on the engine's search path so the game's own
// readers find files by the names the game uses.
#pragma once

#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "tests/assets/AssetManifest.h"

namespace assetcheck {

class ValidatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::FileUtils::instance().addSearchPath(repoAssetsFolder(), true);
        manifestLoaded() = manifest().load(repoAssetsFolder());
    }
    void SetUp() override { ASSERT_TRUE(manifestLoaded()) << "assets/manifest.json cannot be read"; }
    static AssetManifest& manifest() {
        static AssetManifest m;
        return m;
    }
    // The kind's entries; fails the test when the manifest has none (a check of
    // nothing would pass).
    static std::vector<const ManifestEntry*> entriesOf(const std::string& kind) {
        auto list = manifest().ofKind(kind);
        EXPECT_FALSE(list.empty()) << "the manifest lists no " << kind;
        return list;
    }

private:
    static bool& manifestLoaded() {
        static bool loaded = false;
        return loaded;
    }
};

}  // namespace assetcheck
