// Run-time slot pictures: any picture stretched over the setup-pose place of the
// slot (checked on screen), one generated atlas per slot however often it is
// replaced, texture objects through the registry, clearing, clear pictures that
// draw nothing, pictures from sprite sheets (placed as their loose files), bad
// input, and the drawing's batching by page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "KzSkeletonTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/PictureSheets.h"
#include "engine/skeleton/RegionAttachment.h"
#include "tests/harness/TempFolder.h"
#include "toolkit/skeleton/KzSlotAtlasText.h"
#include "toolkit/skeleton/KzSlotTextureRegistry.h"

namespace kztest {
namespace {

using eng::Color4B;
using eng::Vec2;

// Puts pictures into slots at run time and checks what comes out at several depths: pixels of a
// screenshot, the renderer's statistics for the last frame, and the attachment, atlas and
// reference counts behind a slot. setSlotTexture takes a file name or a texture object and ends in
// a generated attachment whose page holds the texture; clearSlotTexture takes that away again. A
// frame has to run between changing a slot and reading pixels or statistics, since both describe
// the last frame drawn. The SlotAtlasText tests need no scene and compare the generated atlas text
// as a plain string.
class SlotTextureTest : public SkeletonFixture {
protected:
    eng::TextureCache& cache() { return *eng::Director::instance().getTextureCache(); }
};

TEST_F(SlotTextureTest, PictureIsStretchedOverTheSetupPlace) {
    // The body's setup picture is 100 x 100 centred on (0, 50) of the node.
    KzSkeletonAnimation* node = addSkeleton(Vec2(384, 500));
    ASSERT_NE(node, nullptr);
    node->setSlotTexture("body", dataFile("quad64x32.png"), "RGBA8888");
    frames(1);
    eng::Image shot = screenshot();
    // The picture's quarters are red and blue above, yellow and white below, with y growing
    // upwards. Each sampled square keeps 5 points clear of its quarter's borders: red is read at x
    // 339 to 379 inside 334 to 384, so blending where colours meet cannot disturb the check.
    const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255), yellow(255, 255, 0, 255), white(255, 255, 255, 255);
    const Color4B background(0, 0, 0, 255);
    // Each quarter of the 64 x 32 picture covers a 50 x 50 quarter of the slot.
    EXPECT_TRUE(expectRegionNear(shot, eng::Rect(384 - 45, 500 + 55, 40, 40), red));
    EXPECT_TRUE(expectRegionNear(shot, eng::Rect(384 + 5, 500 + 55, 40, 40), blue));
    EXPECT_TRUE(expectRegionNear(shot, eng::Rect(384 - 45, 500 + 5, 40, 40), yellow));
    EXPECT_TRUE(expectRegionNear(shot, eng::Rect(384 + 5, 500 + 5, 40, 40), white));
    // Nothing drawn outside the 100 x 100 place.
    EXPECT_TRUE(expectPixelNear(shot, Vec2(384 - 55, 550), background));
    EXPECT_TRUE(expectPixelNear(shot, Vec2(384 + 55, 550), background));
    EXPECT_TRUE(expectPixelNear(shot, Vec2(384, 500 - 5), background));
    // The body ends at y 600 and the hat is centred at 700, so 605 lies in the empty gap between
    // them.
    EXPECT_TRUE(expectPixelNear(shot, Vec2(384, 500 + 105), background));
}

TEST_F(SlotTextureTest, APictureFromASheetIsStretchedAsItsLooseFileIs) {
    const std::string picture = "button/menu.png";  // cut down to its drawing in the chrome's sheet
    // If no sheet held the picture, both rounds below would draw the loose file and the comparison
    // would prove nothing.
    ASSERT_TRUE(eng::PictureSheets::instance().holds(picture));
    KzSkeletonAnimation* node = addSkeleton(Vec2(384, 500));
    ASSERT_NE(node, nullptr);
    node->setSlotTexture("body", picture, "RGBA8888");
    frames(1);
    const eng::Image fromSheet = screenshot();
    // The sheets are one shared instance, so the switch has to be turned back on for later tests.
    // Keep assertions that return early out of the stretch up to that point, or the switch would
    // stay off.
    eng::PictureSheets::instance().setEnabled(false);
    node->setSlotTexture("body", picture, "RGBA8888");
    frames(1);
    const eng::Image fromFile = screenshot();
    eng::PictureSheets::instance().setEnabled(true);
    // The loop indexes both buffers with one counter, so a difference in size has to stop the test
    // first.
    ASSERT_EQ(fromSheet.data().size(), fromFile.data().size());
    int worst = 0;
    for (size_t i = 0; i < fromSheet.data().size(); ++i)
        worst = std::max(worst, std::abs(static_cast<int>(fromSheet.data()[i]) - static_cast<int>(fromFile.data()[i])));
    // worst is the largest difference of a single channel byte, not a sum or an average, so even
    // one displaced pixel fails the test. A difference of 2 out of 255 passes as rounding.
    EXPECT_LE(worst, 2) << "the frame is not where the loose picture puts it";
}

TEST_F(SlotTextureTest, SetupPictureIsDrawnInOneCall) {
    KzSkeletonAnimation* node = addSkeleton(Vec2(384, 500));
    ASSERT_NE(node, nullptr);
    frames(1);
    EXPECT_TRUE(expectRegionNear(screenshot(), eng::Rect(384 - 40, 510, 80, 80), Color4B(0, 255, 0, 255)));
    // Held by reference, so the statistics read after the second frame are those of that frame.
    const eng::Renderer& renderer = *eng::Director::instance().getRenderer();
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1) << "body and hat share one page";
    EXPECT_EQ(renderer.lastFrameStats().textureBinds, 1) << "body and hat share one page";
    node->setSlotTexture("body", dataFile("quad64x32.png"), "RGBA8888");
    frames(1);
    // The renderer may draw two pages in one call, but each is a texture of its own.
    EXPECT_EQ(renderer.lastFrameStats().textureBinds, 2) << "the new picture is a page of its own";
}

