// The sprite-frame cache: sheets in each packer format give frames that draw the
// right pixels in the right place (plain, turned and trimmed frames), removal
// rules, the director's purge, and the log line for each kind of bad sheet.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/scene/SceneTestEnv.h"

namespace eng::test {
namespace {

// Loads sprite sheets into the shared frame cache and checks both what the cache hands back and
// what reaches the screen. The base fixture starts an empty scene for each test, and its drawing
// helper looks a frame up by name, shows it enlarged and keeps the resulting screen for pixel
// checks. Two parameterised fixtures build on it, one running the same checks for each sheet
// format and one feeding in bad sheets. A sheet has to be added before its frames are looked up,
// and the helper has to run before pixels are read.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255),
    kYellow(255, 255, 0, 255), kBlack(0, 0, 0, 255);

std::string data(const std::string& name) { return std::string(PETCARE_TEST_DATA) + "/" + name; }

class SpriteFrameCacheTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = runEmptyScene();
    }
    // The instance is shared between tests, so the exact frame counts checked below hold only if
    // each test starts with an empty cache.
    SpriteFrameCache& cache() { return SpriteFrameCache::instance(); }
    // The named frame as a sprite centred on the screen, scaled 4 times, then a frame drawn.
    Sprite* showFrame(const std::string& name) {
        SpriteFrame* f = cache().getSpriteFrameByName(name);
        // An unknown name leaves shot as it was, so callers assert on the returned sprite before
        // they read pixels.
        if (!f) return nullptr;
        Sprite* s = Sprite::createWithSpriteFrame(f);
        s->setPosition(128, 128);
        s->setScale(4);
        scene->addChild(s);
        frame();
        shot = screen();
        return s;
    }
    Scene* scene = nullptr;
    // Kept as a member so that the pixels can still be read after showFrame returns.
    Image shot;
};

struct FormatCase {
    int format;
    bool hasTurnedFrame;
};

class SpriteFrameCacheFormats : public SpriteFrameCacheTest, public ::testing::WithParamInterface<FormatCase> {
protected:
    void SetUp() override {
        SpriteFrameCacheTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can take the
        // sheet as loaded. The format number picks the file: 2 loads sheet_f2.plist.
        ASSERT_TRUE(cache().addSpriteFramesWithFile(data("sheet_f" + std::to_string(GetParam().format) + ".plist")));
    }
};

