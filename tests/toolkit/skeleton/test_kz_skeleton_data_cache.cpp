// The shared skeleton-data cache: one entry per file, data a living node uses is
// kept by removeUnusedSkeletonData, missing files store nothing, and a first use from
// two threads at once leaves one entry (the loser's copy disposed, its page textures
// released on the main thread).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "KzSkeletonTestSupport.h"
#include "engine/render/TextureCache.h"

namespace kztest {
namespace {

class SkeletonDataCacheTest : public SkeletonFixture {
protected:
    KzSkeletonDataCache& cache() { return *KzSkeletonDataCache::getInstance(); }
};

TEST_F(SkeletonDataCacheTest, OneEntryPerFile) {
    EXPECT_EQ(cache().getSkeletonData(tkJson()), nullptr);
    KzSkeletonData* first = cache().addSkeletonData(tkJson(), tkAtlas());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache().addSkeletonData(tkJson(), tkAtlas()), first);
    EXPECT_EQ(cache().getSkeletonData(tkJson()), first);
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_EQ(first->referenceCount(), 1u) << "the cache's own reference";
    ASSERT_NE(first->getSkeletonData()->findSlot("body"), nullptr);
    ASSERT_EQ(first->getAtlas()->pages().size(), 1u);
    EXPECT_NE(first->getAtlas()->pages()[0].texture, nullptr);
}

TEST_F(SkeletonDataCacheTest, MissingFilesStoreNothing) {
    captureWarnings();
    EXPECT_EQ(cache().addSkeletonData(dataFile("nope.json"), tkAtlas()), nullptr);
    EXPECT_TRUE(warned("skeleton cache: nothing stored for '" + dataFile("nope.json") + "'"));
    EXPECT_EQ(cache().addSkeletonData(tkJson(), dataFile("nope.atlas")), nullptr);
    EXPECT_EQ(cache().getSkeletonData(tkJson()), nullptr);
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(SkeletonDataCacheTest, AddingLoadedDataRefusesAStoredFile) {
    KzLoadedSkeleton loaded = kzLoadSkeletonFiles(tkJson(), tkAtlas(), 1.0f);
    ASSERT_NE(loaded.data, nullptr);
    EXPECT_TRUE(cache().addSkeletonData("my/pet.json", loaded.data, loaded.atlas));
    EXPECT_EQ(loaded.data, nullptr) << "taken over";
    KzLoadedSkeleton again = kzLoadSkeletonFiles(tkJson(), tkAtlas(), 1.0f);
    EXPECT_FALSE(cache().addSkeletonData("my/pet.json", again.data, again.atlas));
    EXPECT_NE(again.data, nullptr) << "left with the caller";
    std::unique_ptr<eng::SkeletonData> none;
    std::unique_ptr<eng::Atlas> noAtlas;
    EXPECT_FALSE(cache().addSkeletonData("other.json", none, noAtlas));
    EXPECT_EQ(cache().size(), 1u);
}

TEST_F(SkeletonDataCacheTest, RemoveUnusedKeepsDataALivingNodeUses) {
    KzSkeletonData* data = cache().addSkeletonData(tkJson(), tkAtlas());
    ASSERT_NE(data, nullptr);
    KzSkeletonAnimation* node = KzSkeletonAnimation::createWithData(data);
    ASSERT_NE(node, nullptr);
    scene_->addChild(node);
    eng::AutoreleasePool::current().drain();

    cache().removeUnusedSkeletonData();
    EXPECT_EQ(cache().getSkeletonData(tkJson()), data);

    node->removeFromParent();  // the last reference to the node: it goes, and lets go of the data
    cache().removeUnusedSkeletonData();
    EXPECT_EQ(cache().getSkeletonData(tkJson()), nullptr);
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(SkeletonDataCacheTest, FirstUseFromTwoThreadsLeavesOneEntry) {
    std::atomic<int> finished{0};
    KzSkeletonData* results[2] = {nullptr, nullptr};
    std::atomic<bool> go{false};
    auto work = [&](int i) {
        while (!go) std::this_thread::yield();
        results[i] = KzSkeletonDataCache::getInstance()->addSkeletonData(tkJson(), tkAtlas());
        ++finished;
    };
    std::thread a(work, 0), b(work, 1);
    go = true;
    // Both workers get their page textures from this (main) thread's frames, so it
    // keeps running frames (on real time, as the workers do) until they are done.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (finished < 2 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames(1);
    }
    a.join();
    b.join();
    ASSERT_NE(results[0], nullptr);
    EXPECT_EQ(results[0], results[1]);
    ASSERT_EQ(results[0]->getAtlas()->pages().size(), 1u);
    EXPECT_NE(results[0]->getAtlas()->pages()[0].texture, nullptr) << "the page came from the main thread";
    EXPECT_EQ(cache().size(), 1u);
    EXPECT_EQ(results[0]->referenceCount(), 1u);

    // The losing copy's page texture was released on the main thread: after the
    // entry goes too, only the texture cache holds the page.
    frames(2);
    cache().removeUnusedSkeletonData();
    eng::Texture2D* page = eng::Director::instance().getTextureCache()->textureForKey(dataFile("tk.png"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->referenceCount(), 1u);
}

TEST_F(SkeletonDataCacheTest, WorkerLoadFailsCleanlyWhenTheMainThreadDoesNotAnswer) {
    KzAtlasPageHooks::setHandOffTimeout(0.05f);
    captureWarnings();
    KzSkeletonData* fromWorker = nullptr;
    std::thread worker([&] { fromWorker = cache().addSkeletonData(tkJson(), tkAtlas()); });
    worker.join();  // no frame runs meanwhile: nobody supplies the page
    KzAtlasPageHooks::setHandOffTimeout(30.0f);
    EXPECT_EQ(fromWorker, nullptr);
    EXPECT_TRUE(warned("its atlas pages could not be had from the main thread"));
    EXPECT_EQ(cache().size(), 0u) << "no entry that would draw nothing";

    frames(2);  // the abandoned request runs late and lets go of its texture
    KzSkeletonData* onMain = cache().addSkeletonData(tkJson(), tkAtlas());
    ASSERT_NE(onMain, nullptr);
    EXPECT_NE(onMain->getAtlas()->pages()[0].texture, nullptr);
    cache().removeUnusedSkeletonData();
    eng::AutoreleasePool::current().drain();
    eng::Texture2D* page = eng::Director::instance().getTextureCache()->textureForKey(dataFile("tk.png"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->referenceCount(), 1u);
}

}  // namespace
}  // namespace kztest