TEST_F(SlotTextureTest, AClearPictureEmptiesTheSlotWithoutADrawCall) {
    eng::test::TempFolder folder("clear-slot");
    const std::string clear = folder.file("000empty.png");
    // A new 4 x 4 image that nothing was painted on serves as the clear picture.
    ASSERT_TRUE(eng::Image(4, 4).saveToFile(clear, false));
    KzSkeletonAnimation* node = addSkeleton(Vec2(384, 500));
    ASSERT_NE(node, nullptr);
    node->setSlotTexture("body", clear, "RGBA8888");
    frames(1);
    EXPECT_EQ(eng::Director::instance().drawCallsLastFrame(), 1) << "only the hat's page is left to draw";
    EXPECT_TRUE(expectRegionNear(screenshot(), eng::Rect(384 - 40, 510, 80, 40), Color4B(0, 0, 0, 255)));
    // The slot must not stay skipped once it has held a clear picture.
    node->setSlotTexture("body", dataFile("quad64x32.png"), "RGBA8888");
    frames(1);
    EXPECT_EQ(eng::Director::instance().drawCallsLastFrame(), 2) << "a real picture in the slot is drawn again";
}

TEST_F(SlotTextureTest, ReplacingTheSameSlotKeepsOneGeneratedAtlas) {
    KzSkeletonAnimation* node = addSkeleton();
    ASSERT_NE(node, nullptr);
    node->setSlotTexture("body", dataFile("quad64x32.png"), "RGBA8888");
    // The second picture takes the place of the first: both counts stay at 1 instead of growing
    // with each call.
    node->setSlotTexture("body", dataFile("tk.png"), "RGBA8888");
    EXPECT_EQ(node->generatedAtlasCount(), 1u);
    EXPECT_EQ(node->generatedAttachmentCount(), 1u);
    const eng::RegionAttachment* shown = node->getSkeleton()->findSlot("body")->attachment;
    ASSERT_NE(shown, nullptr);
    // The name is the region name that kzSlotAtlasText writes into the generated atlas.
    EXPECT_EQ(shown->name(), "kzattachment");
    EXPECT_EQ(shown->page()->texture, cache().textureForKey(dataFile("tk.png")));
    // Width and height come from the body's setup picture, 100 x 100, whatever size the new file
    // has.
    EXPECT_EQ(shown->width, 100);
    EXPECT_EQ(shown->height, 100);

    node->setSlotTexture("hat", dataFile("quad64x32.png"), "RGBA8888");
    EXPECT_EQ(node->generatedAtlasCount(), 2u) << "one per slot";

    node->clearSlotTexture("body");
    EXPECT_EQ(node->generatedAtlasCount(), 1u);
    // Clearing leaves the slot empty; it does not bring the setup picture back.
    EXPECT_EQ(node->getSkeleton()->findSlot("body")->attachment, nullptr);
    node->clearSlotTexture("body");  // nothing generated there any more
    // The atlas still counted is the hat's: clearing one slot leaves the others alone, and
    // clearing twice does not lower the count again.
    EXPECT_EQ(node->generatedAtlasCount(), 1u);
}

