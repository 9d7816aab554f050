// Reading skeleton and atlas files: region geometry and UVs (rotated regions,
// decimals), trimming, and broken or missing files reported with a log line and
// a null result.
#include <gtest/gtest.h>

#include <ostream>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/io/FileUtils.h"
#include "engine/skeleton/RegionAttachment.h"
#include "tests/harness/LogCapture.h"

using namespace eng;

namespace {

// Runs text through the atlas and skeleton readers and checks what they build as well as what they
// log. Good input is compared field by field, while broken input comes from tables that pair a
// text with a fragment of the expected log line, each table driven by one parameterized test. A
// log capture has to exist before the read whose lines it should hold. No textures are loaded, and
// skeletons that need no regions are read with a null atlas.
const char* kAtlas =
    "\npage.png\nsize: 64, 32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "flat\n  rotate: false\n  xy: 8, 4\n  size: 16.000000, 8.500000\n  orig: 20, 10\n"
    "  offset: 2, 1\n  index: -1\n"
    "turned\r\n  rotate: true\r\n  xy: 32, 0\r\n  size: 8, 16\r\n  orig: 8, 16\r\n"
    "  offset: 0, 0\r\n  index: -1\r\n"
    "\nsecond.png\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
    "other\n  xy: 0, 0\n  size: 4, 4\n";

TEST(AtlasReader, PagesRegionsAndDecimals) {
    // The sample text mixes its variations on purpose: a decimal size, one entry with \r\n line
    // ends, a second page without a size, and a region with only xy and size. The folder argument
    // is put in front of each page name.
    auto atlas = Atlas::createFromText(kAtlas, "art/", false);
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages().size(), 2u);
    EXPECT_EQ(atlas->pages()[0].path, "art/page.png");
    EXPECT_EQ(atlas->pages()[0].width, 64);
    EXPECT_FALSE(atlas->pages()[1].linearFilter);
    const AtlasRegion* flat = atlas->findRegion("flat");
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->height, 9);  // 8.5 rounds to the nearest pixel
    EXPECT_EQ(flat->originalWidth, 20);
    EXPECT_FLOAT_EQ(flat->offsetX, 2);
    EXPECT_FLOAT_EQ(flat->u, 8 / 64.0f);
    // The bottom edge uses the rounded height: y 4 plus 9 rows is 13 of the page's 32.
    EXPECT_FLOAT_EQ(flat->v2, 13 / 32.0f);
    const AtlasRegion* other = atlas->findRegion("other");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->pageIndex, 1);
    EXPECT_EQ(other->originalWidth, 4);  // orig defaults to size
    EXPECT_FLOAT_EQ(other->u2, 0);       // page without size or texture: no UVs
}

TEST(AtlasReader, RotatedRegionUVsTurnWithThePicture) {
    auto atlas = Atlas::createFromText(kAtlas, "", false);
    ASSERT_TRUE(atlas);
    // This entry's lines end in \r\n, so finding it by its plain name also shows that the carriage
    // return is dropped.
    const AtlasRegion* r = atlas->findRegion("turned");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->rotated);
    // Footprint in the page is 16 across and 8 down.
    EXPECT_FLOAT_EQ(r->u, 0.5f);
    // The size in the text is that of the upright picture, 8 x 16, and the sides swap on the page:
    // x runs from 32 to 48 of 64, y from 0 to 8 of 32.
    EXPECT_FLOAT_EQ(r->u2, 0.75f);
    EXPECT_FLOAT_EQ(r->v, 0.0f);
    EXPECT_FLOAT_EQ(r->v2, 0.25f);
    RegionAttachment a("turned");
    a.width = 8;
    a.height = 16;
    a.setRegion(r, &atlas->page(*r));
    a.updateOffsets();
    // Upright corner -> page corner: bl -> top-left, br -> bottom-left,
    // tr -> bottom-right, tl -> top-right.
    const float expected[8] = {0.5f, 0.0f, 0.5f, 0.25f, 0.75f, 0.25f, 0.75f, 0.0f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(a.uvs()[i], expected[i]) << i;
}

