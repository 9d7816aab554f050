// Helpers shared by the skeleton runtime tests: loading the chain test skeleton
// (data/chain.json + data/chain.atlas) without GL.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeltest {

inline std::string dataPath(const std::string& name) { return std::string(PETCARE_TEST_DATA) + "/" + name; }

// The test skeleton with an atlas whose pages have no texture (pose tests need
// geometry only).
struct ChainData {
    std::unique_ptr<eng::Atlas> atlas;
    std::unique_ptr<eng::SkeletonData> data;
};

inline ChainData loadChain(float scale = 1.0f) {
    ChainData c;
    c.atlas = eng::Atlas::createFromFile(dataPath("chain.atlas"), false);
    if (c.atlas) c.data = eng::SkeletonJson(c.atlas.get(), scale).readFile(dataPath("chain.json"));
    return c;
}

// Fixture: the chain data and one skeleton instance in the setup pose.
class ChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        chain = loadChain();
        ASSERT_TRUE(chain.data);
        skeleton = std::make_unique<eng::Skeleton>(*chain.data);
    }
    ChainData chain;
    std::unique_ptr<eng::Skeleton> skeleton;
};

}  // namespace skeltest
