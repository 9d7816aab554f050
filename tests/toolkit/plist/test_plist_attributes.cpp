// The attribute keys of a sub-sprite dictionary, one case each: what a value does
// to the sprite (a 100 x 50 picture), that values are read as text whatever their
// element, that the picture size (not a later "contentSize") drives
// "newAnchorPoint", that the layout is saved after the attributes, and that values
// which are not usable are skipped with a log line.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "tests/toolkit/plist/PListTestStage.h"

namespace kzplist_test {
namespace {

// Runs one test body over a table of attribute snippets. Each snippet is placed after the file
// name in a sub-sprite entry, a layer is built from the written file, and the sprite found by its
// key is passed to the case's own check. The checks common to all cases follow: the saved layout
// matches the current one, and the expected warning, if the case names one, was logged. A new
// attribute needs only a new row.
struct AttrCase {
    const char* name;
    std::string body;  // besides "filename" a.png
    std::function<void(KzSprite*)> check;
    // Null means the log is not looked at, not that it must be empty.
    const char* logged = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in AttrCase's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const AttrCase& c, std::ostream* os) { *os << c.name; }

class PListAttribute : public PListTest, public ::testing::WithParamInterface<AttrCase> {};

TEST_P(PListAttribute, AppliesToTheSprite) {
    // Must come before addLayer, since the lines about skipped values are logged while the layer
    // is being built.
    captureWarnings();
    const AttrCase& c = GetParam();
    KzLayerPList* layer = addLayer(subSprites(entry("s", text("filename", "a.png") + c.body)));
    ASSERT_NE(layer, nullptr);
    KzSprite* s = layer->getSubSpriteByKey("s");
    ASSERT_NE(s, nullptr);
    c.check(s);
    // If the layout were saved before the attributes were applied, the Position case would find
    // the old position here instead of (12.5,-3).
    EXPECT_EQ(s->getSavedPosition(), s->getPosition());
    EXPECT_EQ(s->getSavedScaleX(), s->getScaleX());
    EXPECT_EQ(s->getSavedRotate(), s->getRotation());
    if (c.logged) {
        EXPECT_TRUE(warned(c.logged)) << "no line with '" << c.logged << "'";
    }
}

auto at(float x, float y) {
    // Captured by value because the check runs long after at() has returned; references would
    // dangle.
    return [x, y](KzSprite* s) { EXPECT_EQ(s->getPosition(), eng::Vec2(x, y)); };
}
auto anchoredAt(float ax, float ay, float x, float y) {
    return [=](KzSprite* s) {
        EXPECT_EQ(s->getAnchorPoint(), eng::Vec2(ax, ay));
        EXPECT_EQ(s->getPosition(), eng::Vec2(x, y));
    };
}
auto visible(bool v) {
    return [v](KzSprite* s) { EXPECT_EQ(s->isVisible(), v); };
}

// "newAnchorPoint" moves the position along with the anchor so that the picture stays where it
// was, while "anchorPoint" leaves the position alone. From the centre anchor at (200,100), {0,0}
// gives 200 + (0 - 0.5) * 100 = 150 and 100 + (0 - 0.5) * 50 = 75. The case names become test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, PListAttribute,
    ::testing::Values(
        AttrCase{"Position", text("position", "{12.5,-3}"), at(12.5f, -3)},
        AttrCase{"Scale", text("scale", "2"), [](KzSprite* s) { EXPECT_FLOAT_EQ(s->getScale(), 2); }},
        AttrCase{"ScaleAsReal", "<key>scale</key><real>0.5</real>",
                 [](KzSprite* s) { EXPECT_FLOAT_EQ(s->getScaleY(), 0.5f); }},
        AttrCase{"AnchorPoint", text("anchorPoint", "{0,1}"), anchoredAt(0, 1, 0, 0)},
        AttrCase{"NewAnchorCorner", text("position", "{200,100}") + text("newAnchorPoint", "{0,0}"),
                 anchoredAt(0, 0, 150, 75)},
        AttrCase{"NewAnchorCentre", text("position", "{200,100}") + text("newAnchorPoint", "{0.5,0.5}"),
                 anchoredAt(0.5f, 0.5f, 200, 100)},
        AttrCase{"NewAnchorFar", text("position", "{200,100}") + text("newAnchorPoint", "{1,1}"),
                 anchoredAt(1, 1, 250, 125)},
        AttrCase{"NewAnchorUsesThePictureNotALaterContentSize",
                 text("position", "{200,100}") + text("newAnchorPoint", "{0,0}") + text("contentSize", "{10,10}"),
                 [](KzSprite* s) {
                     // With the 10 x 10 content size the shift would be only 5 each way, giving
                     // (195,95).
                     EXPECT_EQ(s->getPosition(), eng::Vec2(150, 75));
                     EXPECT_EQ(s->getContentSize(), eng::Size(10, 10));
                 }},
        AttrCase{"Rotation", "<key>rotation</key><integer>45</integer>",
                 [](KzSprite* s) { EXPECT_FLOAT_EQ(s->getRotation(), 45); }},
        AttrCase{"VisibleFalse", text("visible", "false"), visible(false)},
        AttrCase{"VisibleZero", text("visible", "0"), visible(false)},
        AttrCase{"VisibleFalseElement", "<key>visible</key><false/>", visible(false)},
        AttrCase{"VisibleTrue", text("visible", "true"), visible(true)},
        AttrCase{"VisibleOne", text("visible", "1"), visible(true)},
        AttrCase{"VisibleYes", text("visible", "yes"), visible(true)},
        AttrCase{"Opacity300", "<key>opacity</key><integer>300</integer>",
                 [](KzSprite* s) {
                     // The value wraps to eight bits instead of being clamped: 300 - 256 = 44. In
                     // the same way -1 becomes 255 in the OpacityMinusOne case.
                     EXPECT_EQ(s->getOpacity(), 44);
                     EXPECT_EQ(s->getStoredOpacity(), 255) << "the file's opacity is not the stored one";
                 }},
        AttrCase{"Opacity200", text("opacity", "200"), [](KzSprite* s) { EXPECT_EQ(s->getOpacity(), 200); }},
        AttrCase{"OpacityMinusOne", text("opacity", "-1"), [](KzSprite* s) { EXPECT_EQ(s->getOpacity(), 255); }},
        AttrCase{"ScaleNotANumber", text("scale", "big"), [](KzSprite* s) { EXPECT_FLOAT_EQ(s->getScale(), 1); },
                 "KzPList: 'scale' is 'big', not a number; skipped"},
        AttrCase{"RotationInfinite", text("rotation", "inf"), [](KzSprite* s) { EXPECT_FLOAT_EQ(s->getRotation(), 0); },
                 "KzPList: 'rotation' is 'inf', not a number; skipped"},
        AttrCase{"PositionWithoutComma", text("position", "{12}"), at(0, 0),
                 "KzPList: 'position' is '{12}', not {x,y}; skipped"},
        AttrCase{"PositionNotFinite", text("position", "{nan,4}"), at(0, 0),
                 "KzPList: 'position' is '{nan,4}', not a finite pair; skipped"},
        AttrCase{"EmptyValueSkipped", text("scale", "") + text("position", ""), at(0, 0)}),
    [](const ::testing::TestParamInfo<AttrCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kzplist_test
