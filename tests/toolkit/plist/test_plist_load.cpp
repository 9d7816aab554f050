// Loading property-list nodes: sub-sprites take their index from the file or from
// their position, and are drawn in index order; the root describes the sprite or
// layer itself; lazy loading keeps placeholders until the visible pictures are
// asked for; broken files and bad entries are log lines (an empty node for a
// missing or broken file).
#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/harness/ShownPicture.h"
#include "tests/toolkit/plist/PListTestStage.h"

namespace kzplist_test {
namespace {

const eng::Color4B kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

// The file is asked for through the director's texture cache, so the tests compare pointers: a
// sprite passes only when it holds the very object the cache hands out for that file.
eng::Texture2D* textureOf(const std::string& file) {
    return eng::Director::instance().getTextureCache()->addImage(file);
}

using PListLoadTest = PListTest;

// No entry here has an index key, so the place in the file, 0 to 2, must turn up as the key's
// index, the sprite's tag, its local z-order and its saved z-order.
TEST_F(PListLoadTest, EntriesWithoutIndexTakeTheirPlaceInTheFile) {
    KzLayerPList* layer =
        addLayer(subSprites(entry("first", text("filename", "a.png")) + entry("second", text("filename", "b.png")) +
                            entry("third", text("filename", "c.png"))));
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getSubNodeCount(), 3);
    const char* keys[] = {"first", "second", "third"};
    const char* files[] = {"a.png", "b.png", "c.png"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layer->getSubKeyByIndex(i), keys[i]);
        KzSprite* s = layer->getSubSpriteByIndex(i);
        ASSERT_NE(s, nullptr) << keys[i];
        EXPECT_EQ(s->getTag(), i);
        EXPECT_EQ(s->getLocalZOrder(), i);
        EXPECT_EQ(s->getSavedZOrder(), i);
        EXPECT_EQ(s->getSpriteFileName(), files[i]);
        EXPECT_TRUE(s->isSpriteLoaded());
        EXPECT_EQ(s->getTexture(), textureOf(files[i]));
    }
}

// The two pictures overlap: x = 305 lies in both, while x = 325 is covered only by c.png, placed
// 10 units further right. Green at 305 shows that index 1 is drawn over index 0 although it comes
// first in the file; blue at 325 shows that the lower sprite is there.
TEST_F(PListLoadTest, IndexZeroPlacedLastIsDrawnBelowTheOthers) {
    KzLayerPList* layer = addLayer(
        subSprites(entry("over", text("index", "1") + text("filename", "b.png") + text("position", "{300,300}")) +
                   entry("under", "<key>index</key><integer>0</integer>" + text("filename", "c.png") +
                                      text("position", "{310,300}"))));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getSubKeyByIndex(0), "under");
    EXPECT_EQ(layer->getSubKeyByIndex(1), "over");
    frames(1);
    eng::Image shot = screenshot();
    EXPECT_TRUE(expectPixelNear(shot, eng::Vec2(305, 300), kGreen)) << "the index-0 sprite is drawn on top";
    EXPECT_TRUE(expectPixelNear(shot, eng::Vec2(325, 300), kBlue));
}

// Entry a already holds index 0. If the empty index of b were read as 0, the two would collide and
// b would lose its sprite, so b has to take 1, its place in the file.
TEST_F(PListLoadTest, AnEmptyIndexCountsAsAbsent) {
    KzLayerPList* layer = addLayer(subSprites(entry("a", text("index", "0") + text("filename", "a.png")) +
                                              entry("b", text("index", "") + text("filename", "b.png"))));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getSubNodeIndexByKey("b"), 1) << "an empty index must fall back to the position";
    EXPECT_NE(layer->getSubSpriteByIndex(1), nullptr);
    EXPECT_EQ(layer->getSubNodeIndexByKey("a"), 0);
}

