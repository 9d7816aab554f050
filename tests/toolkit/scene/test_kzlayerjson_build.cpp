// Building a layer from a scene file: where children land, the common options,
// widgets that are skipped, sprite sheets, broken and missing files, the vertical
// list shift, skeletons sharing their data, bitmap labels and rebuilding.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/SpriteFrameCache.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/scroll/KzScrollLayer.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"

namespace scenetest {
namespace {

// Loads scene files into layers on a running headless scene and checks the node tree that results.
// Each test gets its layer from the fixture's load, looks widgets up by their names in the file,
// and compares their properties with what the file should give. Problems in a file show up as log
// warnings, so tests that expect one start capturing before they load. The skeleton tests also
// depend on the shared skeleton cache, on autorelease draining and on which skeleton is built
// first.
class SceneBuildTest : public SceneFixture {};

TEST_F(SceneBuildTest, ChildPositionsAreRelativeToTheParentsAnchorPoint) {
    KzLayerJson* layer = load("positions.json");
    ASSERT_NE(layer, nullptr);
    struct Case {
        const char* child;
        // The parent's anchor point in points is the origin for its children: for an anchor in the
        // middle of a 200 x 100 panel that is (200 / 2, 100 / 2) = (100, 50), and for one in the
        // corner it is (0, 0).
        eng::Vec2 want;  // in the 200 x 100 panel's space
    } cases[] = {{"inCentre", {100, 50}}, {"inCorner", {0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        KzSprite* sprite = layer->getSubSpriteByKey(c.child);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->getPositionX(), c.want.x);
        EXPECT_FLOAT_EQ(sprite->getPositionY(), c.want.y);
        EXPECT_FLOAT_EQ(sprite->getSavedPosition().x, c.want.x) << "the moved position is the saved one";
        EXPECT_FLOAT_EQ(sprite->getSavedPosition().y, c.want.y);
    }
    // The root's anchor is (0, 0) in this file: its children keep the file's numbers.
    EXPECT_EQ(layer->getSubNodeByKey("centre")->getPosition(), eng::Vec2(300, 500));
}

TEST_F(SceneBuildTest, CommonOptionsReachTheNode) {
    KzLayerJson* layer = load("positions.json");
    KzLayer* look = layer->getSubLayerByKey("look");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(look->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(look->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(look->getRotation(), 30.0f);
    EXPECT_EQ(look->getTag(), 11);
    EXPECT_FALSE(look->isVisible());
    EXPECT_EQ(look->getContentSize(), eng::Size(10, 10));
    EXPECT_EQ(look->getAnchorPoint(), eng::Vec2(0.5f, 0.5f)) << "the default anchor";
    // The build stores the file's values a second time as the saved state, so the saved getters
    // must agree with the live ones checked above.
    EXPECT_EQ(look->getSavedZOrder(), 3);
    EXPECT_FLOAT_EQ(look->getSavedRotate(), 30.0f);
    EXPECT_FLOAT_EQ(look->getSavedScaleX(), 2.0f);
    EXPECT_TRUE(look->swallowTouches);
    EXPECT_EQ(layer->getSubNodeByKey("centre")->getTag(), 0) << "the default tag is 0, not the engine's -1";
}

TEST_F(SceneBuildTest, ImageAndLabelOptionsReachTheirNodes) {
    // Capturing has to begin before the load, because the alignment warning is logged while the
    // layer is built.
    captureWarnings();
    KzLayerJson* layer = load("positions.json");
    KzSprite* styled = layer->getSubSpriteByKey("styled");
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(styled->getColor2(), eng::Color3B(10, 20, 30));
    EXPECT_EQ(styled->getStoredOpacity(), 100);
    EXPECT_TRUE(styled->isFlipX());
    EXPECT_FALSE(styled->isFlipY());
    EXPECT_EQ(styled->getContentSize(), eng::Size(70, 30)) << "\"ignoreSize\" false: the file's size";
    EXPECT_FALSE(styled->clickEffect);
    EXPECT_TRUE(styled->swallowTouches);

    eng::LabelTTF* caption = layer->getSubLabelByKey("caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "Hi");
    EXPECT_FLOAT_EQ(caption->getFontSize(), 30.0f);
    // With only one side given, the label falls back to no fixed area at all instead of one with a
    // zero side.
    EXPECT_EQ(caption->getDimensions(), eng::Size(0, 0)) << "an area needs both sides";
    EXPECT_EQ(caption->getHorizontalAlignment(), eng::TextAlignH::Right);
    EXPECT_EQ(caption->getVerticalAlignment(), eng::TextAlignV::Center);
    EXPECT_TRUE(warned("label 'caption': vAlignment 7 is not 0, 1 or 2; centred"));
    EXPECT_EQ(caption->getColor(), eng::Color3B(200, 0, 0));
    EXPECT_TRUE(caption->isFlipY());
}

TEST_F(SceneBuildTest, UnknownKindsAndSkeletonsWithoutFilesAreSkippedWithTheirChildren) {
    captureWarnings();
    KzLayerJson* layer = load("positions.json");
    EXPECT_EQ(layer->getSubNodeByKey("unknownKind"), nullptr);
    // A skipped widget takes its whole subtree with it: this child is never built, even if its own
    // class is known.
    EXPECT_EQ(layer->getSubNodeByKey("underUnknown"), nullptr);
    EXPECT_EQ(layer->getSubNodeByKey("noAtlas"), nullptr);
    EXPECT_TRUE(warned("widget 'unknownKind' of class 'TextField' is skipped"));
    EXPECT_TRUE(warned("skeleton widget 'noAtlas' lacks \"JsonFile\" or \"AtlasFile\""));
    // The widget without a name is registered under the empty name.
    EXPECT_NE(layer->getSubSpriteByKey(""), nullptr);
    // centre, inCentre, corner, inCorner, dup (panel), dup (its child), dup (image), "",
    // styled, caption, look.
    EXPECT_EQ(layer->getSubNodeCount(), 11);
}

// The sheet lies only beside the scene file, not on the search path: it is found
// through the scene's folder or not at all.
TEST_F(SceneBuildTest, SpriteSheetsBesideTheFileGivePicturesByFrameName) {
    KzLayerJson* layer = load("sheets/sheet_scene.json");
    EXPECT_TRUE(layer->usesSpriteFrames());
    EXPECT_TRUE(eng::SpriteFrameCache::instance().hasSpriteFrame("sheet_blue.png"));
    struct Case {
        const char* widget;
        // Left edge of the expected frame within the sheet. Both frames are 20 wide, so 0 and 20
        // tell neighbouring pictures apart where the size alone could not.
        float frameX;
    } cases[] = {{"fromSheet", 20}, {"sheetButton", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget);
        KzSprite* sprite = layer->getSubSpriteByKey(c.widget);
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->isFrameMode());
        EXPECT_FLOAT_EQ(sprite->getTextureRect().origin.x, c.frameX);
        EXPECT_EQ(sprite->getContentSize(), eng::Size(20, 20));
    }
}

TEST_F(SceneBuildTest, SheetListsOfDifferentLengthsMeanPicturesFromFiles) {
    captureWarnings();
    KzLayerJson* layer = load("sheets/sheet_mismatch.json");
    // The two lists are paired entry by entry, so one sheet against no pictures turns frame mode
    // off for the layer as a whole.
    EXPECT_FALSE(layer->usesSpriteFrames());
    EXPECT_TRUE(warned("lists 1 sprite sheets but 0 sheet pictures"));
    KzSprite* sprite = layer->getSubSpriteByKey("fromFile");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isFrameMode());
    // 40 x 40 is the size of the picture file, which shows that the sprite was loaded from it and
    // not cut from a sheet.
    EXPECT_EQ(sprite->getContentSize(), eng::Size(40, 40));
}

TEST_F(SceneBuildTest, UnreadableFilesBuildAnEmptyLayerWithALogLine) {
    struct Case {
        const char* file;
        // Part of the expected log line. The picture in the last case can be read but does not
        // parse, so it fails in the same way as broken JSON and not as a missing file.
        const char* warning;
    } cases[] = {
        {"no_such_scene.json", "cannot be read; the layer stays empty"},
        {"broken.json", "is not a JSON object (stopped at byte"},
        {"pics/red.png", "is not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        captureWarnings();
        KzLayerJson* layer = load(c.file);
        // A failed load still returns a usable layer, so callers can't detect the failure by
        // testing for null.
        ASSERT_NE(layer, nullptr) << "a page still gets its layer";
        EXPECT_TRUE(warned(c.warning));
        EXPECT_EQ(layer->getSubNodeCount(), 0);
        EXPECT_EQ(layer->getChildrenCount(), 0u);
        EXPECT_EQ(layer->getAnimationCount(), 0u);
        // The name is kept even when nothing could be read from the file.
        EXPECT_EQ(layer->getJsonFileName(), dataFile(c.file));
        EXPECT_EQ(layer->getSubNodeByKey("root"), nullptr);
    }
}

TEST_F(SceneBuildTest, OnlyAVerticalListMovesItsItemsDownToItsTop) {
    KzLayerJson* layer = load("lists.json");
    struct Case {
        const char* item;
        // Expected height after the build. The lists that stay put show the places 310, 210 and
        // 150; taking off the 30 points of overhang gives 280, 180 and 120. The whole list moves
        // by one amount, so the gaps of 100 and 60 between items are kept.
        float y;
    } cases[] = {
        // The first item's top stuck out 30 points above the 300-point list.
        {"item0", 280},
        {"item1", 180},
        {"item2", 120},
        // A horizontal list and a vertical scroll view keep the file's places.
        {"hitem0", 310},
        {"hitem1", 210},
        {"sitem0", 310},
        {"sitem2", 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        eng::Node* node = layer->getSubNodeByKey(c.item);
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->getPositionY(), c.y);
        // The shift must reach the saved position too, or restoring an item to it would undo the
        // move.
        EXPECT_FLOAT_EQ(layer->getSubSpriteByKey(c.item)->getSavedPosition().y, c.y);
    }
}

TEST_F(SceneBuildTest, ScrollWidgetsBecomeScrollLayersOfTheirAxis) {
    KzLayerJson* layer = load("lists.json");
    struct Case {
        const char* name;
        bool horizontal, paging;
        // Counts the items the scroll layer has taken in, which may be none: an empty list still
        // becomes a scroll layer.
        int items;
    } cases[] = {
        {"vlist", false, false, 3},     {"hlist", true, false, 3},
        {"vscroll", false, false, 3},   {"pages", true, true, 0},  // "direction" defaults to 2: horizontal
        {"emptyList", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KzScrollLayer* scroll = layer->getSubScrollLayerByKey(c.name);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->isHScrollbox(), c.horizontal);
        EXPECT_EQ(scroll->isPageMode(), c.paging);
        EXPECT_EQ(scroll->getItemCount(), c.items);
    }
    // An item inside a list is registered by name like other widgets, but the narrowing lookup
    // answers null because it is not a scroll layer itself.
    EXPECT_EQ(layer->getSubScrollLayerByKey("item0"), nullptr);
    EXPECT_EQ(layer->getSubScrollLayerByKey("holder"), nullptr) << "a panel is no scroll layer";
    // Items are numbered from the top of a vertical list.
    EXPECT_EQ(layer->getSubNodeByKey("item0")->getTag(), 0);
    EXPECT_EQ(layer->getSubNodeByKey("item2")->getTag(), 2);
}

TEST_F(SceneBuildTest, AScrollWindowIsWhereTheListLandsInItsParent) {
    KzLayerJson* layer = load("lists.json");
    struct Case {
        const char* name;
        // The parent's anchor offset is already included: for "inner" the parent's centre is (100,
        // 100), and (100 - 50, 100 - 50) gives the origin (50, 50).
        eng::Rect window;  // in the parent's space
        bool clipped;
    } cases[] = {
        {"vlist", {50, 100, 200, 300}, true},
        {"hlist", {300, 100, 200, 300}, false},
        // (-50, -50) from the centre of a 200 x 200 panel.
        {"inner", {50, 50, 100, 100}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KzScrollLayer* scroll = layer->getSubScrollLayerByKey(c.name);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->getScrollRect(), c.window);
        EXPECT_EQ(scroll->isClipAreaEnabled(), c.clipped);
        // The clip area is compared only where clipping is on; "hlist" has it off and makes no
        // promise about the rectangle.
        if (c.clipped) {
            EXPECT_EQ(scroll->getClipArea(), c.window);
        }
        const eng::Vec2& home = scroll->getHomePosition();
        // Only the scrolling axis is compared: x for "hlist", which gives 300, and y for "vlist",
        // which gives 100.
        EXPECT_FLOAT_EQ(scroll->isHScrollbox() ? home.x : home.y,
                        scroll->isHScrollbox() ? c.window.origin.x : c.window.origin.y)
            << "the home position along the axis";
    }
}

TEST_F(SceneBuildTest, SkeletonsOfOneFileShareOneCopyOfTheData) {
    captureWarnings();
    KzLayerJson* layer = load("skeletons.json");
    // This has to be the skeleton built first from the files, since the first one owns the data
    // and the others borrow it.
    KzSkeletonAnimation* first = layer->getSubSkeletonByKey("plainSk");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isOwnsSkeletonData()) << "the first one reads the files";
    for (const char* name : {"cyanSk", "thirdSk", "noSkin"}) {
        SCOPED_TRACE(name);
        KzSkeletonAnimation* other = layer->getSubSkeletonByKey(name);
        ASSERT_NE(other, nullptr);
        // Compares pointers, not contents: the data must be the very same object, not an equal
        // copy.
        EXPECT_EQ(other->getRuntimeData(), first->getRuntimeData());
    }
    KzSkeletonAnimation* cyan = layer->getSubSkeletonByKey("cyanSk");
    // Stops the test here if the skin is missing, because the next line dereferences it.
    ASSERT_NE(cyan->getSkeleton()->skin(), nullptr);
    EXPECT_EQ(cyan->getSkeleton()->skin()->name(), "cyan");
    EXPECT_EQ(cyan->getAnimationName(0), "idle");
    EXPECT_TRUE(cyan->isAnimationLoop(0));
    EXPECT_FALSE(layer->getSubSkeletonByKey("thirdSk")->isAnimationLoop(0)) << "\"AniLoop\" defaults to false";
    EXPECT_TRUE(cyan->hasCustomizeTouchRect()) << "\"ignoreSize\" false gives a touch size";
    EXPECT_EQ(cyan->getCustomizeTouchRect().size, eng::Size(120, 60));
    // A skin name that does not exist costs only a warning; the skeleton itself was found in the
    // loop above.
    EXPECT_TRUE(warned("skeleton 'noSkin' has no skin 'nosuchskin'"));

    // The others pose the first one's data, so the layer keeps it alive even when a
    // page takes it out of the tree; it goes with the layer.
    eng::WeakRef<KzSkeletonAnimation> lender(first);
    // From here on only the layer's own hold on the lender can keep it alive; the weak reference
    // does not.
    layer->removeSubNode("plainSk", true);
    // Draining carries out pending releases. Without it the lender could survive on the
    // autorelease pool's reference and the check below would prove nothing.
    eng::AutoreleasePool::current().drain();
    // Lets the borrowing skeletons run for two frames while their lender is out of the tree.
    frames(2);
    EXPECT_NE(lender.get(), nullptr);
    EXPECT_EQ(layer->getSubSkeletonByKey("cyanSk")->getRuntimeData(), lender->getRuntimeData());
    layer->removeFromParent();
    // The layer goes in this drain and takes its hold on the lender with it, so the layer pointer
    // must not be used afterwards.
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(lender.get(), nullptr);
}

TEST_F(SceneBuildTest, SkeletonsComeFromTheSharedCacheWhenItHoldsTheFile) {
    // The cache must be filled before the load. The key is the pair of names the scene uses, so
    // every skeleton asked for below finds this entry.
    KzSkeletonData* cached = KzSkeletonDataCache::getInstance()->addSkeletonData("skel/sk.json", "skel/sk.atlas");
    ASSERT_NE(cached, nullptr);
    KzLayerJson* layer = load("skeletons.json");
    for (const char* name : {"plainSk", "cyanSk", "thirdSk"}) {
        SCOPED_TRACE(name);
        KzSkeletonAnimation* sk = layer->getSubSkeletonByKey(name);
        ASSERT_NE(sk, nullptr);
        EXPECT_EQ(sk->getSharedData(), cached);
        // With a cached entry no skeleton owns the data, not even the first one, which would
        // otherwise read the files and lend to the rest.
        EXPECT_FALSE(sk->isOwnsSkeletonData());
    }
}

TEST_F(SceneBuildTest, BitmapLabelsTakeTheirFontTextAndColour) {
    captureWarnings();
    KzLayerJson* layer = load("skeletons.json");
    eng::LabelBMFont* score = layer->getSubLabelBMFontByKey("score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "AAA");
    // One glyph for each letter of "AAA", which also shows that the font was really loaded.
    EXPECT_EQ(score->glyphCount(), 3u);
    EXPECT_EQ(score->getColor(), eng::Color3B(0, 255, 255));
    EXPECT_NE(layer->getSubLabelBMFontByKey("noFont"), nullptr) << "kept, showing nothing";
    EXPECT_TRUE(warned("bitmap label 'noFont': font 'font/missing.fnt' cannot be loaded"));
}

TEST_F(SceneBuildTest, BuildingAgainReplacesTheContent) {
    KzLayerJson* layer = load("timeline.json");
    int nodes = layer->getSubNodeCount();
    size_t children = layer->getChildrenCount();
    // Initialises the same layer object a second time; equal counts mean the old nodes were
    // dropped and not added to.
    ASSERT_TRUE(layer->initFromJsonFile(dataFile("timeline.json")));
    EXPECT_EQ(layer->getSubNodeCount(), nodes);
    EXPECT_EQ(layer->getChildrenCount(), children);
    // A different file shows that names and animations of the previous scene go as well, not only
    // its nodes.
    ASSERT_TRUE(layer->initFromJsonFile(dataFile("positions.json")));
    EXPECT_EQ(layer->getAnimationCount(), 0u);
    EXPECT_EQ(layer->getSubNodeByKey("mover"), nullptr);
    EXPECT_NE(layer->getSubNodeByKey("inCentre"), nullptr);
}

}  // namespace
}  // namespace scenetest
