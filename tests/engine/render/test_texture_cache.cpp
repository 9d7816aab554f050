// TextureCache: sharing by full path, keys, removal of unused textures, and the
// background loads whose callbacks arrive on the main thread, in request order, only
// once Scheduler::update runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/GLTestSupport.h"
#include "tests/harness/LogCapture.h"
#include "tests/harness/TempFolder.h"

namespace eng {
namespace {

// Loads pictures from a scratch folder through the cache, directly or on a worker thread, and
// checks texture identity, counts, log lines and callback order. A background result reaches its
// callback only while the scheduler updates, so the asynchronous tests pump updates from the test
// thread until their condition holds. The search paths belong to a shared FileUtils instance, so
// setup saves them and teardown puts them back.
class TextureCacheTest : public test::GLTest {
protected:
    void SetUp() override {
        test::GLTest::SetUp();
        ASSERT_FALSE(scratch.empty());
        dir = scratch.path();
        // Saved before the scratch folder is added; otherwise teardown would restore a list that
        // still names it.
        oldPaths = FileUtils::instance().searchPaths();
        FileUtils::instance().addSearchPath(dir, true);
        write("red.png", test::solidImage(4, 4, Color4B(255, 0, 0, 255)));
        write("green.png", test::solidImage(2, 2, Color4B(0, 255, 0, 255)));
        // Decodes to 1500 * 1500 * 4 = 9,000,000 bytes, far more work than the tiny pictures, so
        // requests made after it have a chance to overtake it if order is not kept.
        write("big.png", test::solidImage(1500, 1500, Color4B(0, 0, 255, 255)));
        FILE* f = std::fopen((dir + "/broken.png").c_str(), "wb");
        // A PNG signature followed by plain text: the file is found and starts like a picture, but
        // decoding must fail.
        std::fputs("\x89PNG\r\n\x1a\nnot really", f);
        std::fclose(f);
    }
    void TearDown() override {
        // The cache goes first, which joins its worker and gives up its references; the drain then
        // releases what the pool still holds. Resetting again after a test has already done so
        // does nothing.
        cache.reset();
        AutoreleasePool::current().drain();
        FileUtils::instance().setSearchPaths(oldPaths);
    }
    // A failed ASSERT returns only from this helper; the test is marked as failed but setup
    // carries on.
    void write(const char* name, const Image& img) { ASSERT_TRUE(img.saveToFile(dir + "/" + name)); }
    // Runs scheduler updates until `done` holds; bounded so a lost callback fails the test.
    template <typename Pred>
    bool pumpUntil(Pred done) {
        // At most 1000 rounds of 5 ms, so a lost callback costs about five seconds or a little
        // more. The condition is tested before each round, and no update runs if it already holds.
        for (int i = 0; i < 1000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            scheduler.update(0.016f);
        }
        // Asked once more because the last permitted update may have been the one that met the
        // condition.
        return done();
    }

