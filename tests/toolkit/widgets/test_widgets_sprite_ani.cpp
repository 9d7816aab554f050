// KzSpriteAni: the numbered file names, the frame timing of one pass, of several
// loops, of an endless loop and backwards, going back to the original picture, and
// the failures (missing frames, playing before building) as log lines.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/toolkit/widgets/WidgetsTestStage.h"
#include "toolkit/widgets/KzSpriteAni.h"

namespace kzwidgets_test {
namespace {

// Drives a KzSpriteAni through building, playing and stopping on the test stage, and reads the
// result from its frame list, its tagged action and the pixels on screen. Each test takes a sprite
// from addAni, builds the animation with initAni, starts it with playAni and moves the clock with
// advance. The animation runs as an action under kAnimationTag, so a null lookup of that tag means
// that nothing is playing. Two parameterised suites cover file numbering and frame timing; the
// single tests cover restoring, replacing actions and logged failures.
const eng::Vec2 kAt(200, 300);
const eng::Color4B kOriginal(60, 60, 60, 255);
const eng::Color4B kFrameColours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};

class SpriteAniTest : public WidgetsTest {
protected:
    KzSpriteAni* addAni() {
        KzSpriteAni* s = KzSpriteAni::create("ani.png");
        EXPECT_NE(s, nullptr);
        s->setPosition(kAt);
        scene_->addChild(s);
        return s;
    }

    // Index of the animation frame on show, or -1 for none of them.
    static int shownFrame(KzSpriteAni* s) {
        // Needs a built animation, since getAnimation() is dereferenced unchecked. The index
        // follows build order even when playing backwards, so a reversed pass starts at 2 and ends
        // at 0.
        const auto& frames = s->getAnimation()->getFrames();
        for (size_t i = 0; i < frames.size(); ++i)
            if (s->isFrameDisplayed(frames[i].frame.get())) return static_cast<int>(i);
        return -1;
    }
};

struct NamesCase {
    const char* prefix;
    // `digits` is a minimum width: 1 with 2 digits gives "01", while 9 with 1 digit runs on to
    // "10" and "11" without being cut.
    int start, digits;
    std::vector<std::string> files;
};

// GoogleTest finds this by argument lookup and prints the case with it in failure messages,
// instead of dumping the struct's bytes.
void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.prefix << " from " << c.start; }

class SpriteAniNames : public SpriteAniTest, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(SpriteAniNames, FramesComeFromTheNumberedFiles) {
    const NamesCase& c = GetParam();
    KzSpriteAni* s = addAni();
    s->initAni(c.prefix, 3, 0.1f, 1, false, c.start, c.digits);
    ASSERT_NE(s->getAnimation(), nullptr);
    const auto& frames = s->getAnimation()->getFrames();
    // Stops the test on a count mismatch, so the loop below cannot index past the end of c.files.
    ASSERT_EQ(frames.size(), c.files.size());
    eng::TextureCache* cache = eng::Director::instance().getTextureCache();
    for (size_t i = 0; i < frames.size(); ++i) {
        // Compares texture pointers, not pixels: it passes only if the cache hands back the very
        // texture that the frame holds for that file name.
        EXPECT_EQ(frames[i].frame->getTexture(), cache->addImage(c.files[i])) << c.files[i];
        EXPECT_EQ(frames[i].frame->getRect(), eng::Rect(0, 0, 32, 32));
    }
}

INSTANTIATE_TEST_SUITE_P(Numbering, SpriteAniNames,
                         ::testing::Values(NamesCase{"ani", 1, 2, {"ani01.png", "ani02.png", "ani03.png"}},
                                           NamesCase{"num", 9, 1, {"num9.png", "num10.png", "num11.png"}}),
                         [](const ::testing::TestParamInfo<NamesCase>& p) {
                             // The start number joins the prefix to give the names "ani1" and
                             // "num9"; GoogleTest wants them unique and free of punctuation.
                             return std::string(p.param.prefix) + std::to_string(p.param.start);
                         });

TEST_F(SpriteAniTest, OnePassShowsEachFrameForItsDelayThenTheOriginal) {
    KzSpriteAni* s = addAni();
    s->initAni("ani", 3, 0.1f, 1, true, 1, 2);
    s->playAni(false, false, false);
    for (int i = 0; i < 3; ++i) {
        // The first half step puts each sample in the middle of a frame, at 0.05, 0.15 and 0.25 s,
        // so rounding at a frame change cannot alter the result.
        advance(i == 0 ? 0.05 : 0.1);
        EXPECT_TRUE(expectPixelNear(screenshot(), kAt, kFrameColours[i])) << "frame " << i;
    }
    // Now at 0.35 s, past the end of the single pass at 3 x 0.1 = 0.3 s.
    advance(0.1);
    EXPECT_EQ(s->getActionByTag(KzSpriteAni::kAnimationTag), nullptr);
    EXPECT_TRUE(expectPixelNear(screenshot(), kAt, kOriginal)) << "the original frame did not come back";
}

