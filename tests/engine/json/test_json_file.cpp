// qm::_Util_readFile: whole asset files through the engine's search paths,
// terminated with a zero byte, null with a log line when they cannot be read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "JsonTestUtil.h"
#include "engine/io/FileUtils.h"
#include "tests/harness/LogCapture.h"

namespace {

// Reads files with qm::_Util_readFile and checks the buffer, the reported length and, for
// failures, the log line. The fixture points the shared FileUtils instance at the test data folder
// before each test and puts the earlier search paths back afterwards, also when an ASSERT ends the
// test early. A test that reads successfully must give the text back with qm::_free, and trees
// parsed from it with qm::Json_dispose.
class JsonFile : public ::testing::Test {
protected:
    void SetUp() override {
        saved = eng::FileUtils::instance().searchPaths();
        eng::FileUtils::instance().setSearchPaths({PETCARE_TEST_DATA});
    }
    void TearDown() override { eng::FileUtils::instance().setSearchPaths(saved); }
    std::vector<std::string> saved;
};

TEST_F(JsonFile, ReadsThroughSearchPathsAndParses) {
    int length = -1;
    char* text = qm::_Util_readFile("scene_small.json", &length);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(static_cast<size_t>(length), std::strlen(text));
    EXPECT_GT(length, 100);
    qm::Json* root = qm::Json_create(text);
    ASSERT_NE(root, nullptr);
    qm::Json* tree = qm::Json_getItem(root, "widgetTree");
    EXPECT_STREQ(qm::Json_getString(tree, "classname", nullptr), "Panel");
    qm::Json* options = qm::Json_getItem(tree, "options");
    EXPECT_EQ(qm::Json_getInt(options, "zorder", -1), 2);
    EXPECT_FLOAT_EQ(qm::Json_getFloat(options, "anchorpointx", 0), 0.5f);
    qm::Json* pet = qm::Json_getItemAt(qm::Json_getItem(tree, "children"), 0);
    // The embedded text needs a parse of its own and gives a second tree, which is disposed of
    // separately from root.
    qm::Json* custom = qm::Json_create(qm::Json_getString(qm::Json_getItem(pet, "options"), "customProperty", ""));
    ASSERT_NE(custom, nullptr);  // a JSON object embedded as a string
    EXPECT_STREQ(qm::Json_getString(custom, "jsonfile", nullptr), "skeleton/dog.json");
    EXPECT_TRUE(qm::Json_getBool(custom, "AniLoop", false));
    qm::Json_dispose(custom);
    qm::Json_dispose(root);
    qm::_free(text);
}

// An empty file is not a failure: callers tell the two apart by the pointer, since the length is 0
// in both cases.
TEST_F(JsonFile, EmptyFileIsAnEmptyTerminatedBuffer) {
    int length = -1;
    char* text = qm::_Util_readFile(PETCARE_TEST_DATA "/empty.json", &length);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(text[0], '\0');
    qm::_free(text);
}

TEST_F(JsonFile, UnreadablePathsGiveNullAndALogLine) {
    struct Case {
        const char* path;
        const char* logged;
    } cases[] = {
        {"no_such_file.json", "_Util_readFile: no_such_file.json not found"},
        {"", "_Util_readFile: no path"},
        {nullptr, "_Util_readFile: no path"},
        {PETCARE_TEST_DATA, "_Util_readFile: " PETCARE_TEST_DATA " not found"},  // a folder
    };
    for (const auto& c : cases) {
        eng::test::LogCapture log(eng::LogLevel::Warn);
        // Starts at 99 so that the 0 checked below proves the failing call wrote the length.
        int length = 99;
        EXPECT_EQ(qm::_Util_readFile(c.path, &length), nullptr);
        EXPECT_EQ(length, 0);
        EXPECT_TRUE(log.contains(c.logged)) << log.last();
    }
    // A failed read can go straight into Json_create, which answers null for null, so one check
    // after both calls is enough. The length pointer may be null as well.
    EXPECT_EQ(qm::Json_create(qm::_Util_readFile("no_such_file.json", nullptr)), nullptr);
}

}  // namespace