    test::TempFolder scratch{"petcare-texcache"};
    std::string dir;
    std::vector<std::string> oldPaths;
    Scheduler scheduler;
    // Declared after the scheduler it is given, so that it is also destroyed before it.
    std::unique_ptr<TextureCache> cache = std::make_unique<TextureCache>(scheduler);
};

TEST_F(TextureCacheTest, SameFileGivesTheSameTextureByNameOrPath) {
    Texture2D* a = cache->addImage("red.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache->addImage("red.png"), a);
    // The bare name and the full path must lead to one entry; a second copy would show as another
    // pointer and a count of 2.
    EXPECT_EQ(cache->addImage(dir + "/red.png"), a);
    EXPECT_EQ(cache->textureForKey(dir + "/red.png"), a);
    EXPECT_EQ(cache->textureForKey("red.png"), a);
    EXPECT_EQ(cache->textureCount(), 1u);
    EXPECT_NE(cache->addImage("green.png"), a);
    EXPECT_EQ(cache->textureCount(), 2u);
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesGiveNullAndALogLine) {
    test::LogCapture log;
    EXPECT_EQ(cache->addImage("nothing.png"), nullptr);
    EXPECT_EQ(log.count("TextureCache", {"picture not found: nothing.png"}), 1);
    EXPECT_EQ(cache->addImage("broken.png"), nullptr);
    EXPECT_EQ(log.count("TextureCache", {"cannot be decoded", "broken.png"}), 1);
    // Neither failure may leave an entry behind, not even an empty one.
    EXPECT_EQ(cache->textureCount(), 0u);
}

TEST_F(TextureCacheTest, ImageUnderAKeyAndRemovalByKeyOrTexture) {
    Texture2D* k = cache->addImage(test::solidImage(2, 2, Color4B()), "canvas#1");
    ASSERT_NE(k, nullptr);
    // The picture offered has another size, but the taken key wins and the first texture comes
    // back.
    EXPECT_EQ(cache->addImage(test::solidImage(3, 3, Color4B()), "canvas#1"), k);  // existing key kept
    EXPECT_EQ(cache->textureForKey("canvas#1"), k);
    Texture2D* red = cache->addImage("red.png");
    cache->removeTextureForKey("canvas#1");
    EXPECT_EQ(cache->textureForKey("canvas#1"), nullptr);
    cache->removeTexture(red);
    EXPECT_EQ(cache->textureForKey("red.png"), nullptr);
    EXPECT_EQ(cache->textureCount(), 0u);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomeoneHolds) {
    RefPtr<Texture2D> held = cache->addImage("red.png");
    cache->addImage("green.png");
    // Until this drain the pool's references count as holders too, and green would not look
    // unused.
    AutoreleasePool::current().drain();  // the frame ends: only real owners remain
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureForKey("red.png"), held.get());
    EXPECT_EQ(cache->textureForKey("green.png"), nullptr);
    // One reference is the cache's and one is this test's; after removeAllTextures only the test's
    // remains.
    EXPECT_EQ(held->referenceCount(), 2u);
    cache->removeAllTextures();
    EXPECT_EQ(cache->textureCount(), 0u);
    EXPECT_EQ(held->referenceCount(), 1u);
}

TEST_F(TextureCacheTest, AsyncCallbackWaitsForUpdateAndRunsOnTheMainThread) {
    // Collecting ids rather than setting a flag shows both how often the callback ran and on which
    // thread.
    std::vector<std::thread::id> threads;
    Texture2D* got = nullptr;
    cache->addImageAsync("red.png", [&](Texture2D* t) {
        threads.push_back(std::this_thread::get_id());
        got = t;
    });
    // Without the pause the next check could pass merely because the worker had not got far enough
    // to call anything.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let the worker finish
    EXPECT_TRUE(threads.empty()) << "callback ran before Scheduler::update";
    ASSERT_TRUE(pumpUntil([&] { return !threads.empty(); }));
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got, cache->textureForKey("red.png"));
    EXPECT_EQ(got->readImage().data()[0], 255);  // uploaded for real
}

TEST_F(TextureCacheTest, AsyncCallbacksArriveInRequestOrderAndShareOneDecode) {
    cache->addImage("green.png");  // already cached: answered at once, but in turn
    std::vector<std::string> order;
    std::vector<Texture2D*> bigs;
    cache->addImageAsync("big.png", [&](Texture2D* t) {
        order.push_back("big");
        bigs.push_back(t);
    });
    cache->addImageAsync("red.png", [&](Texture2D*) { order.push_back("red"); });
    cache->addImageAsync("green.png", [&](Texture2D*) { order.push_back("green"); });
    cache->addImageAsync("missing.png", [&](Texture2D* t) { order.push_back(t ? "missing?" : "missing"); });
    cache->addImageAsync("big.png", [&](Texture2D* t) {
        order.push_back("big2");
        bigs.push_back(t);
    });
    // Green is already cached and missing.png has no file to decode, so neither adds to the count.
    EXPECT_EQ(cache->decodesStarted(), 2u);  // big and red; the second big waits on the first
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 5; }));
    // Green was ready from the start yet waits behind big and red, and big2 comes last although
    // its texture was there as soon as the first big was done.
    EXPECT_EQ(order, (std::vector<std::string>{"big", "red", "green", "missing", "big2"}));
    ASSERT_EQ(bigs.size(), 2u);
    EXPECT_NE(bigs[0], nullptr);
    EXPECT_EQ(bigs[0], bigs[1]);
    // Big, red and green; the missing file adds no texture and the second big shares the first
    // one's.
    EXPECT_EQ(cache->textureCount(), 3u);
    EXPECT_EQ(cache->pendingLoadCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncBrokenFileGivesNullWithALogLine) {
    test::LogCapture log;
    bool called = false;
    // A non-null marker that is never dereferenced, so the null seen later must have come from the
    // callback.
    Texture2D* got = reinterpret_cast<Texture2D*>(1);
    cache->addImageAsync("broken.png", [&](Texture2D* t) {
        called = true;
        got = t;
    });
    ASSERT_TRUE(pumpUntil([&] { return called; }));
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(log.count("TextureCache", {"cannot be decoded", "broken.png"}), 1);
}

TEST_F(TextureCacheTest, DestroyedCacheDropsPendingCallbacks) {
    bool called = false;
    cache->addImageAsync("big.png", [&](Texture2D*) { called = true; });
    cache.reset();  // joins the worker; whatever it queued must not touch the dead cache
    // These updates would run anything the worker had left in the scheduler. The flag is still
    // alive, so a stray callback shows as a plain failure.
    for (int i = 0; i < 5; ++i) scheduler.update(0.016f);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace eng
