// What the preloader finds in files: the picture filter, the atlas page rule (a
// table of atlas texts and the pages they name), the pictures and skeletons of a
// scene with and without sprite sheets, and missing files (empty, with a log line).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "tests/harness/LogCapture.h"
#include "toolkit/preload/JsonNodeType.h"
#include "toolkit/preload/KzPreloadScan.h"

namespace {

// Fills preload records and checks what they hold. The tests that scan start from an empty record,
// pass it to addImage, addSkeleton or a kzpreload parse function, and compare its picture set and
// skeleton map with the expected names. Atlas texts are written to disk by the test itself, while
// scenes come from the test data folder. The last test checks the mapping of class names on its
// own, without a record.
std::string dataFile(const std::string& name) { return std::string(PETCARE_TEST_DATA) + "/" + name; }

// Scenes name skeletons and pictures relative to the game's assets.
class PreloadScan : public ::testing::Test {
protected:
    // The test folder's parent too, so a scene can be named by a relative path
    // ("data/...") as the game names its scenes ("game/json/...").
    void SetUp() override {
        // The first root lets the scan open atlases named like game/skeleton/pet/cat.atlas; the
        // cat.png page that two scene tests expect comes from reading that file.
        eng::FileUtils::instance().setSearchPaths(
            {std::string(PETCARE_SOURCE_DIR) + "/assets/", std::string(PETCARE_TEST_DATA) + "/../"});
    }
    // The FileUtils instance outlives the test, so roots left here would change how later tests
    // resolve relative names.
    void TearDown() override { eng::FileUtils::instance().setSearchPaths({}); }
};

// A fresh record for a made-up request.
PreloadJsonResourceInfo record() { return PreloadJsonResourceInfo(std::make_unique<PreloadInfo>()); }

using eng::test::LogCapture;

struct ImageCase {
    const char* file;
    bool kept;
};

TEST(PreloadRecord, AbsoluteAndTooShortPicturesAreNotPreloaded) {
    // A name needs at least two characters, no leading slash and no colon in second place. "c:" is
    // long enough but fails on its colon, while "game/a:b.png" has its colon at index 6 and is
    // kept.
    const ImageCase cases[] = {
        {"a.png", true},          {"ab", true},        {"a", false},  {"", false},
        {"/sdcard/a.png", false}, {"C:/a.png", false}, {"c:", false}, {"game/a:b.png", true},
    };
    for (const auto& c : cases) {
        auto r = record();
        r.addImage(c.file);
        EXPECT_EQ(r.images.count(c.file), c.kept ? 1u : 0u) << "'" << c.file << "'";
    }
    auto r = record();
    // A null name must be ignored without a crash; the set compared below has no trace of it.
    r.addImage(static_cast<const char*>(nullptr));
    r.addImage("b.png");
    r.addImage(std::string("a.png"));
    r.addImage("b.png");
    EXPECT_EQ(r.images, (std::set<std::string>{"a.png", "b.png"})) << "sorted, no duplicates";
    r.addSkeleton("p.json", "first.atlas");
    // The second call for the same skeleton must not overwrite the first atlas.
    r.addSkeleton("p.json", "second.atlas");
    EXPECT_EQ(r.skeletons.at("p.json"), "first.atlas");
}

struct AtlasCase {
    // Used in the file name and as the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    const char* text;
    std::vector<std::string> pages;  // without the folder
};

class AtlasPageRule : public ::testing::TestWithParam<AtlasCase> {};

TEST_P(AtlasPageRule, NamesThePagesAfterEmptyLines) {
    const AtlasCase& c = GetParam();
    // A relative folder (under the working directory): absolute pictures are never
    // preloaded, so the pages of an atlas in /tmp would all be left out.
    const std::string folder = "kz_preload_scan/";
    ASSERT_TRUE(eng::FileUtils::createDirectories(folder));
    const std::string path = folder + "page_rule_" + c.name + ".atlas";
    // Binary mode keeps the line endings exactly as the case gives them. The temporary stream
    // closes at the end of this statement, so the text is on disk before the parser opens it.
    std::ofstream(path, std::ios::binary) << c.text;
    auto r = record();
    EXPECT_TRUE(kzpreload::parseAtlasFile(path, r));
    std::set<std::string> want;
    for (const auto& p : c.pages) want.insert(folder + p);
    EXPECT_EQ(r.images, want);
    std::remove(path.c_str());
}

// A page is a line that follows an empty one and ends in a line feed. In "twoPages" a.png and
// b.png each follow an empty line, while r follows a size line and is no page. "firstLine" has no
// empty line before its name and "noFinalLineFeed" lacks the ending, so both give nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, AtlasPageRule,
    ::testing::Values(
        AtlasCase{"usual", "\npet.png\nformat: RGBA8888\nbody\n  xy: 0, 0\n", {"pet.png"}},
        AtlasCase{"firstLine", "pet.png\nformat: RGBA8888\n", {}},
        AtlasCase{"twoPages", "\na.png\nsize: 2, 2\nr\n  size: 1, 1\n\nb.png\nformat: RGBA8888\n", {"a.png", "b.png"}},
        AtlasCase{"crlf", "\r\npet.png\r\nformat: RGBA8888\r\n\r\nmore.png\r\n", {"pet.png", "more.png"}},
        AtlasCase{"noFinalLineFeed", "\n\nlast.png", {}}, AtlasCase{"blankRuns", "\n\n\nfar.png\n\n", {"far.png"}},
        AtlasCase{"empty", "", {}}),
    [](const ::testing::TestParamInfo<AtlasCase>& p) { return std::string(p.param.name); });