TEST(AtlasReader, TrimmedRegionKeepsItsPlaceInTheOriginal) {
    auto atlas = Atlas::createFromText(kAtlas, "", false);
    ASSERT_TRUE(atlas);
    RegionAttachment a("flat");
    a.width = 40;  // twice the original 20 x 10
    a.height = 20;
    a.setRegion(atlas->findRegion("flat"), &atlas->pages()[0]);
    // Comes last because the corners are worked out from the width, height and region set above.
    a.updateOffsets();
    // Original spans -20..20 x -10..10; the stored 16 x 9 picture starts at offset
    // (2, 1) in original pixels, i.e. (4, 2) drawn units.
    EXPECT_FLOAT_EQ(a.offsets()[0], -16);
    EXPECT_FLOAT_EQ(a.offsets()[1], -8);
    // Elements 4 and 5 are the top-right corner: -16 + 16 * 2 = 16 and -8 + 9 * 2 = 10. The
    // picture reaches the top edge of the original but stays 4 units short of its right edge.
    EXPECT_FLOAT_EQ(a.offsets()[4], 16);
    EXPECT_FLOAT_EQ(a.offsets()[5], 10);
}

// One text that must be refused, with a fragment that must appear in the log.
struct BadAtlas {
    const char* label;
    const char* text;
    const char* logged;
};

// Names the case in failure messages.
std::ostream& operator<<(std::ostream& os, const BadAtlas& c) { return os << c.label; }

const BadAtlas kBadAtlases[] = {
    {"key where a page name belongs", "\nformat: RGBA8888\n", "atlas line 2 is broken"},
    {"number that does not parse", "\np.png\nr\n  xy: 1, zero\n", "atlas line 4 is broken"},
    {"one number where two belong", "\np.png\nr\n  size: 5\n", "atlas line 4 is broken"},
    {"rotate that is not a bool", "\np.png\nr\n  rotate: maybe\n", "atlas line 4 is broken"},
    {"negative size", "\np.png\nr\n  size: -4, 4\n", "atlas line 4 is broken"},
    {"empty text", "", "atlas has no pages"},
    {"region without a size", "\np.png\nr\n  xy: 0, 0\nq\n  size: 1, 1\n",
     "atlas region 'r' before line 5 has no size"},
    {"last region without a size", "\np.png\nr\n  xy: 0, 0\n", "atlas region 'r' has no size"},
};

class BadAtlasTest : public ::testing::TestWithParam<BadAtlas> {};

TEST_P(BadAtlasTest, IsRejectedWithTheLineNamed) {
    eng::test::LogCapture log(eng::LogLevel::Warn);
    EXPECT_EQ(Atlas::createFromText(GetParam().text, "", false), nullptr);
    // The fallback to an empty string keeps the failure message from indexing an empty list when
    // nothing was logged.
    EXPECT_TRUE(log.contains(GetParam().logged)) << GetParam().label << ": " << (log.empty() ? "" : log.texts()[0]);
}

INSTANTIATE_TEST_SUITE_P(Broken, BadAtlasTest, ::testing::ValuesIn(kBadAtlases));

TEST(AtlasFile, MissingFileIsNullWithALogLine) {
    eng::test::LogCapture log(eng::LogLevel::Warn);
    EXPECT_EQ(Atlas::createFromFile(skeltest::dataPath("missing.atlas"), false), nullptr);
    // A failed read has its own message, distinct from the "atlas has no pages" that empty text
    // gets.
    EXPECT_TRUE(log.contains("cannot read atlas file"));
}

struct BadSkeleton {
    const char* label;
    const char* json;
    const char* logged;
};

// Names the case in failure messages.
std::ostream& operator<<(std::ostream& os, const BadSkeleton& c) { return os << c.label; }

// From the unknown parent case on, each text has a root bone, because a skeleton without bones is
// refused for that alone and would not reach the check under test.
const BadSkeleton kBadSkeletons[] = {
    {"not JSON", "{\"bones\": [", "is not valid JSON"},
    {"not an object", "[1, 2]", "the top level is not an object"},
    {"no bones", "{}", "no bones"},
    {"member names are matched exactly", R"({"Bones":[{"name":"root"}]})", "no bones"},
    {"unknown parent", R"({"bones":[{"name":"root"},{"name":"a","parent":"ghost"}]})",
     "bone 'a' has unknown parent 'ghost'"},
    {"second root", R"({"bones":[{"name":"root"},{"name":"a"}]})", "has no parent but is not the first bone"},
    {"slot on unknown bone", R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"arm"}]})",
     "slot 's' has unknown bone 'arm'"},
    {"skin for unknown slot", R"({"bones":[{"name":"root"}],"skins":[{"name":"default","attachments":{"x":{}}}]})",
     "names unknown slot 'x'"},
    {"animation of unknown bone", R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"arm":{"rotate":[]}}}}})",
     "animation 'a': unknown bone 'arm'"},
    {"animation of unknown slot", R"({"bones":[{"name":"root"}],"animations":{"a":{"slots":{"s":{}}}}})",
     "animation 'a': unknown slot 's'"},
    {"unknown event", R"({"bones":[{"name":"root"}],"animations":{"a":{"events":[{"time":0,"name":"boom"}]}}})",
     "unknown event 'boom'"},
    {"wrong type", R"({"bones":[{"name":"root","x":"left"}]})", "'x' has the wrong type"},
    {"bad colour", R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","color":"red"}]})",
     "colour 'red' is not rrggbbaa"},
    {"bad curve",
     R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"time":0,"curve":[1,2]}]}}}}})",
     "a curve is neither"},
    {"times going backwards",
     R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"time":1},{"time":0.5}]}}}}})",
     "key times go backwards"},
    {"bad inherit", R"({"bones":[{"name":"root","inherit":"some"}]})", "unknown inherit mode 'some'"},
};

