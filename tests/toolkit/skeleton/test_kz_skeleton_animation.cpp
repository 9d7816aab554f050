// The skeleton node's playback and look: completion and the playing name over
// time, the names tracks started, the completion and event handlers (with their
// values and tracks), loop flags, unknown animations, creation and clones, fades,
// and tint and opacity on screen.
#include <gtest/gtest.h>

#include "KzSkeletonTestSupport.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace kztest {
namespace {

// Adds nothing to the shared fixture; it only gives these tests their own suite name, with a fresh
// scene and recorder for each test.
class SkeletonAnimationTest : public SkeletonFixture {};

// One row of the playback table: what to start on track 0, how long to let it run, and what the
// node must report at that moment. An empty playing name means the track has ended.
struct PlaybackCase {
    const char* animation;
    bool loop;
    double seconds;
    bool completed;
    const char* playing;
};

TEST_F(SkeletonAnimationTest, CompletionAndPlayingNameFollowTheTrack) {
    // idle lasts 1 s, jump 0.5 s.
    const PlaybackCase cases[] = {
        {"idle", true, 0.5, false, "idle"}, {"idle", true, 1.1, true, "idle"},  // a loop after its first pass
        {"idle", true, 2.6, true, "idle"},  {"jump", false, 0.25, false, "jump"},
        {"jump", false, 0.6, true, ""},     {"idle", false, 1.2, true, ""},
    };
    // Each row gets its own node, removed at the end of the pass, so no track state carries over
    // from the row before.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + (c.loop ? " loop " : " once ") + std::to_string(c.seconds));
        KzSkeletonAnimation* node = addSkeleton();
        ASSERT_NE(node, nullptr);
        node->playAnimation(c.animation, c.loop, 0);
        advance(c.seconds);
        // Completed means at least one pass has ended, not that the track is at rest: looped idle
        // reads true at 1.1 s and still at 2.6 s, midway through its third pass, with its name
        // still playing. A finished one-shot also reads true, but its name is gone.
        EXPECT_EQ(node->isSkeletonAniCompleted(0), c.completed);
        EXPECT_EQ(node->getPlayingAnimationName(0), c.playing);
        EXPECT_EQ(node->isAnimationLoop(0), c.loop);
        node->removeFromParent();
    }
}

TEST_F(SkeletonAnimationTest, EmptyTracksAreCompletedAndNotLooping) {
    KzSkeletonAnimation* node = addSkeleton();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isSkeletonAniCompleted(0));
    // Track 5 was never used, and a track that doesn't exist reads the same as an empty one:
    // completed.
    EXPECT_TRUE(node->isSkeletonAniCompleted(5));
    EXPECT_EQ(node->getPlayingAnimationName(3), "");
    // Starting on track 1 leaves track 0 empty beneath it, which gives the loop query four cases:
    // an empty slot, a used one, an index past the end and a negative index.
    node->playAnimation("idle", true, 1);
    frames(1);
    EXPECT_FALSE(node->isAnimationLoop(0)) << "empty track below a used one";
    EXPECT_TRUE(node->isAnimationLoop(1));
    EXPECT_FALSE(node->isAnimationLoop(2)) << "beyond the state's track count";
    EXPECT_FALSE(node->isAnimationLoop(-1));
}

TEST_F(SkeletonAnimationTest, RecordsTheNameEachTrackStartedLast) {
    KzSkeletonAnimation* node = addSkeleton();
    ASSERT_NE(node, nullptr);
    node->playAnimation("idle", true, 0);
    frames(1);
    EXPECT_EQ(node->getAnimationName(0), "idle");
    EXPECT_EQ(node->getAnimationName(1), "") << "nothing started on track 1 yet";

    node->playAnimation("wave", false, 1);
    frames(1);
    EXPECT_EQ(node->getAnimationName(1), "wave");
    EXPECT_EQ(node->getAnimationName(0), "idle");

    // A queued animation replaces the record when it starts, and the record stays
    // after the track is cleared.
    node->addAnimation("jump", false, 1, 0);
    // The record changes only when jump really starts, so this second has to outlast what remains
    // of wave.
    advance(1.0);
    EXPECT_EQ(node->getAnimationName(1), "jump");
    node->stopAnimation(1);
    frames(1);
    EXPECT_EQ(node->getAnimationName(1), "jump");
    // The name record and the completed state are independent: the cleared track counts as
    // completed while it still remembers jump.
    EXPECT_TRUE(node->isSkeletonAniCompleted(1));
}