TEST_P(SpriteFrameCacheFormats, PlainFrameShowsItsPieceOfTheSheet) {
    SpriteFrame* f = cache().getSpriteFrameByName("red.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getRect(), Rect(0, 0, 16, 16));
    EXPECT_FALSE(f->isRotated());
    ASSERT_NE(showFrame("red.png"), nullptr);
    // At 4 times its size the 16 x 16 frame covers 96..160 both ways. The samples at 100 and 156
    // lie 4 pixels inside that square, those at 92 and 164 lie 4 pixels outside, and y grows
    // upwards.
    EXPECT_TRUE(pixelNear(at(shot, 100, 100), kRed)) << "inside, near the corner";
    EXPECT_TRUE(pixelNear(at(shot, 156, 156), kRed)) << "inside, other corner";
    EXPECT_TRUE(pixelNear(at(shot, 92, 128), kBlack)) << "left of it";
    EXPECT_TRUE(pixelNear(at(shot, 128, 164), kBlack)) << "above it";
}

TEST_P(SpriteFrameCacheFormats, TrimmedFrameSitsAtItsOffsetInsideTheOriginalSize) {
    Sprite* s = showFrame("trim.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(16, 16));
    // The 8 x 8 piece is the bottom-right quarter of the 16 x 16 picture (96..160).
    EXPECT_TRUE(pixelNear(at(shot, 144, 112), kYellow)) << "bottom-right quarter";
    // The yellow piece is 32 pixels wide on screen, at x 128..160 and y 96..128. These three
    // samples are the centres of the other quarters, so a piece placed by a wrong offset, such as
    // one left in the middle, would show up in them.
    EXPECT_TRUE(pixelNear(at(shot, 112, 144), kBlack)) << "top-left quarter is trimmed away";
    EXPECT_TRUE(pixelNear(at(shot, 112, 112), kBlack)) << "bottom-left quarter";
    EXPECT_TRUE(pixelNear(at(shot, 144, 144), kBlack)) << "top-right quarter";
}

TEST_P(SpriteFrameCacheFormats, TurnedFrameIsDrawnUpright) {
    // Formats 0 and 1 have no quad.png here, so for them the test checks that the name is absent
    // and stops before drawing.
    if (!GetParam().hasTurnedFrame) {
        EXPECT_EQ(cache().getSpriteFrameByName("quad.png"), nullptr);
        return;
    }
    SpriteFrame* f = cache().getSpriteFrameByName("quad.png");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isRotated());
    Sprite* s = showFrame("quad.png");
    ASSERT_NE(s, nullptr);
    // The size is that of the upright picture, although the turned piece takes up 10 x 20 in the
    // sheet.
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    // 80 x 40 on screen: x 88..168, y 108..148.
    EXPECT_TRUE(pixelNear(at(shot, 108, 138), kRed)) << "top-left";
    EXPECT_TRUE(pixelNear(at(shot, 148, 138), kGreen)) << "top-right";
    EXPECT_TRUE(pixelNear(at(shot, 108, 118), kBlue)) << "bottom-left";
    EXPECT_TRUE(pixelNear(at(shot, 148, 118), kWhite)) << "bottom-right";
    // The sprite's top edge is at y 148, so this sample is 4 pixels clear of it.
    EXPECT_TRUE(pixelNear(at(shot, 128, 152), kBlack)) << "above";
}

INSTANTIATE_TEST_SUITE_P(Formats, SpriteFrameCacheFormats,
                         ::testing::Values(FormatCase{0, false}, FormatCase{1, false}, FormatCase{2, true},
                                           FormatCase{3, true}),
                         [](const auto& p) { return "format" + std::to_string(p.param.format); });

TEST_F(SpriteFrameCacheTest, AliasesNameTheSameFrame) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(data("sheet_f3.plist")));
    SpriteFrame* a = cache().getSpriteFrameByName("alias_red.png");
    ASSERT_NE(a, nullptr);
    // Rects are compared, not pointers, so the alias need not be the same object as red.png.
    EXPECT_EQ(a->getRect(), cache().getSpriteFrameByName("red.png")->getRect());
    EXPECT_EQ(cache().frameCount(), 4u);
}

TEST_F(SpriteFrameCacheTest, RemovalByFileOnlyDropsThatSheetsFrames) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(data("sheet_f1.plist")));
    // This frame uses the sheet's own texture but is not listed in its file. It survives only if
    // removal by file goes by the listed names and not by texture.
    SpriteFrame* own = SpriteFrame::create(cache().getSpriteFrameByName("red.png")->getTexture(), Rect(0, 0, 4, 4));
    cache().addSpriteFrame(own, "own.png");
    cache().removeSpriteFramesFromFile(data("sheet_f1.plist"));
    EXPECT_EQ(cache().getSpriteFrameByName("red.png"), nullptr);
    EXPECT_EQ(cache().getSpriteFrameByName("trim.png"), nullptr);
    EXPECT_EQ(cache().getSpriteFrameByName("own.png"), own);
}

