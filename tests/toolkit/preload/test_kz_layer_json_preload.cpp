// The preloader end to end on a headless director: two requests posted in one frame
// complete in posting order, each on a later frame, with their pictures in the
// texture cache and their skeleton data in the shared cache; requests without a
// callback or with a missing picture complete and hold up nothing; a missing scene
// completes with a log line; and the cache's asynchronous add reports back with
// both file names.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/harness/HeadlessTest.h"
#include "toolkit/preload/KzLayerJsonPreload.h"
#include "toolkit/skeleton/KzSkeletonDataCache.h"

namespace {

std::string dataFile(const std::string& name) { return std::string(PETCARE_TEST_DATA) + "/" + name; }
const std::string kCatJson = "game/skeleton/pet/cat.json";
const std::string kCatAtlas = "game/skeleton/pet/cat.atlas";

struct Done {
    std::string file;
    void* userData;
    unsigned frame;
};

class PreloadTest : public eng::test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        runScene(eng::Scene::create());
    }
    void TearDown() override {
        KzSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
        HeadlessTest::TearDown();
    }
    KzPreloadCallback recorder() {
        return [this](const std::string& file, void* data) {
            done_.push_back({file, data, eng::Director::instance().getTotalFrames()});
        };
    }
    // Runs frames until nothing is pending; false when it has not settled after
    // `limit` frames. The worker and the texture loader run on real time while the
    // frames run on virtual time, so each frame gives them a moment.
    bool settle(int limit = 5000) {
        KzLayerJsonPreload* preload = KzLayerJsonPreload::getInstance();
        for (int i = 0; i < limit; ++i) {
            if (preload->getPendingCount() == 0 && !preload->isBusy()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frames(1);
        }
        return false;
    }
    std::vector<Done> done_;
};

TEST_F(PreloadTest, TwoRequestsCompleteInPostingOrderOnLaterFrames) {
    KzLayerJsonPreload* preload = KzLayerJsonPreload::getInstance();
    int a = 1, b = 2;
    const unsigned posted = eng::Director::instance().getTotalFrames();
    preload->asyncPreload(dataFile("pets.json"), &a, recorder());
    preload->asyncPreloadSpine(kCatJson, kCatAtlas, &b, recorder());
    EXPECT_EQ(preload->getPendingCount(), 2);
    EXPECT_TRUE(done_.empty()) << "never within the posting frame";
    ASSERT_TRUE(settle());

    ASSERT_EQ(done_.size(), 2u);
    EXPECT_EQ(done_[0].file, dataFile("pets.json"));
    EXPECT_EQ(done_[0].userData, &a);
    EXPECT_EQ(done_[1].file, kCatJson);
    EXPECT_EQ(done_[1].userData, &b);
    EXPECT_GT(done_[0].frame, posted);
    EXPECT_GT(done_[1].frame, done_[0].frame) << "one request at a time";

    eng::TextureCache* textures = eng::Director::instance().getTextureCache();
    for (const char* picture : {"game/skeleton/pet/dog.png", "game/skeleton/pet/cat.png"})
        EXPECT_NE(textures->textureForKey(picture), nullptr) << picture;
    KzSkeletonData* dog = KzSkeletonDataCache::getInstance()->getSkeletonData("game/skeleton/pet/dog.json");
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->getAtlas()->pages()[0].texture, textures->textureForKey("game/skeleton/pet/dog.png"))
        << "the worker's atlas took its page from the texture cache";
    EXPECT_NE(KzSkeletonDataCache::getInstance()->getSkeletonData(kCatJson), nullptr);
    EXPECT_FALSE(eng::Director::instance().getScheduler().isScheduled("onCheckPreloadTimer", preload))
        << "polling stops when nothing is pending";
}

TEST_F(PreloadTest, MissingSceneCompletesWithALogLine) {
    captureWarnings();
    KzLayerJsonPreload* preload = KzLayerJsonPreload::getInstance();
    const unsigned posted = eng::Director::instance().getTotalFrames();
    preload->asyncPreload(dataFile("nope.json"), nullptr, recorder());
    ASSERT_TRUE(settle());
    ASSERT_EQ(done_.size(), 1u);
    EXPECT_GT(done_[0].frame, posted);
    EXPECT_TRUE(warned("cannot read scene file '" + dataFile("nope.json") + "'"));
}

struct RowCase {
    const char* what;
    std::vector<std::pair<const char*, bool>> requests;  // scene file, with a callback
    size_t callbacks;
};

TEST_F(PreloadTest, RequestsInARowAllComplete) {
    const RowCase cases[] = {
        {"a request without a callback completes silently", {{"pets.json", false}, {"pets.json", true}}, 1},
        {"a failed picture counts as loaded and holds up nothing",
         {{"missing_picture.json", true}, {"pets.json", true}},
         2},
    };
    KzLayerJsonPreload* preload = KzLayerJsonPreload::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        done_.clear();
        for (const auto& r : c.requests)
            preload->asyncPreload(dataFile(r.first), nullptr, r.second ? recorder() : KzPreloadCallback());
        ASSERT_TRUE(settle());
        EXPECT_EQ(done_.size(), c.callbacks);
        EXPECT_EQ(preload->getPendingCount(), 0);
    }
}

TEST_F(PreloadTest, CacheAsyncAddReportsBothFiles) {
    std::vector<std::string> reported;
    int token = 7;
    KzSkeletonDataCache::getInstance()->addSkeletonDataAsync(
        kCatJson, kCatAtlas, &token, [&](const std::string& json, const std::string& atlas, void* data) {
            reported = {json, atlas};
            EXPECT_EQ(data, &token);
            EXPECT_NE(KzSkeletonDataCache::getInstance()->getSkeletonData(json), nullptr) << "stored before the call";
        });
    ASSERT_TRUE(settle());
    EXPECT_EQ(reported, (std::vector<std::string>{kCatJson, kCatAtlas}));
}

}  // namespace