TEST_F(SkeletonAnimationTest, HandlersGetCompletionsAndEventsWithTheirTrack) {
    KzSkeletonAnimation* node = addSkeleton();
    ASSERT_NE(node, nullptr);
    HandlerRecorder* recorder = this->recorder();
    node->setOnSkeletonCompleted(recorder, &HandlerRecorder::onCompleted);
    node->setOnSkeletonEventsTrigger(recorder, &HandlerRecorder::onEvent);

    node->playAnimation("idle", true, 0);
    node->playAnimation("jump", false, 2);
    // Idle ends passes at 1 s and 2 s and jump ends at 0.5 s. The extra 0.05 s makes sure the
    // second pass end is counted, yet is too short to reach the blink of the third pass, so
    // exactly three events arrive: blink, land, blink.
    advance(2.05);

    auto events = recorder->ofKind(3);
    ASSERT_EQ(events.size(), 3u);
    // blink keys its own float and falls back to the definition's int and string.
    EXPECT_EQ(events[0].name, "blink");
    EXPECT_EQ(events[0].track, 0);
    EXPECT_FLOAT_EQ(events[0].floatValue, 0.25f);
    EXPECT_EQ(events[0].intValue, 1);
    EXPECT_EQ(events[0].stringValue, "eyes");
    // land has no string: an empty text.
    EXPECT_EQ(events[1].name, "land");
    EXPECT_EQ(events[1].track, 2);
    EXPECT_EQ(events[1].intValue, 4);
    EXPECT_EQ(events[1].stringValue, "");
    EXPECT_EQ(events[2].name, "blink");

    auto completions = recorder->ofKind(2);
    int onTrack0 = 0, onTrack2 = 0;
    // Whatever isn't on track 0 is counted for track 2, so a completion with a wrong track number
    // would upset one of the two totals.
    for (const auto& c : completions) (c.track == 0 ? onTrack0 : onTrack2) += 1;
    EXPECT_EQ(onTrack0, 2) << "a loop completes at the end of every pass";
    EXPECT_EQ(onTrack2, 1);
    EXPECT_EQ(recorder->lastNode, node);
}

TEST_F(SkeletonAnimationTest, ReplacingAnAnimationIsNoCompletion) {
    KzSkeletonAnimation* node = addSkeleton();
    ASSERT_NE(node, nullptr);
    HandlerRecorder* recorder = this->recorder();
    node->setOnSkeletonCompleted(recorder, &HandlerRecorder::onCompleted);
    node->playAnimation("idle", false, 0);
    // Stops well short of idle's 1 s end, so any completion recorded later could only come from
    // the replacement. Wave loops, so its first pass must also last longer than the 0.3 s it is
    // given.
    advance(0.3);
    node->playAnimation("wave", true, 0);  // idle ends here, unfinished
    advance(0.3);
    EXPECT_TRUE(recorder->ofKind(2).empty());
    EXPECT_EQ(node->getAnimationName(0), "wave");
}

TEST_F(SkeletonAnimationTest, HandlersOfADestroyedTargetAreNotCalled) {
    KzSkeletonAnimation* node = addSkeleton();
    ASSERT_NE(node, nullptr);
    // Created directly and not through recorder(), because the fixture's reference would keep it
    // alive past the drain. Here only the autorelease pool holds it, while the node survives as a
    // child of the scene.
    HandlerRecorder* gone = HandlerRecorder::create();
    node->setOnSkeletonCompleted(gone, &HandlerRecorder::onCompleted);
    node->playAnimation("jump", false, 0);
    eng::AutoreleasePool::current().drain();  // the recorder goes
    advance(0.6);                             // would crash on a dangling target
    // The track still finishes by itself; its completed state doesn't depend on a handler being
    // there to hear of it.
    EXPECT_TRUE(node->isSkeletonAniCompleted(0));
}