TEST_F(SpriteFrameCacheTest, UnusedFramesGoAndHeldOnesStay) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(data("sheet_f2.plist")));
    RefPtr<SpriteFrame> held(cache().getSpriteFrameByName("quad.png"));
    // Without the drain, references still waiting in the autorelease pool could make red.png look
    // used, and it would not be removed.
    AutoreleasePool::current().drain();
    cache().removeUnusedSpriteFrames();
    EXPECT_EQ(cache().getSpriteFrameByName("red.png"), nullptr);
    EXPECT_EQ(cache().getSpriteFrameByName("quad.png"), held.get());
    EXPECT_EQ(cache().frameCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, RemovalByTextureAndByName) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(data("sheet_f2.plist")));
    cache().removeSpriteFrameByName("red.png");
    EXPECT_EQ(cache().getSpriteFrameByName("red.png"), nullptr);
    EXPECT_EQ(cache().frameCount(), 2u);
    // The sheet starts with three frames; removing red.png left two, and both share this texture,
    // so the count drops to 0.
    cache().removeSpriteFramesFromTexture(cache().getSpriteFrameByName("trim.png")->getTexture());
    EXPECT_EQ(cache().frameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, DirectorPurgeEmptiesTheCacheAndFreesTheSheet) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(data("sheet_f2.plist")));
    TextureCache* textures = director().getTextureCache();
    // Shows that the texture is cached under this key beforehand; otherwise the null after the
    // purge would prove nothing.
    ASSERT_NE(textures->textureForKey(data("sheet.png")), nullptr);
    AutoreleasePool::current().drain();
    // The frames hold the texture, so it can be dropped in this one call only if the frames are
    // let go first.
    director().purgeCachedData();
    EXPECT_EQ(cache().frameCount(), 0u);
    EXPECT_EQ(textures->textureForKey(data("sheet.png")), nullptr) << "the sheet's texture was only held by frames";
}

struct BadSheetCase {
    const char* name;
    const char* file;
    bool loads;          // some frames are still added
    const char* logged;  // fragment of the expected warning
};

class SpriteFrameCacheBadSheet : public SpriteFrameCacheTest, public ::testing::WithParamInterface<BadSheetCase> {};

TEST_P(SpriteFrameCacheBadSheet, LogsWhatIsWrongAndKeepsWhatIsGood) {
    const BadSheetCase& c = GetParam();
    captureWarnings();
    EXPECT_EQ(cache().addSpriteFramesWithFile(data(c.file)), c.loads);
    EXPECT_TRUE(warned(c.logged)) << "expected a warning containing: " << c.logged;
    // One flag serves for both the return value and the presence of red.png: in the badFrame case
    // the broken entry is skipped and red.png still loads.
    EXPECT_EQ(cache().getSpriteFrameByName("red.png") != nullptr, c.loads);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SpriteFrameCacheBadSheet,
    ::testing::Values(BadSheetCase{"missing", "nothing_here.plist", false, "sprite sheet not found"},
                      BadSheetCase{"noPicture", "sheet_nopicture.plist", false, "cannot be loaded; no frames added"},
                      BadSheetCase{"badFrame", "sheet_badframe.plist", true,
                                   "frame 'broken.png' has unreadable geometry"},
                      BadSheetCase{"notASheet", "blocks.fnt", false, "no \"frames\" dictionary"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpriteFrameCacheTest, UnknownFormatNumberAddsNothing) {
    Value root = Value::dictionary();
    Value frames = Value::dictionary();
    Value f = Value::dictionary();
    // The rect fits the 4 x 4 texture made below, which leaves the format number as the reason for
    // refusal.
    f.set("frame", "{{0,0},{4,4}}");
    frames.set("a.png", f);
    root.set("frames", frames);
    Value meta = Value::dictionary();
    meta.set("format", 7);
    root.set("metadata", meta);
    RefPtr<Texture2D> tex(makeCheckerTexture({kRed}, 1, 1, 4));
    captureWarnings();
    // Unlike loading by file, this call returns the number of frames added.
    EXPECT_EQ(cache().addSpriteFramesWithDictionary(root, tex.get(), "inline"), 0);
    EXPECT_TRUE(warned("sheet format 7 is not one of 0..3"));
    EXPECT_EQ(cache().frameCount(), 0u);
}

}  // namespace
}  // namespace eng::test