struct TimingCase {
    const char* name;
    bool forever, reverse;
    int loops;
    // Seconds advanced after playAni, chosen to fall halfway through a frame's 0.1 s.
    double at;
    int frame;  // -1: finished, original picture back
};

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class SpriteAniTiming : public SpriteAniTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SpriteAniTiming, FrameOnShow) {
    const TimingCase& c = GetParam();
    KzSpriteAni* s = addAni();
    s->initAni("ani", 3, 0.1f, c.loops, true, 1, 2);
    s->playAni(c.forever, false, c.reverse);
    advance(c.at);
    EXPECT_EQ(shownFrame(s), c.frame);
    // The tagged action must exist exactly while a frame is expected; with -1 it must have ended
    // as well as put the original picture back.
    EXPECT_EQ(s->getActionByTag(KzSpriteAni::kAnimationTag) != nullptr, c.frame >= 0);
}

// One pass lasts 0.3 s, so the expected frame is the time left after whole passes, divided by 0.1.
// At 0.45 s that leaves 0.15, frame 1; at 6.25 s, twenty passes take 6.0 and leave 0.25, frame 2.
// A reversed pass counts down, so 0.05 s shows frame 2.
INSTANTIATE_TEST_SUITE_P(Plays, SpriteAniTiming,
                         ::testing::Values(TimingCase{"OnceMiddle", false, false, 1, 0.15, 1},
                                           TimingCase{"OnceOver", false, false, 1, 0.35, -1},
                                           TimingCase{"TwoLoopsSecondPass", false, false, 2, 0.45, 1},
                                           TimingCase{"TwoLoopsOver", false, false, 2, 0.65, -1},
                                           TimingCase{"ForeverSecondPass", true, false, 1, 0.35, 0},
                                           TimingCase{"ForeverLater", true, false, 1, 3.05, 0},
                                           TimingCase{"ForeverLaterStill", true, false, 1, 6.25, 2},
                                           TimingCase{"BackwardsStartsAtTheEnd", false, true, 1, 0.05, 2},
                                           TimingCase{"BackwardsEndsAtTheStart", false, true, 1, 0.25, 0}),
                         [](const ::testing::TestParamInfo<TimingCase>& p) { return std::string(p.param.name); });

TEST_F(SpriteAniTest, StopWithRestoreShowsTheOriginalAndKeepsTheAnchor) {
    KzSpriteAni* s = addAni();
    s->setAnchorPoint(eng::Vec2(0, 0));
    // The fifth argument is false here, unlike in the timing tests, so the original picture can
    // only come back through stopAni(true).
    s->initAni("ani", 3, 0.1f, 1, false, 1, 2);
    s->playAni(true, false, false);
    advance(0.15);
    ASSERT_EQ(shownFrame(s), 1);
    s->stopAni(true);
    frames(1);
    EXPECT_EQ(s->getActionByTag(KzSpriteAni::kAnimationTag), nullptr);
    EXPECT_EQ(s->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(shownFrame(s), -1);
    // With the anchor at the corner, the centre of the 32 x 32 picture lies 16 points right of and
    // above kAt.
    EXPECT_TRUE(expectPixelNear(screenshot(), kAt + eng::Vec2(16, 16), kOriginal));
}

TEST_F(SpriteAniTest, PlayingACallerActionTagsItAndReplacesTheRunningOne) {
    KzSpriteAni* s = addAni();
    s->initAni("ani", 3, 0.1f, 1, false, 1, 2);
    s->playAni(true, false, false);
    eng::Action* spin = eng::RepeatForever::create(eng::RotateBy::create(1.0f, 360));
    s->playAni(spin, false);
    // The same pointer must come back, so the caller's action itself is run and tagged, not a
    // clone. The count of one below shows that the endless animation was replaced, not joined.
    EXPECT_EQ(s->getActionByTag(KzSpriteAni::kAnimationTag), spin);
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
}

TEST_F(SpriteAniTest, BuildingStopsEveryActionOfTheSprite) {
    KzSpriteAni* s = addAni();
    // This move has nothing to do with the animation and does not carry its tag, yet initAni must
    // clear it too.
    s->runAction(eng::MoveBy::create(5.0f, eng::Vec2(100, 0)));
    s->initAni("ani", 3, 0.1f, 1, false, 1, 2);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(SpriteAniTest, AMissingFrameIsLeftOutWithALogLine) {
    captureWarnings();
    KzSpriteAni* s = addAni();
    // Asks for four frames, ani01 to ani04, of which the last has no file; the other three must
    // still make a usable animation.
    s->initAni("ani", 4, 0.1f, 1, false, 1, 2);
    ASSERT_NE(s->getAnimation(), nullptr);
    EXPECT_EQ(s->getAnimation()->getFrames().size(), 3u);
    EXPECT_TRUE(warned("KzSpriteAni: initAni: frame 'ani04.png' cannot be loaded"));
}

TEST_F(SpriteAniTest, PlayingBeforeBuildingIsALogLine) {
    captureWarnings();
    KzSpriteAni* s = addAni();
    s->playAni(false, false, false);
    EXPECT_EQ(s->getActionByTag(KzSpriteAni::kAnimationTag), nullptr);
    EXPECT_TRUE(warned("KzSpriteAni: playAni: no animation built"));
}

}  // namespace
}  // namespace kzwidgets_test