TEST_F(PListLoadTest, AnIndexWrittenAsAWholeRealIsThatIndex) {
    // Editors write whole numbers as reals as well; the entry keeps its place.
    const char* forms[] = {"<string>1.0</string>", "<string>1.000000</string>", "<real>1</real>", "<real>1.0</real>"};
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        // The file order is the reverse of the indexes. An index that was ignored would put late
        // at 0, its place in the file, so finding it at 1 proves that the written number was read.
        KzLayerPList* layer =
            addLayer(subSprites(entry("late", std::string("<key>index</key>") + form + text("filename", "b.png")) +
                                entry("early", text("index", "0") + text("filename", "a.png"))));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getSubNodeIndexByKey("late"), 1);
        KzSprite* late = layer->getSubSpriteByIndex(1);
        ASSERT_NE(late, nullptr) << "the sub-sprite was dropped";
        EXPECT_EQ(late->getSpriteFileName(), "b.png");
        EXPECT_EQ(late->getLocalZOrder(), 1);
        layer->removeFromParent();
    }
}

TEST_F(PListLoadTest, SpriteRootIsTheSpriteItselfWithItsSubSpritesAsChildren) {
    std::string file =
        writePList("sprite.plist", text("filename", "bg.png") + text("position", "{400,500}") + text("opacity", "300") +
                                       subSprites(entry("b", text("filename", "b.png"))));
    KzSpritePList* sprite = KzSpritePList::create(file, false);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFileName(), "bg.png");
    EXPECT_EQ(sprite->getTexture(), textureOf("bg.png"));
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(400, 500));
    EXPECT_EQ(sprite->getSavedPosition(), eng::Vec2(400, 500));
    // The file says 300 and the expected value is what is left in eight bits: 300 - 256 = 44. The
    // opacity wraps round, so limiting it to 255 in the loader would break this test.
    EXPECT_EQ(sprite->getOpacity(), 44);
    KzSprite* b = sprite->getSubSpriteByKey("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getParent(), sprite);
    EXPECT_EQ(sprite->getNodeInstance(), sprite);
}

// The root's position applies to a layer as it does to a sprite, but the opacity stays at 255
// despite the 100 in the file, and the one child is sub-sprite b.
TEST_F(PListLoadTest, LayerRootIgnoresFilenameAndOpacity) {
    KzLayerPList* layer = addLayer(text("filename", "bg.png") + text("opacity", "100") + text("position", "{10,20}") +
                                   subSprites(entry("b", text("filename", "b.png"))));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPosition(), eng::Vec2(10, 20));
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_EQ(layer->getChildrenCount(), 1u) << "the layer got a picture of its own";
    EXPECT_EQ(layer->getSavedPosition(), eng::Vec2(10, 20));
}

TEST_F(PListLoadTest, LazyNodesShowPlaceholdersUntilTheVisiblePicturesAreAskedFor) {
    // The four sprites are the cases lazy loading must tell apart: the root and shown are visible
    // with a picture, hidden has a picture but is not visible, and blank has no filename at all.
    std::string file =
        writePList("lazy.plist", text("filename", "bg.png") +
                                     subSprites(entry("shown", text("filename", "b.png")) +
                                                entry("hidden", text("filename", "c.png") + text("visible", "false")) +
                                                entry("blank", "")));
    KzSpritePList* sprite = KzSpritePList::create(file, true);
    ASSERT_NE(sprite, nullptr);
    KzSprite* shown = sprite->getSubSpriteByKey("shown");
    KzSprite* hidden = sprite->getSubSpriteByKey("hidden");
    KzSprite* blank = sprite->getSubSpriteByKey("blank");
    ASSERT_TRUE(shown && hidden && blank);
    // The cast gives the list one element type; a braced list that mixed KzSpritePList* with
    // KzSprite* would not compile in this loop.
    for (KzSprite* s : {static_cast<KzSprite*>(sprite), shown, hidden, blank}) {
        EXPECT_FALSE(s->isSpriteLoaded());
        EXPECT_TRUE(eng::test::showsPicture(s, KzSprite::kPlaceholderFile));
    }
    EXPECT_EQ(shown->getSpriteFileName(), "b.png") << "the lazy sprite forgot its picture";

    sprite->loadVisibleSpriteTexture(false);
    EXPECT_EQ(sprite->getTexture(), textureOf("bg.png"));
    EXPECT_EQ(shown->getTexture(), textureOf("b.png"));
    EXPECT_TRUE(eng::test::showsPicture(hidden, KzSprite::kPlaceholderFile)) << "a hidden sub-sprite was loaded";
    EXPECT_FALSE(hidden->isSpriteLoaded());
}

