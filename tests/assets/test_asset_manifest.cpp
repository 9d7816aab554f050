// The validator's manifest reader on broken input (each refused with its own log
// line and an empty list) and on a small good manifest, and the fault report.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/assets/AssetManifest.h"
#include "tests/harness/LogCapture.h"
#include "tests/harness/TempFolder.h"

namespace assetcheck {
namespace {

// Puts small manifests into a scratch folder, loads them with AssetManifest and compares both the
// resulting entries and the exact log text. A test writes its text with write(), calls load() on
// the same folder_, then reads the reader's messages from the log capture through readerLines().
// The fault report is checked on its own, without the fixture or any file.
class ManifestReader : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.empty());
        folder_ = scratch_.slashed();
    }
    // Only the reader's own lines: the file layer below may add its own.
    std::vector<std::string> readerLines() const { return log_.messagesFrom("AssetCheck"); }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // load() opens the file.
    void write(const std::string& text) { std::ofstream(folder_ + "manifest.json") << text; }

    eng::test::TempFolder scratch_{"assetcheck"};
    std::string folder_;
    eng::test::LogCapture log_;
};

TEST_F(ManifestReader, BrokenManifestsAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"missing", nullptr, "cannot read the manifest"},
        {"not JSON", "{\"assets\": ", "not JSON"},
        {"no assets map", "{\"pending\": {}}", "no \"assets\" map"},
        {"assets is a list", "{\"assets\": []}", "no \"assets\" map"},
    };
    for (const auto& c : cases) {
        // The cases share one fixture: without this, the second case would find two lines and fail
        // the count below.
        log_.clear();
        // Fails harmlessly when there is no file yet; it keeps a case with null text independent
        // of its place in the table.
        std::remove((folder_ + "manifest.json").c_str());
        if (c.text) write(c.text);
        AssetManifest m;
        EXPECT_FALSE(m.load(folder_)) << c.name;
        EXPECT_TRUE(m.entries().empty()) << c.name;
        const std::vector<std::string> lines = readerLines();
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0], folder_ + "manifest.json: " + c.reason) << c.name;
    }
}

TEST_F(ManifestReader, EntriesByKindAndEntriesWithoutKindSkipped) {
    write(R"({"assets": {
        "a.png": {"kind": "picture", "width": 2},
        "b.mp3": {"kind": "sound"},
        "c.png": {"kind": "picture"},
        "odd": {"width": 3}
    }})");
    AssetManifest m;
    ASSERT_TRUE(m.load(folder_));
    ASSERT_EQ(m.ofKind("picture").size(), 2u);
    // Index 0 must be a.png: c.png has no width and would give the default 0.
    EXPECT_EQ(m.ofKind("picture")[0]->details.value("width", 0), 2);
    EXPECT_EQ(m.ofKind("sound").size(), 1u);
    // An entry without a kind is dropped, yet load() still succeeds.
    EXPECT_EQ(m.find("odd"), nullptr);
    EXPECT_EQ(m.fullPath("a.png"), folder_ + "a.png");
    const std::vector<std::string> lines = readerLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], folder_ + "manifest.json: entry odd has no kind; skipped");
}

TEST(FaultList, ReportNamesEveryPathInOrder) {
    FaultList f;
    EXPECT_TRUE(f.empty());
    f.add("sound/a.mp3", "is silent");
    f.add("base/b.png", "does not decode");
    // "sound" before "base" shows that the order of adding is kept, not sorted.
    EXPECT_EQ(f.report(), "2 fault(s):\n  sound/a.mp3: is silent\n  base/b.png: does not decode\n");
}

}  // namespace
}  // namespace assetcheck