TEST_F(SlotTextureTest, GeneratedAtlasHoldsTheTextureWhileShown) {
    KzSkeletonAnimation* node = addSkeleton();
    ASSERT_NE(node, nullptr);
    const std::string file = dataFile("quad64x32.png");
    node->setSlotTexture("body", file, "RGBA8888");
    // Without the drain the pool's pending reference would be counted too, giving 3 instead of 2.
    eng::AutoreleasePool::current().drain();  // the new texture's creation reference
    eng::Texture2D* texture = cache().textureForKey(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->referenceCount(), 2u) << "the cache and the generated atlas page";
    node->clearSlotTexture("body");
    // The cache's reference is the one left, which also keeps the raw pointer valid for this
    // check.
    EXPECT_EQ(texture->referenceCount(), 1u);
}

TEST_F(SlotTextureTest, TextureObjectGoesThroughTheRegistry) {
    KzSkeletonAnimation* node = addSkeleton(Vec2(384, 500));
    ASSERT_NE(node, nullptr);
    eng::Image image;
    ASSERT_TRUE(image.initWithFile(dataFile("quad64x32.png")));
    eng::Texture2D* own = eng::Texture2D::createWithImage(image);  // not in the texture cache
    ASSERT_NE(own, nullptr);
    node->setSlotTexture("body", own);
    // The registry serves only as a passage during the call. As it keeps the first texture of a
    // name, a key left behind would block the next texture object handed over.
    EXPECT_EQ(_getSlotAttachmentTexture(KzSkeletonAnimation::kSlotTextureKey), nullptr) << "key removed again";
    const eng::RegionAttachment* shown = node->getSkeleton()->findSlot("body")->attachment;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->page()->texture, own);
    // The pool is not drained here and the cache knows nothing of this texture, so the 2 is made
    // up differently from the count in the previous test.
    EXPECT_EQ(own->referenceCount(), 2u) << "autoreleased reference and the atlas page";
    frames(1);
    EXPECT_TRUE(expectRegionNear(screenshot(), eng::Rect(384 - 45, 555, 40, 40), Color4B(255, 0, 0, 255)));
}