TEST_F(SkeletonAnimationTest, UnknownAnimationPlaysNothingAndIsReported) {
    KzSkeletonAnimation* node = addSkeleton();
    ASSERT_NE(node, nullptr);
    captureWarnings();
    node->playAnimation("dance", true, 0);
    frames(2);
    EXPECT_TRUE(warned("dance"));
    EXPECT_TRUE(node->isSkeletonAniCompleted(0));
    // A name is recorded when a track starts, so a request that starts nothing leaves the record
    // empty.
    EXPECT_EQ(node->getAnimationName(0), "");
    EXPECT_EQ(node->getAnimation("dance"), nullptr);
    ASSERT_NE(node->getAnimation("jump"), nullptr);
    EXPECT_FLOAT_EQ(node->getAnimation("jump")->duration(), 0.5f);
}

TEST_F(SkeletonAnimationTest, MixListSetsEveryOrderedPairOfDifferentNames) {
    KzSkeletonAnimation* node = addSkeleton();
    ASSERT_NE(node, nullptr);
    const char* names[] = {"idle", "jump", "wave"};
    node->setAnimationMix(names, 3, 0.2f);
    // Three names give six ordered pairs with the 0.2 mix, and the three pairs of a name with
    // itself stay at 0. The std::string makes the comparison one of text, not of pointers.
    for (const char* from : names)
        for (const char* to : names)
            EXPECT_FLOAT_EQ(node->getState()->getMix(from, to), std::string(from) == to ? 0.0f : 0.2f)
                << from << " -> " << to;
}

TEST_F(SkeletonAnimationTest, ClonesShareDataAndCopyTheLook) {
    KzSkeletonData* shared = KzSkeletonDataCache::getInstance()->addSkeletonData(tkJson(), tkAtlas());
    ASSERT_NE(shared, nullptr);
    KzSkeletonAnimation* node = KzSkeletonAnimation::createWithData(shared);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->isOwnsSkeletonData());
    // One reference is the cache's and one the node's; the clone below adds the third.
    EXPECT_EQ(shared->referenceCount(), 2u);
    node->setPosition(eng::Vec2(10, 20));
    node->setScale(1.5f);
    node->setColor2(eng::Color3B(200, 100, 50));
    node->setOpacity(120);

    auto* copy = dynamic_cast<KzSkeletonAnimation*>(node->clone(false, true));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getSharedData(), shared);
    EXPECT_EQ(shared->referenceCount(), 3u);
    EXPECT_EQ(copy->getPosition(), eng::Vec2(10, 20));
    EXPECT_FLOAT_EQ(copy->getScaleX(), 1.5f);
    EXPECT_EQ(copy->getColor2(), eng::Color3B(200, 100, 50));
    EXPECT_EQ(copy->getColor(), eng::Color3B(200, 100, 50));
    EXPECT_EQ(copy->getOpacity(), 120);

    KzSkeletonAnimation* owner = addSkeleton();
    ASSERT_NE(owner, nullptr);
    // The borrower points at the very runtime data the owner loaded and doesn't own it, yet still
    // reports the files it came from.
    KzSkeletonAnimation* borrower = owner->cloneWithSkeletonData(false, false);
    ASSERT_NE(borrower, nullptr);
    EXPECT_EQ(borrower->getRuntimeData(), owner->getRuntimeData());
    EXPECT_EQ(borrower->getSkeletonDataFile(), tkJson());
    EXPECT_EQ(borrower->getAtlasFile(), tkAtlas());
    EXPECT_FALSE(borrower->isOwnsSkeletonData());
    EXPECT_EQ(borrower->getOpacity(), 255) << "no properties without copyProps";

    // A node from files clones from the same files.
    auto* fromFiles = dynamic_cast<KzSkeletonAnimation*>(owner->clone(false, false));
    ASSERT_NE(fromFiles, nullptr);
    EXPECT_TRUE(fromFiles->isOwnsSkeletonData());
    // Cloning from files loads a second copy, so each node owns its own data and the pointers
    // differ.
    EXPECT_NE(fromFiles->getRuntimeData(), owner->getRuntimeData());
}

TEST_F(SkeletonAnimationTest, CreationFailuresAreNullWithALogLine) {
    captureWarnings();
    // Each failing call names a different file, so a warning left from an earlier call can't
    // satisfy a later check.
    EXPECT_EQ(KzSkeletonAnimation::createWithFile(dataFile("missing.json"), tkAtlas()), nullptr);
    EXPECT_TRUE(warned("missing.json"));
    EXPECT_EQ(KzSkeletonAnimation::createWithFile(tkJson(), dataFile("missing.atlas")), nullptr);
    EXPECT_TRUE(warned("missing.atlas"));
    EXPECT_EQ(KzSkeletonAnimation::createWithData(static_cast<KzSkeletonData*>(nullptr)), nullptr);
    EXPECT_TRUE(warned("no shared skeleton data"));
}

