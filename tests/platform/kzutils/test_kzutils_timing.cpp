// Timing and screen helpers on virtual time: the millisecond clock, canClick's
// boundary, the 48-bit generator, and design-to-screen conversion for real phones.
#include <set>
#include <vector>

#include "KzUtilsTestEnv.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace kztest {
namespace {

class KzUtilsTimingTest : public KzUtilsTest {};

TEST_F(KzUtilsTimingTest, MillisecondFollowsTheEngineClock) {
    int64_t t0 = KzUtils::millisecond();
    eng::Clock::instance().advanceMs(1234);
    // Compares a difference, because the clock's starting value is not fixed here.
    EXPECT_EQ(KzUtils::millisecond() - t0, 1234);
}

TEST_F(KzUtilsTimingTest, CanClickRefusesUpToTheIntervalAndAcceptsAfterIt) {
    // A key that was not seen before is accepted whatever the interval.
    EXPECT_TRUE(KzUtils::canClick("next", 3000));
    eng::Clock::instance().advanceMs(3000);
    EXPECT_FALSE(KzUtils::canClick("next", 3000)) << "exactly 3000 ms is too soon";
    eng::Clock::instance().advanceMs(1);
    EXPECT_TRUE(KzUtils::canClick("next", 3000)) << "3001 ms after the accepted click";
    eng::Clock::instance().advanceMs(2999);
    // Counted from the click accepted at 3001 ms, not from the first one. 2999 ms have passed
    // since then, so it is refused.
    EXPECT_FALSE(KzUtils::canClick("next", 3000));
    EXPECT_TRUE(KzUtils::canClick("other", 3000)) << "keys are independent";
    EXPECT_TRUE(KzUtils::canClick(500));
    // The overload without a key records its click under "_default_", so using that name right
    // afterwards is too soon.
    EXPECT_FALSE(KzUtils::canClick("_default_", 500));
}

TEST_F(KzUtilsTimingTest, RefusedClicksDoNotMoveTheRecordedTime) {
    EXPECT_TRUE(KzUtils::canClick("k", 100));
    // Five steps of 20 ms end exactly at 100 ms, which is still refused.
    for (int i = 0; i < 5; ++i) {
        eng::Clock::instance().advanceMs(20);
        EXPECT_FALSE(KzUtils::canClick("k", 100));
    }
    eng::Clock::instance().advanceMs(1);
    // 101 ms after the accepted click. If refusals moved the recorded time, only 1 ms would have
    // passed and this would fail.
    EXPECT_TRUE(KzUtils::canClick("k", 100));
}

TEST_F(KzUtilsTimingTest, RandomIntIsTheClassic48BitSequence) {
    // lrand48 after srand48(1): the standard generator's known first draws.
    KzUtils::randomSeed(1);
    const long kFirst[] = {89400484L, 976015093L, 1792756325L};
    // randomInt takes the draw modulo its bound. The three draws are below 2147483647, so they
    // come through unchanged.
    for (long want : kFirst) EXPECT_EQ(KzUtils::randomInt(2147483647), want % 2147483647);
    // Seeding again restarts the sequence, so the next line gets the first draw once more:
    // 89400484 % 10 = 4.
    KzUtils::randomSeed(1);
    EXPECT_EQ(KzUtils::randomInt(10), 89400484 % 10);
    // A bound of 0 returns 0 instead of dividing by it.
    EXPECT_EQ(KzUtils::randomInt(0), 0);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        int v = KzUtils::randomInt(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        seen.insert(v);
    }
    // The seed is fixed, so the 200 draws are the same on every run and this can't fail by chance.
    EXPECT_EQ(seen.size(), 6u);
    // On virtual time, randomize() seeds from the engine clock's seconds.
    KzUtils::randomize();
    int a = KzUtils::randomInt(1000000);
    // The virtual clock has not moved since randomize(), so the same seconds give the same seed
    // and the same first draw.
    KzUtils::randomSeed(static_cast<long>(KzUtils::millisecond() / 1000));
    EXPECT_EQ(KzUtils::randomInt(1000000), a);
}

struct PhoneCase {
    float w, h;
    float scale;
    float visibleWidth;
};

TEST_F(KzUtilsTimingTest, DesignConversionOnRealPhoneSizes) {
    // NoBorder takes the larger of the two axis ratios. For 1536x2048 that is the width, 1536 /
    // 768 = 2 against 2048 / 1363 = 1.50. For the two taller phones it is the height, and
    // 1080x2340 then shows 1080 / 1.717 = 629 of the 768 design units.
    const std::vector<PhoneCase> table = {
        {1536, 2048, 2.0f, 768.0f},
        {1080, 1920, 1920.0f / 1363.0f, 1080.0f / (1920.0f / 1363.0f)},
        {1080, 2340, 2340.0f / 1363.0f, 1080.0f / (2340.0f / 1363.0f)},
    };
    eng::Director& d = eng::Director::instance();
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(int(row.w)) + "x" + std::to_string(int(row.h)));
        d.setFrameSize(eng::Size(row.w, row.h));
        d.setDesignResolutionSize(768, 1363, eng::ResolutionPolicy::NoBorder);
        EXPECT_NEAR(d.getScaleX(), row.scale, 1e-4);
        EXPECT_NEAR(d.getVisibleSize().width, row.visibleWidth, 0.05);
        float ox = d.getViewportRect().origin.x, oy = d.getViewportRect().origin.y;
        // Results are truncated, not rounded: 100 * 1.4087 gives 140.
        EXPECT_EQ(KzUtils::design2RuntimeW(100), static_cast<int>(100 * row.scale));
        EXPECT_EQ(KzUtils::design2RuntimeH(100), static_cast<int>(100 * row.scale));
        // The second argument sets how often the viewport offset counts: 0 adds it once, 1 leaves
        // it out, 2 adds it twice.
        EXPECT_EQ(KzUtils::design2RuntimeX(100, 0), static_cast<int>(100 * row.scale + ox));
        EXPECT_EQ(KzUtils::design2RuntimeX(100, 1), static_cast<int>(100 * row.scale));
        EXPECT_EQ(KzUtils::design2RuntimeX(100, 2), static_cast<int>(100 * row.scale + 2 * ox));
        EXPECT_EQ(KzUtils::design2RuntimeY(100, 1), static_cast<int>(100 * row.scale + oy - oy));
        // Truncating twice can lose a unit. At scale 2, 300 becomes 600 and comes back as 300. At
        // 1.717 it becomes 515, and 515 / 1.717 = 299.97 comes back as 299. The comparison adds 1
        // when the first step was exact.
        EXPECT_EQ(KzUtils::runtime2DesignW(KzUtils::design2RuntimeW(300)),
                  299 + (300 * row.scale == int(300 * row.scale)));
        EXPECT_EQ(KzUtils::runtime2DesignH(static_cast<int>(row.h)), static_cast<int>(row.h / row.scale));
    }
}

TEST_F(KzUtilsTimingTest, ShowSceneRunsOrReplacesAndFadesWhenTimed) {
    eng::Director& d = eng::Director::instance();
    eng::Scene* first = eng::Scene::create();
    // Nothing is running yet, so the scene starts at once, without a pass of the main loop.
    KzUtils::showScene(first);
    EXPECT_EQ(d.getRunningScene(), first);
    eng::Scene* second = eng::Scene::create();
    KzUtils::showScene(second, 0.5f);
    eng::Clock::instance().advanceMs(16);
    // Replacing a scene takes effect in the main loop. Only 16 ms of the 500 ms fade have passed,
    // so the running scene is still the transition and not the second scene.
    d.mainLoop();
    EXPECT_NE(dynamic_cast<eng::TransitionFade*>(d.getRunningScene()), nullptr);
    eng::test::LogCapture log;
    KzUtils::showScene(nullptr);
    EXPECT_EQ(log.count("KzUtils", {"showScene"}), 1);
}

}  // namespace
}  // namespace kztest