class BadSkeletonTest : public ::testing::TestWithParam<BadSkeleton> {};

TEST_P(BadSkeletonTest, IsNullWithTheCulpritNamed) {
    eng::test::LogCapture log(eng::LogLevel::Warn);
    // A null atlas is enough, since none of these texts defines an attachment that needs a region.
    // The second argument is the name the reader uses for the source in its log lines.
    EXPECT_EQ(SkeletonJson(nullptr).readText(GetParam().json, "bad.json"), nullptr);
    EXPECT_TRUE(log.contains(GetParam().logged)) << GetParam().label << ": " << log.last();
}

INSTANTIATE_TEST_SUITE_P(Broken, BadSkeletonTest, ::testing::ValuesIn(kBadSkeletons));

TEST(SkeletonFile, MissingFileIsNullWithALogLine) {
    eng::test::LogCapture log(eng::LogLevel::Warn);
    EXPECT_EQ(SkeletonJson(nullptr).readFile(skeltest::dataPath("missing.json")), nullptr);
    EXPECT_TRUE(log.contains("cannot read skeleton file"));
}

TEST(SkeletonFile, ChainReadsEverything) {
    auto chain = skeltest::loadChain();
    ASSERT_TRUE(chain.data);
    const SkeletonData& d = *chain.data;
    EXPECT_EQ(d.hash, "chain-test-1");
    EXPECT_EQ(d.bones.size(), 4u);
    // A bone refers to its parent by index into the bone list, not by name or pointer.
    EXPECT_EQ(d.findBone("lower")->parent, d.findBoneIndex("upper"));
    EXPECT_EQ(d.slots.size(), 4u);
    EXPECT_EQ(d.findSlot("eye")->attachmentName, "eye");
    EXPECT_NE(d.defaultSkin(), nullptr);
    EXPECT_NE(d.findSkin("spotty"), nullptr);
    // This is the definition's own value; an animation key may override it.
    EXPECT_EQ(d.findEvent("tick")->intValue, 7);
    EXPECT_NE(d.findAnimation("wave"), nullptr);
    EXPECT_EQ(d.findAnimation("fly"), nullptr);
    // A skin is searched by slot index and attachment name together, so the slot name is turned
    // into its index first.
    const RegionAttachment* lower = d.defaultSkin()->findAttachment(d.findSlotIndex("lower"), "lower");
    ASSERT_NE(lower, nullptr);
    EXPECT_TRUE(lower->region()->rotated);
}

TEST(SkeletonFile, MissingRegionIsLoggedAndDrawsNothing) {
    auto atlas = Atlas::createFromText(kAtlas, "", false);
    // Created after the atlas is read, so it holds only lines from the skeleton read.
    eng::test::LogCapture log(eng::LogLevel::Warn);
    auto data = SkeletonJson(atlas.get())
                    .readText(
                        R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"a"}],
            "skins":[{"name":"default","attachments":{"s":{"a":{"width":4,"height":4}}}}]})");
    ASSERT_TRUE(data);
    EXPECT_TRUE(log.contains("no atlas region 'a'"));
    // An unknown region does not fail the load: the attachment stays in the skin and can be found,
    // but has no page. Index 0 is the only slot, "s".
    EXPECT_EQ(data->defaultSkin()->findAttachment(0, "a")->page(), nullptr);
}

struct ConstraintCase {
    const char* label;
    // Pasted between the bones member and the closing brace, so it must be one or more complete
    // members without a trailing comma.
    const char* extra;   // added to a one-bone skeleton
    const char* logged;  // null: no line
};

std::ostream& operator<<(std::ostream& os, const ConstraintCase& c) { return os << c.label; }

