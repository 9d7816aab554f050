// The shape editor's export read into metres, and every kind of broken file
// refused with a log line that names what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/PList.h"
#include "tests/harness/LogCapture.h"
#include "tests/toolkit/physics/ShapeListBuilder.h"
#include "toolkit/physics/KzShapeFile.h"

namespace {

// Takes shape lists through the same two steps, XML text to eng::Value and then KzShapeFile::read,
// and checks the bodies or the log lines that come out. Lists come from ShapeListBuilder where it
// can express them and from hand-written XML where it cannot. The point parser and the polygon
// check are also called directly, without a list around them.
bool readXml(const std::string& xml, std::vector<KzShapeBody>& out) {
    eng::Value root;
    // ASSERT_TRUE cannot be used in a function that returns bool. A parse failure is therefore
    // recorded against the test and read still runs, so the return value speaks for read alone.
    EXPECT_TRUE(eng::PList::parse(xml.data(), xml.size(), root));
    return KzShapeFile::read(root, "t.plist", out);
}

TEST(ShapeFile, ReadsPolygonsAndCirclesInMetres) {
    // The ratio differs from the builder's default of 32, so a reader that ignored the list's own
    // ratio would give sizes twice as large: 16 px is 0.25 m here, not 0.5.
    ShapeListBuilder list(64);
    eng::Value poly = ShapeListBuilder::polygonFixture({boxPoints(), {"{0,0}", "{64,0}", "{0,64}"}});
    // These values differ from the ones fixture() fills in, so a key that was not read cannot pass
    // by matching the default. The density is left alone and must come through as 2.
    poly.set("filter_categoryBits", 4);
    poly.set("filter_maskBits", 3);
    poly.set("filter_groupIndex", -2);
    poly.set("friction", 0.5);
    poly.set("restitution", 0.25);
    eng::Value circle = ShapeListBuilder::circleFixture(16, "{32,-64}");
    circle.set("isSensor", true);
    list.body("maze", {poly, circle}, "{0.25,0.75}").body("worm", {ShapeListBuilder::circleFixture(8)});
    std::vector<KzShapeBody> bodies;
    ASSERT_TRUE(readXml(list.xml(), bodies));
    ASSERT_EQ(bodies.size(), 2u);
    const KzShapeBody& maze = bodies[0];
    EXPECT_EQ(maze.name, "maze");
    EXPECT_FLOAT_EQ(maze.anchorPoint.x, 0.25f);
    EXPECT_FLOAT_EQ(maze.anchorPoint.y, 0.75f);
    ASSERT_EQ(maze.fixtures.size(), 2u);
    const KzShapeFixture& p = maze.fixtures[0];
    EXPECT_EQ(p.type, KzShapeFixture::Type::Polygon);
    EXPECT_EQ(p.categoryBits, 4);
    EXPECT_EQ(p.maskBits, 3);
    EXPECT_EQ(p.groupIndex, -2);
    EXPECT_FLOAT_EQ(p.friction, 0.5f);
    EXPECT_FLOAT_EQ(p.density, 2.0f);
    EXPECT_FLOAT_EQ(p.restitution, 0.25f);
    EXPECT_FALSE(p.isSensor);
    ASSERT_EQ(p.polygons.size(), 2u);
    EXPECT_FLOAT_EQ(p.polygons[0][1].x, 0.5f);    // 32 px / 64
    EXPECT_FLOAT_EQ(p.polygons[0][1].y, -0.25f);  // -16 px / 64
    EXPECT_FLOAT_EQ(p.polygons[1][2].y, 1.0f);
    const KzShapeFixture& c = maze.fixtures[1];
    EXPECT_EQ(c.type, KzShapeFixture::Type::Circle);
    EXPECT_TRUE(c.isSensor);
    EXPECT_FLOAT_EQ(c.circleRadius, 0.25f);
    EXPECT_FLOAT_EQ(c.circleCentre.x, 0.5f);
    EXPECT_FLOAT_EQ(c.circleCentre.y, -1.0f);
    EXPECT_FLOAT_EQ(bodies[1].fixtures[0].circleRadius, 0.125f);
}

// One broken entry refuses the whole file, with a line naming it.
TEST(ShapeFile, RefusesBrokenFilesWithALogLine) {
    using B = ShapeListBuilder;
    // Changes one key of an otherwise usable fixture and returns it, so a table row can hold the
    // fixture and its single fault in one expression.
    auto withKey = [](eng::Value f, const char* key, eng::Value v) {
        f.set(key, v);
        return f;
    };
    eng::Value noPolygons = B::fixture("POLYGON");
    eng::Value noRadius = B::fixture("CIRCLE");
    // Each row has one fault and the text its log line must contain. "concave" also covers shapes
    // that are not concave in the plain sense. In "collinear" the edges meeting at {20,0} are both
    // (20,0), so their cross product is 0 and the corner does not turn. In "star" each corner
    // turns the same way, with cross products from -1944 to -1914, yet the outline winds round
    // twice; comparing turn directions alone would accept it. 1e30 still fits in a float, so "huge
    // point" needs a range limit rather than an overflow check.
    const struct Case {
        const char* name;
        std::vector<eng::Value> fixtures;
        eng::Value ptm;
        const char* logPart;
    } cases[] = {
        {"two points", {B::polygonFixture({{"{0,0}", "{10,0}"}})}, 32, "fewer than 3 points"},
        {"nine points",
         {B::polygonFixture(
             {{"{0,0}", "{10,0}", "{20,2}", "{30,6}", "{35,12}", "{36,20}", "{30,30}", "{10,32}", "{0,20}"}})},
         32,
         "more than 8 points"},
        {"concave", {B::polygonFixture({{"{0,0}", "{40,0}", "{10,10}", "{0,40}"}})}, 32, "concave"},
        {"collinear", {B::polygonFixture({{"{0,0}", "{20,0}", "{40,0}", "{40,40}"}})}, 32, "concave"},
        {"all on a line", {B::polygonFixture({{"{0,0}", "{20,0}", "{40,0}"}})}, 32, "concave"},
        {"crossing", {B::polygonFixture({{"{0,0}", "{40,40}", "{40,0}", "{0,40}"}})}, 32, "concave"},
        {"star", {B::polygonFixture({{"{0,30}", "{18,-24}", "{-29,9}", "{29,9}", "{-18,-24}"}})}, 32, "concave"},
        {"same point twice", {B::polygonFixture({{"{0,0}", "{0,0}", "{40,0}", "{0,40}"}})}, 32, "on top of each other"},
        {"not a point", {B::polygonFixture({{"{0,0}", "40,0", "{0,40}"}})}, 32, "\"{x, y}\""},
        {"huge point", {B::polygonFixture({{"{0,0}", "{1e30,0}", "{0,40}"}})}, 32, "out of range"},
        {"zero radius", {B::circleFixture(0)}, 32, "radius"},
        {"negative radius", {B::circleFixture(-4)}, 32, "radius"},
        {"circle without radius", {noRadius}, 32, "without a radius"},
        {"polygon without polygons", {noPolygons}, 32, "without polygons"},
        {"unknown type", {B::fixture("CHAIN")}, 32, "unknown fixture_type"},
        {"negative density", {withKey(B::circleFixture(4), "density", -1.0)}, 32, "bad density"},
        {"mask out of range", {withKey(B::circleFixture(4), "filter_maskBits", 70000)}, 32, "filter_maskBits"},
        {"no fixtures", {}, 32, "no fixtures"},
        {"zero ptm", {B::circleFixture(4)}, 0, "ptm_ratio"},
        {"text ptm", {B::circleFixture(4)}, "many", "ptm_ratio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeListBuilder list(c.ptm);
        list.body("good", {B::polygonFixture({boxPoints()})}).body("bad", c.fixtures);
        // A new capture for each row keeps an earlier row's line from satisfying this one.
        eng::test::LogCapture log;
        std::vector<KzShapeBody> bodies;
        EXPECT_FALSE(readXml(list.xml(), bodies));
        EXPECT_TRUE(bodies.empty());  // the good body is not half-loaded either
        // The message is built only when the check fails, and the empty() test keeps it from
        // indexing a log without lines.
        EXPECT_TRUE(log.contains("t.plist: refused")) << (log.empty() ? "" : log.texts()[0]);
        EXPECT_TRUE(log.contains(c.logPart)) << (log.empty() ? "" : log.texts()[0]);
    }
}

// The XML is written by hand because the builder puts in both metadata and bodies whatever it is
// given. The "format 2" list has no bodies either, but the log must still name the format.
TEST(ShapeFile, RefusesListsWithoutTheirParts) {
    const struct Case {
        const char* name;
        const char* xml;
        const char* logPart;
    } cases[] = {
        {"no metadata", "<plist><dict><key>bodies</key><dict/></dict></plist>", "no metadata"},
        {"format 2",
         "<plist><dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>ptm_ratio</key>"
         "<real>32</real></dict></dict></plist>",
         "unknown format"},
        {"no bodies",
         "<plist><dict><key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key>"
         "<real>32</real></dict></dict></plist>",
         "no bodies"},
        {"body not a dictionary",
         "<plist><dict><key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key>"
         "<real>32</real></dict><key>bodies</key><dict><key>maze</key><string>x</string></dict></dict></plist>",
         "not a dictionary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::LogCapture log;
        std::vector<KzShapeBody> bodies;
        EXPECT_FALSE(readXml(c.xml, bodies));
        EXPECT_TRUE(log.contains(c.logPart));
    }
}

// Spaces are accepted around the braces and the numbers, but text after the closing brace is not.
// 1e39 is a valid number that exceeds the largest float, about 3.4e38, so it is refused like inf.
TEST(ShapeFile, PointTextForms) {
    const struct Case {
        const char* text;
        bool ok;
        float x, y;
    } cases[] = {
        {"{1,2}", true, 1, 2},    {"{ -3.5 , 4e1 }", true, -3.5f, 40},
        {" {0,0} ", true, 0, 0},  {"{1,2", false, 0, 0},
        {"1,2", false, 0, 0},     {"{1;2}", false, 0, 0},
        {"{1,2}x", false, 0, 0},  {"{,2}", false, 0, 0},
        {"{nan,2}", false, 0, 0}, {"{1,inf}", false, 0, 0},
        {"", false, 0, 0},        {"{1e39,0}", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No accepted row contains -9, so a parse that returned true without writing the point
        // would show.
        b2Vec2 p(-9, -9);
        EXPECT_EQ(KzShapeFile::parsePoint(c.text, p), c.ok);
        if (c.ok) {
            EXPECT_FLOAT_EQ(p.x, c.x);
            EXPECT_FLOAT_EQ(p.y, c.y);
        }
    }
}

// Reversing the points flips the sign of every turn: the first corner's cross product is 1 in ccw
// and -1 in cw. The check must therefore ask for one consistent sign, not a positive one.
TEST(ShapeFile, EitherWindingOfAConvexPolygonIsUsable) {
    std::vector<b2Vec2> ccw = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<b2Vec2> cw(ccw.rbegin(), ccw.rend());
    EXPECT_TRUE(KzShapeFile::polygonIsUsable(ccw));
    EXPECT_TRUE(KzShapeFile::polygonIsUsable(cw));
    std::string why;
    // The points are 0.001 apart, not equal, so closeness is judged with a tolerance. The reason
    // pointer is optional, as the two calls above show.
    EXPECT_FALSE(KzShapeFile::polygonIsUsable({{0, 0}, {0.001f, 0}, {0, 0.001f}}, &why));
    EXPECT_EQ(why, "has two points on top of each other");
}

}  // namespace