// A picture that cannot be loaded does not cost the entry its sprite: the key still finds one, and
// it still names the wanted file. A refused path, in contrast, leaves the name empty.
TEST_F(PListLoadTest, AMissingPictureLeavesThePlaceholderWithALogLine) {
    captureWarnings();
    KzLayerPList* layer = addLayer(subSprites(entry("gone", text("filename", "nope.png"))));
    ASSERT_NE(layer, nullptr);
    KzSprite* s = layer->getSubSpriteByKey("gone");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isSpriteLoaded());
    EXPECT_EQ(s->getSpriteFileName(), "nope.png");
    EXPECT_TRUE(warned("KzPList: picture 'nope.png' cannot be loaded; showing the placeholder"));
}

TEST_F(PListLoadTest, PicturesOutsideTheAssetsAreRefusedWithALogLine) {
    captureWarnings();
    // Two ways out of the assets are tried. In game/../../secret.png the first step up cancels
    // game and the second leaves the asset folder, so a check for a leading slash alone would miss
    // it. The ok entry shows that a refused picture does not stop its neighbours from loading.
    KzLayerPList* layer = addLayer(subSprites(entry("abs", text("filename", "/etc/hostname")) +
                                              entry("up", text("filename", "game/../../secret.png")) +
                                              entry("ok", text("filename", "b.png"))));
    ASSERT_NE(layer, nullptr);
    for (const char* key : {"abs", "up"}) {
        KzSprite* s = layer->getSubSpriteByKey(key);
        ASSERT_NE(s, nullptr) << key;
        EXPECT_FALSE(s->isSpriteLoaded()) << key;
        EXPECT_EQ(s->getSpriteFileName(), "") << key;
    }
    EXPECT_TRUE(warned("KzPList: picture '/etc/hostname' is outside the assets; not loaded"));
    EXPECT_TRUE(warned("KzPList: picture 'game/../../secret.png' is outside the assets; not loaded"));
    EXPECT_TRUE(layer->getSubSpriteByKey("ok")->isSpriteLoaded());
}

struct BadEntry {
    const char* name;
    std::string subs;
    const char* logged;
    int loadedKeys;  // keys that still got a sprite
};

// GoogleTest finds this function by the parameter's type when it prints a case; without it the
// output would show the raw bytes of the struct.
void PrintTo(const BadEntry& c, std::ostream* os) { *os << c.name; }

class PListBadEntry : public PListTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(PListBadEntry, IsSkippedWithALogLine) {
    captureWarnings();
    const BadEntry& c = GetParam();
    KzLayerPList* layer = addLayer(subSprites(c.subs));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(warned(c.logged)) << "no line with '" << c.logged << "'";
    int withSprite = 0;
    for (int i = 0; i < layer->getSubNodeCount(); ++i) withSprite += layer->getSubSpriteByIndex(i) != nullptr;
    EXPECT_EQ(withSprite, c.loadedKeys);
}

// Each case holds two entries of which one must keep its sprite. Two entries allow the indexes 0
// and 1, which puts 7 outside; of two entries that claim 0 the first keeps it. The value 1.5 is
// refused, whereas 1.0 counts as a whole number in the test above. The lambda makes the name part
// of the test's name, so it must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Entries, PListBadEntry,
    ::testing::Values(BadEntry{"OutOfRange", entry("a", text("index", "7")) + entry("b", ""),
                               "sub-sprite 'a': index 7 is outside 0..1; entry skipped", 1},
                      BadEntry{"Twice", entry("a", text("index", "0")) + entry("b", text("index", "0")),
                               "sub-sprite 'b': index 0 is used twice; entry skipped", 1},
                      BadEntry{"NotANumber", entry("a", text("index", "x1")) + entry("b", ""),
                               "entry 'a': index 'x1' is not a usable integer", 1},
                      BadEntry{"AFraction", entry("a", text("index", "1.5")) + entry("b", ""),
                               "entry 'a': index '1.5' is not a usable integer", 1},
                      BadEntry{"NotADictionary", "<key>a</key><string>a.png</string>" + entry("b", ""),
                               "sub-sprite 'a' is not a dictionary; entry skipped", 1}),
    [](const ::testing::TestParamInfo<BadEntry>& p) { return std::string(p.param.name); });

struct BrokenFile {
    const char* name;
    const char* bytes;  // null: no file at all
    const char* logged;
};

void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.name; }