// The combined case fixes the wording: kinds are listed as IK, path, transform whatever their
// order in the text, constraints before keys, and each kind once even though two animations have
// IK keys. An empty key list under a named constraint still counts, while an empty section does
// not, be it an array or an object.
const ConstraintCase kConstraintCases[] = {
    {"IK", R"("ik":[{"name":"reach","bones":["root"],"target":"root"}])", "IK constraints not supported"},
    {"path", R"("path":[{"name":"rail"}])", "path constraints not supported"},
    {"transform", R"("transform":[{"name":"follow"}])", "transform constraints not supported"},
    {"all three, with their keys",
     R"("transform":[{"name":"t"}],"ik":[{"name":"i"}],"path":[{"name":"p"}],
        "animations":{"a":{"ik":{"i":[{"time":0}]},"paths":{"p":{}}},"b":{"transform":{"t":[]},"ik":{"i":[]}}})",
     "IK constraints, path constraints, transform constraints, IK constraint keys, path constraint keys, "
     "transform constraint keys not supported; ignored"},
    {"empty sections", R"("ik":[],"path":[],"transform":{})", nullptr},
};

class ConstraintTest : public ::testing::TestWithParam<ConstraintCase> {};

TEST_P(ConstraintTest, AreIgnoredWithOneLineNamingTheFileAndTheKinds) {
    const ConstraintCase& c = GetParam();
    eng::test::LogCapture log(eng::LogLevel::Warn);
    auto data =
        SkeletonJson(nullptr).readText(std::string(R"({"bones":[{"name":"root"}],)") + c.extra + "}", "pets/dog.json");
    ASSERT_TRUE(data) << "the rest of the skeleton still loads";
    // With no line expected the test ends here, as the checks below index the first line.
    if (!c.logged) {
        EXPECT_TRUE(log.empty()) << log.texts().front();
        return;
    }
    // Fatal, because the next two checks read element 0. It also fails if the reader logs each
    // kind on a line of its own.
    ASSERT_EQ(log.texts().size(), 1u) << "one line per file";
    EXPECT_NE(log.texts()[0].find("skeleton 'pets/dog.json': "), std::string::npos) << log.texts()[0];
    EXPECT_NE(log.texts()[0].find(c.logged), std::string::npos) << log.texts()[0];
}

INSTANTIATE_TEST_SUITE_P(Sections, ConstraintTest, ::testing::ValuesIn(kConstraintCases));

// The examples in the format description must stay readable by the readers.
TEST(FormatDescription, ExamplesLoad) {
    bool ok = false;
    // Read from the source tree rather than the test data, so the check runs on the document
    // itself.
    std::string doc =
        FileUtils::instance().getStringFromFile(std::string(PETCARE_SOURCE_DIR) + "/engine/skeleton/FORMAT.md", &ok);
    ASSERT_TRUE(ok);
    // Returns the text between the first opener after the given heading and the next closing
    // fence, or an empty string if either heading or opener is missing.
    auto block = [&](const std::string& opener, const std::string& after) {
        // A missing heading makes the inner search return npos, and a search starting there finds
        // nothing, so one test below covers both failures.
        size_t start = doc.find(opener, doc.find(after));
        if (start == std::string::npos) return std::string();
        start += opener.size();
        // Without a closing fence the length becomes huge and substr cuts it to the rest of the
        // document.
        return doc.substr(start, doc.find("```", start) - start);
    };
    std::string json = block("```json\n", "### Complete example");
    // This opener also matches the closing fence of any other block, so the atlas example has to
    // be the first fenced block after its heading.
    std::string atlasText = block("```\n", "## Atlas text");
    ASSERT_FALSE(json.empty());
    ASSERT_FALSE(atlasText.empty());
    // Covers both reads below, so a warning from either one fails the test.
    eng::test::LogCapture log(eng::LogLevel::Warn);
    auto atlas = Atlas::createFromText(atlasText, "", false);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->pages().size(), 2u);
    // Regions are looked up in the atlas example, so the two examples must agree: an attachment
    // whose region is absent there would log a line and fail the empty log check.
    auto data = SkeletonJson(atlas.get()).readText(json, "FORMAT.md");
    ASSERT_TRUE(data);
    EXPECT_TRUE(log.empty()) << log.texts().front();
    EXPECT_EQ(data->findBone("head")->inherit, InheritMode::NoScale);
    EXPECT_EQ(data->findSlot("glow")->blend, SlotBlend::Additive);
}

}  // namespace