TEST_F(PreloadScan, MissingAtlasAddsNoPagesAndSaysSo) {
    LogCapture log(eng::LogLevel::Warn);
    auto r = record();
    // The result is true even though the file is missing; only the log line tells the two apart.
    EXPECT_TRUE(kzpreload::parseAtlasFile(dataFile("nope.atlas"), r));
    EXPECT_TRUE(r.images.empty());
    EXPECT_TRUE(log.contains("cannot read atlas file '" + dataFile("nope.atlas") + "'"));

    kzpreload::parseSpineJson(dataFile("pet.json"), dataFile("nope.atlas"), r);
    EXPECT_TRUE(r.images.empty());
    EXPECT_EQ(r.skeletons.at(dataFile("pet.json")), dataFile("nope.atlas")) << "the entry is still made";
}

TEST_F(PreloadScan, SceneWithSheetsPreloadsOnlyTheSheetPictures) {
    auto r = record();
    kzpreload::parseJson("data/sheets.json", r);
    EXPECT_EQ(r.images, (std::set<std::string>{"data/sheet.png", "game/skeleton/pet/cat.png"}))
        << "the sheet picture and the skeleton's atlas page";
    EXPECT_EQ(r.skeletons.size(), 1u);
}

TEST_F(PreloadScan, SceneWithoutSheetsPreloadsWidgetPictures) {
    auto r = record();
    kzpreload::parseJson(dataFile("widgets.json"), r);
    EXPECT_EQ(r.images, (std::set<std::string>{"game/bg.png", "game/btn_n.png", "game/btn_p.png", "game/btn_d.png",
                                               "game/font.png", "game/deep.png", "game/skeleton/pet/cat.png"}));
    ASSERT_EQ(r.skeletons.size(), 1u) << "a widget without an atlas is left out";
    EXPECT_EQ(r.skeletons.at("game/skeleton/pet/cat.json"), "game/skeleton/pet/cat.atlas")
        << "the second widget of the same file keeps the first atlas";
}

TEST_F(PreloadScan, MissingOrBrokenSceneIsEmptyWithALogLine) {
    LogCapture log(eng::LogLevel::Warn);
    auto r = record();
    kzpreload::parseJson(dataFile("nope.json"), r);
    EXPECT_TRUE(log.contains("cannot read scene file '" + dataFile("nope.json") + "'"));
    // The same record goes through both failures, so the empty checks below cover the two
    // together.
    kzpreload::parseJson(dataFile("broken.json"), r);
    EXPECT_TRUE(log.contains("scene file '" + dataFile("broken.json") + "' is not valid JSON"));
    EXPECT_TRUE(r.images.empty());
    EXPECT_TRUE(r.skeletons.empty());
}

TEST(JsonNodeTypes, ClassNamesMapToKinds) {
    const std::pair<const char*, JsonNodeType> cases[] = {
        {"Panel", JsonNodeType_Panel},           {"ImageView", JsonNodeType_ImageView},
        {"Button", JsonNodeType_Button},         {"Label", JsonNodeType_Label},
        {"QmSpineView", JsonNodeType_SpineView}, {"LabelBMFont", JsonNodeType_LabelBMFont},
        {"ScrollView", JsonNodeType_ScrollView}, {"ListView", JsonNodeType_ListView},
        {"PageView", JsonNodeType_PageView},     {"imageview", JsonNodeType_None},
        {"CheckBox", JsonNodeType_None},         {nullptr, JsonNodeType_None},
    };
    // Streaming a null char pointer is undefined behaviour, so the message substitutes a word for
    // it.
    for (const auto& c : cases) EXPECT_EQ(jsonNodeTypeFromClassName(c.first), c.second) << (c.first ? c.first : "null");
}

}  // namespace
