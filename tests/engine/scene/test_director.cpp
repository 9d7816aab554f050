// The director: screen fitting, touch conversion, scene replacement, pause and
// resume on the virtual clock, and the loop's refusals of bad input.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>  // sysconf: the page size, to read resident memory

#include "engine/scene/DesignResolution.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/engine/scene/SceneTestEnv.h"

namespace eng::test {
namespace {

// Drives the director the way a platform runner would, with frame sizes, pixel touches and single
// loop turns, and checks what reaches scenes and layers. The fitting arithmetic is tested first on
// DesignResolution alone, then through the director, where a touch goes from pixels to design
// points, to the dispatcher and on to the layers. Scene changes and timers need a call to frame(),
// which moves the virtual clock before it runs the loop. The fixture resets the shared director
// around each test, so a test may change sizes, scenes or pause state without restoring them.
struct FitCase {
    const char* name;
    Size frame;
    ResolutionPolicy policy;
    float scale;
    Size visible;
    Vec2 origin;
};

class DesignResolutionTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(DesignResolutionTest, VisibleAreaOfThePhoneDesign) {
    const FitCase& c = GetParam();
    DesignResolution r = DesignResolution::compute(c.frame, Size(768, 1363), c.policy);
    // Only the x scale is compared. NoBorder and ShowAll use one scale for both axes; for ExactFit
    // the expected value is the width ratio, 1080 / 768.
    EXPECT_NEAR(r.scaleX, c.scale, 1e-4f);
    EXPECT_NEAR(r.visibleSize.width, c.visible.width, 0.01f);
    EXPECT_NEAR(r.visibleSize.height, c.visible.height, 0.01f);
    EXPECT_NEAR(r.visibleOrigin.x, c.origin.x, 0.01f);
    EXPECT_NEAR(r.visibleOrigin.y, c.origin.y, 0.01f);
    // The visible area always fills the frame exactly.
    Rect vp = r.clippedViewport(), world = r.clippedWorldRect();
    // Under NoBorder the design overflows the frame, so the clipped viewport must come back as the
    // frame itself and the clipped world as the visible part. ShowAll is left out because its bars
    // make the viewport narrower than the frame.
    if (c.policy == ResolutionPolicy::NoBorder) {
        EXPECT_NEAR(vp.size.width, c.frame.width, 0.01f);
        EXPECT_NEAR(vp.size.height, c.frame.height, 0.01f);
        EXPECT_NEAR(world.origin.x, c.origin.x, 0.01f);
        EXPECT_NEAR(world.size.width, c.visible.width, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Phones, DesignResolutionTest,
    ::testing::Values(
        FitCase{"tall1080x1920", {1080, 1920}, ResolutionPolicy::NoBorder, 1920.f / 1363, {766.69f, 1363}, {0.655f, 0}},
        FitCase{"tablet1536x2048", {1536, 2048}, ResolutionPolicy::NoBorder, 2.0f, {768, 1024}, {0, 169.5f}},
        FitCase{
            "narrow1080x2340", {1080, 2340}, ResolutionPolicy::NoBorder, 2340.f / 1363, {629.08f, 1363}, {69.46f, 0}},
        FitCase{"showAllTablet", {1536, 2048}, ResolutionPolicy::ShowAll, 2048.f / 1363, {768, 1363}, {0, 0}},
        FitCase{"exactFitTall", {1080, 1920}, ResolutionPolicy::ExactFit, 1080.f / 768, {768, 1363}, {0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DesignResolutionPixels, ShowAllLetterboxesAndConvertsBothWays) {
    DesignResolution r = DesignResolution::compute(Size(1536, 2048), Size(768, 1363), ResolutionPolicy::ShowAll);
    // Height decides: 1363 points at scale 2 would not fit in 2048 pixels.
    float s = 2048.f / 1363;
    EXPECT_NEAR(r.scaleY, s, 1e-4f);
    // The scaled design is 768 * 1.5026 = 1154 pixels wide, which leaves a bar of about 191 pixels
    // on each side of the 1536.
    EXPECT_NEAR(r.viewport.origin.x, (1536 - 768 * s) / 2, 0.01f);
    EXPECT_NEAR(r.viewport.origin.y, 0, 0.01f);
    Vec2 p = r.pixelsToPoints(Vec2(768, 1024));  // the middle of the screen
    EXPECT_TRUE(p.fuzzyEquals(Vec2(384, 681.5f), 0.01f)) << p.x << "," << p.y;
    EXPECT_TRUE(r.pointsToPixels(p).fuzzyEquals(Vec2(768, 1024), 0.01f));
}

// One zero dimension is enough for the design size to count as empty. The frame size then stands
// in for it, so callers still get a usable mapping.
TEST(DesignResolutionPixels, EmptySizesFallBackWithALogLine) {
    LogCapture log;
    DesignResolution r = DesignResolution::compute(Size(1080, 1920), Size(0, 1363), ResolutionPolicy::NoBorder);
    // This has to be an ASSERT, since the next line indexes the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].message.find("empty design size"), std::string::npos);
    EXPECT_EQ(r.visibleSize, Size(1080, 1920));
}

using DirectorTest = SceneTest;

TEST_F(DirectorTest, PhoneFitThroughTheDirector) {
    director().setFrameSize(Size(1080, 2340));
    director().setDesignResolutionSize(768, 1363, ResolutionPolicy::NoBorder);
    // The window size stays the full design size even though only 629.08 points of its width are
    // on screen; code that places things at the screen edge needs the visible size and origin
    // instead.
    EXPECT_EQ(director().getWinSize(), Size(768, 1363));
    EXPECT_NEAR(director().getVisibleSize().width, 629.08f, 0.01f);
    EXPECT_NEAR(director().getVisibleOrigin().x, 69.46f, 0.01f);
    // The top-left pixel is the top-left of the visible area.
    Vec2 tl = director().convertToGL(Vec2(0, 0));
    // Pixel rows count downwards and design points upwards, so row 0 becomes y = 1363 and row 2340
    // becomes y = 0. In x the cropped 69.46 points are added back.
    EXPECT_TRUE(tl.fuzzyEquals(Vec2(69.46f, 1363), 0.01f)) << tl.x << "," << tl.y;
    Vec2 br = director().convertToGL(Vec2(1080, 2340));
    EXPECT_TRUE(br.fuzzyEquals(Vec2(69.46f + 629.08f, 0), 0.01f)) << br.x << "," << br.y;
}

// A layer that claims every touch and remembers where it landed.
class TouchLayer : public Layer {
public:
    static TouchLayer* create() { return createAutoreleased<TouchLayer>(); }
    bool onTouchBegan(Touch* t) override {
        began.push_back(t->getLocation());
        // Claiming the touch is what makes the dispatcher send its end to this layer as well.
        return true;
    }
    void onTouchEnded(Touch* t) override { ++ended; }
    void keyBackClicked() override { ++backs; }
    std::vector<Vec2> began;
    int ended = 0, backs = 0;

protected:
    ENG_CREATABLE
    TouchLayer() = default;
};

TEST_F(DirectorTest, TouchesArriveInDesignPointsAndOnlyWhileTheLayerIsOnStage) {
    director().setFrameSize(Size(1080, 1920));
    director().setDesignResolutionSize(768, 1363, ResolutionPolicy::NoBorder);
    Scene* scene = runEmptyScene();
    // The reference keeps the layer alive after removeFromParent(), because its counters are read
    // once more at the end.
    RefPtr<TouchLayer> layer(TouchLayer::create());
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    TouchDispatcher& td = director().getTouchDispatcher();
    // Enabling touch on a layer that is off stage only records the wish; registration has to wait
    // until the layer enters a running scene.
    EXPECT_FALSE(td.hasHandler(static_cast<TargetedTouchHandler*>(layer.get()))) << "registered while off stage";

    scene->addChild(layer.get());
    // Ids and points are parallel lists, and the end must carry the same id 7 to be matched with
    // its beginning. The pixel is the centre of the frame, hence the centre of the design: 768 / 2
    // and 1363 / 2.
    director().handleTouchesBegin({7}, {Vec2(540, 960)});
    director().handleTouchesEnd({7}, {Vec2(540, 960)});
    ASSERT_EQ(layer->began.size(), 1u);
    EXPECT_TRUE(layer->began[0].fuzzyEquals(Vec2(384, 681.5f), 0.05f)) << layer->began[0].x << "," << layer->began[0].y;
    EXPECT_EQ(layer->ended, 1);
    director().getKeypadDispatcher().dispatchBack();
    EXPECT_EQ(layer->backs, 1);

    layer->removeFromParent();
    EXPECT_FALSE(td.hasHandler(static_cast<TargetedTouchHandler*>(layer.get())));
    // With the layer gone, neither a new touch nor the back key may reach it, so both counts stay
    // at 1.
    director().handleTouchesBegin({8}, {Vec2(10, 10)});
    director().getKeypadDispatcher().dispatchBack();
    EXPECT_EQ(layer->began.size(), 1u);
    EXPECT_EQ(layer->backs, 1);
}

// A layer that claims (or not) and records who was asked, for priority checks.
class OrderLayer : public Layer {
public:
    static OrderLayer* create(char name, bool claims, std::string* asked) {
        auto* l = createAutoreleased<OrderLayer>();
        l->name_ = name;
        l->claims_ = claims;
        // The log string belongs to the caller and is only pointed to, so it must outlive any
        // touch the layer can receive.
        l->asked_ = asked;
        return l;
    }
    bool onTouchBegan(Touch*) override {
        *asked_ += name_;
        return claims_;
    }
    // Turns the name into its capital, 'b' - 'a' + 'A' = 'B', so that one string shows both the
    // order and the kind of delivery.
    void onTouchesBegan(const std::vector<Touch*>&) override { *asked_ += static_cast<char>(name_ - 'a' + 'A'); }

protected:
    ENG_CREATABLE
    OrderLayer() = default;

private:
    char name_ = '?';
    bool claims_ = false;
    std::string* asked_ = nullptr;
};

struct OrderCase {
    const char* name;
    int prioA, prioB;
    bool swallowB, claimB;
    TouchMode modeA;
    const char* expect;  // lower case: asked one by one; upper case: all at once
};

// SceneTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class LayerTouchOrderTest : public SceneTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(LayerTouchOrderTest, PriorityAndSwallowingDecideWhoHears) {
    const OrderCase& c = GetParam();
    Scene* scene = runEmptyScene();
    std::string asked;
    OrderLayer* a = OrderLayer::create('a', false, &asked);
    OrderLayer* b = OrderLayer::create('b', c.claimB, &asked);
    a->setTouchMode(c.modeA);
    a->setTouchEnabled(true);
    b->setTouchEnabled(true);
    b->setSwallowsTouches(c.swallowB);
    scene->addChild(a);
    scene->addChild(b);
    // Both layers are on stage by now, so the dispatcher has to reorder handlers it already holds;
    // "ba" in the cases below can only come from that, as a was added first.
    a->setTouchPriority(c.prioA);  // changed while registered
    b->setTouchPriority(c.prioB);
    director().handleTouchesBegin({1}, {Vec2(5, 5)});
    EXPECT_EQ(asked, c.expect);
}

// Layer a never claims, so only b can keep a touch from the other. That takes both a claim and
// swallowing: claiming alone still lets a be asked, and a swallowed touch is withheld from the
// all-at-once handlers too.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerTouchOrderTest,
    ::testing::Values(OrderCase{"lowerFirst", -5, 3, false, false, TouchMode::OneByOne, "ab"},
                      OrderCase{"lowerFirstOtherWay", 3, -5, false, false, TouchMode::OneByOne, "ba"},
                      OrderCase{"claimedAndSwallowed", 3, -5, true, true, TouchMode::OneByOne, "b"},
                      OrderCase{"claimedNotSwallowed", 3, -5, false, true, TouchMode::OneByOne, "ba"},
                      OrderCase{"allAtOnceAfterOneByOne", 3, -5, false, false, TouchMode::AllAtOnce, "bA"},
                      OrderCase{"swallowedHidesFromAllAtOnce", 3, -5, true, true, TouchMode::AllAtOnce, "b"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DirectorTest, MismatchedTouchListsAreRefused) {
    captureWarnings();
    director().runWithScene(Scene::create());
    // The call is refused as a whole: id 1 does have a point, yet no touch becomes active.
    director().handleTouchesBegin({1, 2}, {Vec2(1, 1)});
    EXPECT_TRUE(warned("2 ids but 1 points"));
    EXPECT_EQ(director().getTouchDispatcher().activeTouchCount(), 0u);
}

TEST_F(DirectorTest, ReplaceTakesEffectAtTheNextFrame) {
    RefPtr<Scene> a(Scene::create());  // looked at after it has left
    Scene* b = Scene::create();
    director().runWithScene(a.get());
    EXPECT_TRUE(a->isRunning());
    director().replaceScene(b);
    // replaceScene() only notes the next scene. The swap happens inside the loop, so the running
    // scene stays valid for the rest of the code that asked for the change.
    EXPECT_EQ(director().getRunningScene(), a.get());
    frame();
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
}

// A page's worth of mid-sized buffers, each below the size the C library maps on
// its own, so they come from its heap; after each one the test keeps a small block
// that outlives the page, as a long session leaves them between a page's pictures.
class HeavyScene : public Scene {
public:
    // 160 blocks of 100 KB make a page of 16000 KB.
    static constexpr int kBlocks = 160;
    static constexpr size_t kBlockBytes = 100 * 1024;
    static HeavyScene* create(std::vector<std::unique_ptr<char[]>>& pins) {
        auto* s = createAutoreleased<HeavyScene>();
        for (int i = 0; i < kBlocks; ++i) {
            char* block = static_cast<char*>(std::malloc(kBlockBytes));
            std::memset(block, 1, kBlockBytes);  // resident, as decoded pixels are
            s->blocks_.push_back(block);
            // The small block has to be allocated right after the large one. Lying between the
            // large blocks, it stops them from merging into one free area at the end of the heap,
            // which the C library could give back by itself.
            pins.emplace_back(new char[32]);
        }
        return s;
    }
    ~HeavyScene() override {
        // Only the large blocks go with the scene; the small ones stay with the caller's vector.
        for (char* b : blocks_) std::free(b);
    }

protected:
    ENG_CREATABLE
    HeavyScene() = default;

private:
    std::vector<char*> blocks_;
};

long residentKb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    // The second field counts resident pages, and the first is read only to get to it. With
    // 4096-byte pages, 5000 pages give 5000 * 4 = 20000 KB. A failed read gives -1, which the test
    // takes as a reason to skip.
    int got = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return got == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// The address sanitizer's allocator keeps freed memory in quarantine and never
// hands it back to the system, whatever the director asks.
#if defined(__SANITIZE_ADDRESS__)
#define DIRECTOR_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in an #if of its own because a compiler without __has_feature could not
// parse it in a joint condition.
#define DIRECTOR_TEST_UNDER_ASAN 1
#endif
#endif
#ifdef DIRECTOR_TEST_UNDER_ASAN
// A constant rather than an #ifdef around the test, so the test body is compiled in both kinds of
// build.
constexpr bool kSanitizerAllocator = true;
#else
constexpr bool kSanitizerAllocator = false;
#endif

// The freed holes between blocks still in use stay resident unless the director
// hands them back once the page has gone.
TEST_F(DirectorTest, LeavingSceneGivesItsFreedMemoryBackToTheSystem) {
    if (residentKb() < 0) GTEST_SKIP() << "no /proc/self/statm here";
    if (kSanitizerAllocator)
        GTEST_SKIP() << "the address sanitizer's allocator keeps freed memory and gives none back to the system";
    std::vector<std::unique_ptr<char[]>> pins;
    director().runWithScene(HeavyScene::create(pins));
    frame();
    // Measured after a frame, so memory taken by the first drawing is already in the baseline.
    const long loaded = residentKb();
    director().replaceScene(Scene::create());
    frame();
    const long pageKb = static_cast<long>(HeavyScene::kBlocks * HeavyScene::kBlockBytes / 1024);
    // Half the page, 8000 KB, is the margin: other allocations may move the figure a little, but
    // holes left resident would keep it near the loaded value.
    EXPECT_LT(residentKb(), loaded - pageKb / 2) << "resident " << loaded << " KB before the switch";
}

// A first scene that takes time on the clock to enter, as a splash building a page does.
class SlowEntryScene : public Scene {
public:
    static SlowEntryScene* create(int64_t ms) {
        auto* s = createAutoreleased<SlowEntryScene>();
        s->ms_ = ms;
        return s;
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        // Moving the virtual clock here stands for time spent inside the entering, before the
        // first frame is run.
        Clock::instance().advanceMs(ms_);
    }

protected:
    ENG_CREATABLE
    SlowEntryScene() = default;

private:
    int64_t ms_ = 0;
};

TEST_F(DirectorTest, FirstFrameStepCountsFromTheEndOfTheFirstEntering) {
    Clock::instance().advanceMs(40);  // the runner's own set-up since the director started
    director().runWithScene(SlowEntryScene::create(250));
    frame(16);
    // A step counted from the director's start would be 40 + 250 + 16 = 306 ms, and animations
    // would skip their beginning.
    EXPECT_NEAR(director().getDeltaTime(), 0.016f, 1e-4f) << "the entering's 250 ms counted as a frame step";
    frame(16);
    EXPECT_NEAR(director().getDeltaTime(), 0.016f, 1e-4f);
}

TEST_F(DirectorTest, PauseStopsTimersAndResumeDoesNotJump) {
    Scene* scene = runEmptyScene();
    float total = 0;
    scene->schedule([&](float dt) { total += dt; }, "clock");
    frames(3, 100);
    EXPECT_NEAR(total, 0.3f, 1e-4f);

    director().pause();
    EXPECT_TRUE(director().isPaused());
    // Five seconds pass on the clock, yet the timer total must not move.
    frames(5, 1000);
    EXPECT_NEAR(total, 0.3f, 1e-4f);
    EXPECT_GT(director().getTotalFrames(), 7u) << "drawing goes on while paused";

    Clock::instance().advanceMs(60000);  // a long stay in the background
    director().resume();
    // The step of this frame is dropped entirely, its own 100 ms included; the next one adds 0.1
    // again.
    frame(100);
    EXPECT_NEAR(total, 0.3f, 1e-4f) << "the first frame after resume must not jump";
    frame(100);
    EXPECT_NEAR(total, 0.4f, 1e-4f);
}

TEST_F(DirectorTest, EndLeavesTheSceneAndStopsTheLoop) {
    Scene* scene = runEmptyScene();
    // end() lets go of the scene, and without this reference the pointer could not be read
    // afterwards.
    RefPtr<Scene> keep(scene);
    director().end();
    EXPECT_FALSE(scene->isRunning());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    unsigned framesBefore = director().getTotalFrames();
    // After end() a turn of the loop must return before it counts a frame.
    frame();
    EXPECT_EQ(director().getTotalFrames(), framesBefore);
}

TEST_F(DirectorTest, AnimationIntervalRefusesNonsense) {
    captureWarnings();
    // A valid value is set first, so the check after the refusal shows that the earlier interval
    // is kept.
    director().setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30);
    director().setAnimationInterval(0);
    EXPECT_TRUE(warned("out of range"));
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30);
}

TEST_F(DirectorTest, NullScenesAreRefused) {
    captureWarnings();
    director().runWithScene(nullptr);
    EXPECT_TRUE(warned("runWithScene: null scene"));
    director().replaceScene(nullptr);
    EXPECT_TRUE(warned("replaceScene: null scene"));
    // A refused call must leave nothing behind, neither a running scene nor a half-made change.
    EXPECT_EQ(director().getRunningScene(), nullptr);
}

}  // namespace
}  // namespace eng::test