TEST_F(SlotTextureTest, RegistryKeepsTheFirstTextureOfAName) {
    eng::Image image;
    ASSERT_TRUE(image.initWithFile(dataFile("tk.png")));
    eng::Texture2D* a = eng::Texture2D::createWithImage(image);
    // Two textures of the same picture, so that only the pointer tells which of them the registry
    // returns.
    eng::Texture2D* b = eng::Texture2D::createWithImage(image);
    _addSlotAttachmentTexture("shirt", a);
    _addSlotAttachmentTexture("shirt", b);
    EXPECT_EQ(_getSlotAttachmentTexture("shirt"), a);
    _removeSlotAttachmentTexture("shirt");
    // Removing the name leaves nothing behind: the refused second texture does not move up into
    // its place.
    EXPECT_EQ(_getSlotAttachmentTexture("shirt"), nullptr);
    _addSlotAttachmentTexture("x", a);
    _addSlotAttachmentTexture("y", b);
    _clearSlotAttachmentTexture();
    EXPECT_EQ(_getSlotAttachmentTexture("x"), nullptr);
    EXPECT_EQ(_getSlotAttachmentTexture("y"), nullptr);
}

// One bad call: the slot, a picture name within the test data, and a piece of the warning it must
// log.
struct BadSlotCase {
    const char* slot;
    const char* picture;
    const char* logged;
};

TEST_F(SlotTextureTest, BadInputIsALogLineAndLeavesTheSlotAlone) {
    // Each row breaks one condition: the slot must exist, it must have a setup picture to give the
    // place, and the file must load. The last text stops at the opening quote, so it does not
    // depend on where the data folder is.
    const BadSlotCase cases[] = {
        {"tail", "quad64x32.png", "no slot 'tail'"},
        {"badge", "quad64x32.png", "slot 'badge' has no setup picture"},
        {"body", "no-such-picture.png", "picture '"},
    };
    KzSkeletonAnimation* node = addSkeleton();
    ASSERT_NE(node, nullptr);
    // The body gets a generated picture first, so a failing call that emptied, rebuilt or added
    // something would change the pointer or the count of 1.
    node->setSlotTexture("body", dataFile("tk.png"), "RGBA8888");
    const eng::RegionAttachment* before = node->getSkeleton()->findSlot("body")->attachment;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        captureWarnings();
        node->setSlotTexture(c.slot, dataFile(c.picture), "RGBA8888");
        EXPECT_TRUE(warned(c.logged));
        EXPECT_EQ(node->getSkeleton()->findSlot("body")->attachment, before);
        EXPECT_EQ(node->generatedAtlasCount(), 1u);
    }
    captureWarnings();
    node->clearSlotTexture("tail");
    EXPECT_TRUE(warned("clearSlotTexture: no slot 'tail'"));
}

TEST(SlotAtlasText, OnePageOneRegionWithTheSizeOfThePicture) {
    // A picture given by size alone fills its page: xy and offset are zero, and orig equals size.
    EXPECT_EQ(kzSlotAtlasText("hat.png", "RGBA8888", 64, 32),
              "\nhat.png\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\nkzattachment\n"
              "  rotate: false\n  xy: 0, 0\n  size: 64.000000, 32.000000\n  orig: 64.000000, 32.000000\n"
              "  offset: 0, 0\n  index: -1\n");
}

TEST(SlotAtlasText, APictureFromASheetIsItsCutOfThePageWithItsOriginalSizeAndOffset) {
    // The cut fits its original: 5 + 22 = 27 of 40 across and 11 + 14 = 25 of 30 in height. All
    // eight numbers differ, so a mix-up of two fields shows in the text.
    KzSlotRegion r;
    r.x = 130;
    r.y = 6;
    r.width = 22;
    r.height = 14;
    r.originalWidth = 40;
    r.originalHeight = 30;
    r.offsetX = 5;
    r.offsetY = 11;
    EXPECT_EQ(kzSlotAtlasText("sheets/P9_0.png", "RGBA8888", r),
              "\nsheets/P9_0.png\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\nkzattachment\n"
              "  rotate: false\n  xy: 130.000000, 6.000000\n  size: 22.000000, 14.000000\n"
              "  orig: 40.000000, 30.000000\n  offset: 5.000000, 11.000000\n  index: -1\n");
}

}  // namespace
}  // namespace kztest