class PListBrokenFile : public PListTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(PListBrokenFile, GivesAnEmptyNodeAndALogLine) {
    captureWarnings();
    const BrokenFile& c = GetParam();
    std::string path = c.bytes ? writeFile("broken.plist", c.bytes) : writableFolder() + "absent.plist";
    KzSpritePList* sprite = KzSpritePList::create(path, false);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isSpriteLoaded()) << "a picture of its own from nowhere";
    EXPECT_EQ(sprite->getSpriteFileName(), "");
    // The same path goes through both node classes, the sprite loaded at once and the layer
    // lazily, so the empty result is checked for either mode.
    KzLayerPList* layer = KzLayerPList::create(path, true);
    ASSERT_NE(layer, nullptr);
    for (KzNodePList* node : {static_cast<KzNodePList*>(sprite), static_cast<KzNodePList*>(layer)}) {
        EXPECT_EQ(node->getSubNodeCount(), 0);
        EXPECT_EQ(node->getRectsCount(), 0);
        EXPECT_EQ(node->getNodeInstance()->getChildrenCount(), 0u);
        EXPECT_EQ(node->getSubSpriteByKey("btnClose"), nullptr);
    }
    EXPECT_EQ(layer->getPosition(), eng::Vec2());
    EXPECT_EQ(sprite->getScale(), 1.0f);
    EXPECT_TRUE(warned(std::string("KzPList: '") + path + "': " + c.logged)) << "no line with '" << c.logged << "'";
}

// A missing file has its own message, while the four with unusable content share one. The array
// case is well-formed but has the wrong root type. The truncated case breaks off inside a key
// after subSprite has begun, and the zero counts show that no half-read entry is kept.
INSTANTIATE_TEST_SUITE_P(
    Files, PListBrokenFile,
    ::testing::Values(BrokenFile{"Missing", nullptr, "cannot be read; the node stays empty"},
                      BrokenFile{"Empty", "", "not a property list"},
                      BrokenFile{"NotXml", "filename = a.png", "not a property list"},
                      BrokenFile{"RootIsAnArray", "<plist><array><string>a</string></array></plist>",
                                 "not a property list"},
                      BrokenFile{"Truncated", "<plist><dict><key>subSprite</key><dict><key>a", "not a property list"}),
    [](const ::testing::TestParamInfo<BrokenFile>& p) { return std::string(p.param.name); });

TEST_F(PListLoadTest, AnEmptyDictionaryIsAnEmptyNode) {
    KzLayerPList* layer = addLayer("");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getSubNodeCount(), 0);
    EXPECT_EQ(layer->getRectsCount(), 0);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(PListLoadTest, RestoreAfterARealDragReturnsToTheFileLayout) {
    // The position {200,300} names the picture's centre at first. Moving the anchor to the lower
    // left corner without shifting the picture takes off half its size, 50 and 25, which gives
    // (150,275).
    KzLayerPList* layer = addLayer(subSprites(
        entry("tool", text("filename", "a.png") + text("position", "{200,300}") + text("newAnchorPoint", "{0,0}"))));
    ASSERT_NE(layer, nullptr);
    KzSprite* tool = layer->getSubSpriteByKey("tool");
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->getPosition(), eng::Vec2(150, 275));
    tool->moveAble = true;
    // Registration happens on stage entry: enter again with the new setting.
    eng::RefPtr<KzSprite> keep(tool);
    // The layer drops its hold on the sprite here, so keep must exist before this call. Adding the
    // sprite back with z-order 0 and tag 0 restores the values of its index.
    tool->removeFromParentAndCleanup(false);
    layer->addChild(tool, 0, 0);
    frames(1);
    // The drag starts inside the picture and travels (100,50), so the sprite should go from
    // (150,275) to (250,325), within one unit.
    drag({eng::Vec2(200, 300), eng::Vec2(300, 350)}, 0.3);
    frames(1);
    EXPECT_NEAR(tool->getPositionX(), 250, 1);
    EXPECT_NEAR(tool->getPositionY(), 325, 1);
    // No frame runs between this call and the check, so with 0 the saved position has to be back
    // at once.
    tool->restoreSavedPosition(0);
    EXPECT_EQ(tool->getPosition(), eng::Vec2(150, 275));
}

}  // namespace
}  // namespace kzplist_test