TEST_F(SkeletonAnimationTest, FadeOutWithHideLeavesItHiddenAndTransparent) {
    KzSkeletonAnimation* node = addSkeleton();
    ASSERT_NE(node, nullptr);
    // A 1 s fade after a 0.5 s delay. At 1.0 s it is half done, so opacity is near 127, inside the
    // 90 to 165 window; at 1.6 s it is past its end at 1.5 s, and only then is the node hidden.
    node->runActionFadeOut(1.0f, 0.5f, true, 0, false);
    advance(0.5);
    EXPECT_EQ(node->getOpacity(), 255) << "still in the delay";
    advance(0.5);
    EXPECT_GT(node->getOpacity(), 90);
    EXPECT_LT(node->getOpacity(), 165) << "the fade itself is visible";
    EXPECT_TRUE(node->isVisible());
    advance(0.6);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FALSE(node->isVisible());

    node->runActionFadeIn(0.5f, 0, true, 0, true);
    advance(0.6);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
    node->runActionFadeTo(0.2f, 60, 0, true);
    advance(0.3);
    EXPECT_EQ(node->getOpacity(), 60);
}

struct LookCase {
    eng::Color3B color;
    uint8_t opacity;
    eng::Color4B body;  // on screen, over the black background
};

TEST_F(SkeletonAnimationTest, TintAndOpacityReachTheScreen) {
    // The body's picture is pure green.
    const LookCase cases[] = {
        {{255, 255, 255}, 255, {0, 255, 0, 255}},
        {{128, 128, 128}, 255, {0, 128, 0, 255}},
        {{255, 0, 255}, 255, {0, 0, 0, 255}},
        {{255, 255, 255}, 128, {0, 128, 0, 255}},
    };
    KzSkeletonAnimation* node = addSkeleton(eng::Vec2(384, 500));
    ASSERT_NE(node, nullptr);
    // All rows share one node, so each must set both colour and opacity or it would inherit the
    // last row's look.
    for (const auto& c : cases) {
        node->setColor2(c.color);
        node->setOpacity(c.opacity);
        // The new look only shows in the screenshot once a frame has been drawn with it.
        frames(1);
        EXPECT_EQ(node->getColor2(), c.color);
        EXPECT_TRUE(expectRegionNear(screenshot(), eng::Rect(384 - 40, 510, 80, 80), c.body, 6))
            << int(c.color.g) << " / " << int(c.opacity);
    }
}

TEST_F(SkeletonAnimationTest, CreatesFromAnAtlasTheCallerKeeps) {
    // The test owns this atlas and lends the node a raw pointer; the node owns just the skeleton
    // data it reads.
    std::unique_ptr<eng::Atlas> atlas = eng::Atlas::createFromFile(tkAtlas());
    ASSERT_NE(atlas, nullptr);
    KzSkeletonAnimation* node = KzSkeletonAnimation::createWithFile(tkJson(), atlas.get(), 0.5f);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isOwnsSkeletonData());
    EXPECT_EQ(node->getSkeletonDataFile(), "");
    EXPECT_EQ(node->getAtlasFile(), "");
    // Half scale gives 50, so the skeleton is 100 wide at full scale. The square sampled below is
    // likewise half the size of the one in the tint test.
    EXPECT_NEAR(node->skeletonBounds().size.width, 50, 0.5) << "read at half scale";
    node->setPosition(eng::Vec2(384, 500));
    scene_->addChild(node);
    frames(1);
    EXPECT_TRUE(expectRegionNear(screenshot(), eng::Rect(384 - 20, 505, 40, 40), eng::Color4B(0, 255, 0, 255)));
    // The atlas is destroyed when this function returns, before TearDown would empty the scene.
    // Removing the node drops the scene's reference, and the drain drops the pool's, so the node
    // is gone first.
    node->removeFromParent();  // before the atlas goes
    eng::AutoreleasePool::current().drain();
}

}  // namespace
}  // namespace kztest
