// PList: reading a file with every element type, the failures that must give a
// log line and an empty dictionary, and the writer reading back what it wrote.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/io/FileUtils.h"
#include "engine/io/PList.h"
#include "tests/engine/io/LogCapture.h"
#include "tests/harness/TempFolder.h"

namespace eng {
namespace {

// Feeds property-list text to PList and checks the Value tree, the log lines and the error text
// that come back. The file tests look names up through FileUtils search paths, the table and entry
// tests parse text held in memory, and the writer tests turn a tree into XML or a file and read it
// back. readFile and readBuffer report trouble in the log and still return a dictionary, while
// parse returns false and can fill an error string. The search paths live in a shared FileUtils
// instance, so the fixture sets and clears them around its tests.
class PListFile : public testing::Test {
protected:
    void SetUp() override { FileUtils::instance().setSearchPaths({PETCARE_TEST_DATA}); }
    // The FileUtils instance outlives the test, so paths left in place would still be searched by
    // later tests in the same process.
    void TearDown() override { FileUtils::instance().setSearchPaths({}); }
};

TEST_F(PListFile, ReadsEveryTypeNestedAndInOrder) {
    test::LogCapture log;
    Value root = PList::readFile("every_type.plist");
    EXPECT_EQ(log.warnings(), 0);
    ASSERT_TRUE(root.isDictionary());
    EXPECT_EQ(root.keys(), (std::vector<std::string>{"filename", "position", "scale", "opacity", "visible",
                                                     "loop", "created", "thumb", "label", "empty",
                                                     "subSprite", "frames"}));
    EXPECT_EQ(root["filename"].asString(), "pet/dog_body.png");
    EXPECT_EQ(root["position"].asString(), "{200,100}");
    EXPECT_TRUE(root["scale"].isDouble());
    EXPECT_DOUBLE_EQ(root["scale"].asDouble(), 1.5);
    EXPECT_TRUE(root["opacity"].isInt());
    EXPECT_EQ(root["opacity"].asInt(), 300);
    EXPECT_EQ(root["visible"].asString(), "false");
    // The default is true, so a false answer must come from the stored value and not from the
    // fallback.
    EXPECT_FALSE(root["visible"].asBool(true));
    EXPECT_TRUE(root["loop"].asBool());
    EXPECT_EQ(root["created"].asString(), "2014-03-01T10:00:00Z");
    EXPECT_NE(root["thumb"].asString().find("iVBORw0KGgo="), std::string::npos);
    EXPECT_EQ(root["label"].asString(), "  two spaces & an ampersand  ");
    EXPECT_TRUE(root["empty"].isString());
    // An empty element is a present, empty string: the default x would show up if the reader had
    // stored null.
    EXPECT_EQ(root["empty"].asString("x"), "");

    const Value& subs = root["subSprite"];
    EXPECT_EQ(subs.keys(), (std::vector<std::string>{"eye", "tail"}));
    EXPECT_EQ(subs["eye"]["filename"].asString(), "pet/eye.png");
    EXPECT_EQ(subs["eye"]["index"].asString("absent"), "");
    const Value& offsets = subs["tail"]["offsets"];
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_EQ(offsets.at(0).asInt(), -3);
    EXPECT_FLOAT_EQ(offsets.at(1).asFloat(), 2.25f);
    EXPECT_EQ(offsets.at(2).at(0).asString(), "deep");
    EXPECT_TRUE(root["frames"].isArray());
    EXPECT_EQ(root["frames"].size(), 0u);
}

TEST_F(PListFile, MissingFileIsLoggedAndEmpty) {
    test::LogCapture log;
    Value root = PList::readFile("no_such.plist");
    EXPECT_TRUE(root.isDictionary());
    EXPECT_TRUE(root.empty());
    EXPECT_EQ(log.count("PList", {"no_such.plist", "cannot be read"}), 1);
}

struct BadDocument {
    const char* name;
    const char* text;
    const char* reason;  // part of the logged line
};

class PListBadDocument : public testing::TestWithParam<BadDocument> {};

TEST_P(PListBadDocument, GivesLogLineAndEmptyDictionary) {
    const BadDocument& c = GetParam();
    test::LogCapture log;
    Value root = PList::readBuffer(c.text, std::strlen(c.text), "menu.plist");
    EXPECT_TRUE(root.isDictionary());
    EXPECT_TRUE(root.empty());
    EXPECT_EQ(log.count("PList", {"menu.plist", c.reason, "empty dictionary"}), 1);

    std::string error;
    // Starts as the integer 5, so finding a dictionary afterwards proves that a failed parse
    // resets its output and leaves no old value behind.
    Value strict = Value(5);
    EXPECT_FALSE(PList::parse(c.text, std::strlen(c.text), strict, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(strict.isDictionary());
}

// The last three rows are well-formed XML and fail on structure: an array where a dictionary is
// needed, a root that is neither plist nor dict, and a plist with nothing in it.
INSTANTIATE_TEST_SUITE_P(
    Table, PListBadDocument,
    testing::Values(BadDocument{"Empty", "", "empty document"},
                    BadDocument{"NotXml", "this is not xml", "not well-formed"},
                    BadDocument{"Unclosed", "<plist><dict><key>a</key><string>b</string>", "not well-formed"},
                    BadDocument{"RootArray", "<plist><array><string>a</string></array></plist>",
                                "root is <array>"},
                    BadDocument{"RootHtml", "<html><body/></html>", "root is <html>"},
                    BadDocument{"PlistWithoutValue", "<plist version=\"1.0\"></plist>", "holds no value"}),
    [](const testing::TestParamInfo<BadDocument>& info) { return std::string(info.param.name); });

// Four faults, four warnings: lonely is followed by another key, n holds text that is no integer,
// one string has no key, and colour is no known type. n survives as a string, while lonely and odd
// leave no entry, so three keys remain.
TEST(PListEntries, NonsenseEntriesAreSkippedWithAWarning) {
    const char* text =
        "<plist><dict>"
        "<key>lonely</key>"
        "<key>n</key><integer>12abc</integer>"
        "<string>no key</string>"
        "<key>odd</key><colour>red</colour>"
        "<key>ok</key><real>0.5</real>"
        "<key>padded</key><integer>\n  +12 </integer>"
        "</dict></plist>";
    test::LogCapture log;
    Value root = PList::readBuffer(text, std::strlen(text), "odd.plist");
    EXPECT_EQ(root.keys(), (std::vector<std::string>{"n", "ok", "padded"}));
    EXPECT_TRUE(root["padded"].isInt());
    // Surrounding whitespace and the plus sign are accepted, so the newline, spaces and +12 give
    // 12.
    EXPECT_EQ(root["padded"].asInt(), 12);
    EXPECT_EQ(log.warnings(), 4);
    EXPECT_EQ(root["n"].asString(), "12abc");  // kept as text for the lenient readers
    EXPECT_FLOAT_EQ(root["ok"].asFloat(), 0.5f);
    EXPECT_EQ(log.count("PList", {"odd.plist", "\"lonely\" has no value"}), 1);
    EXPECT_EQ(log.count("PList", {"odd.plist", "not an integer"}), 1);
    EXPECT_EQ(log.count("PList", {"odd.plist", "<string> without a key"}), 1);
    EXPECT_EQ(log.count("PList", {"odd.plist", "unknown element <colour>"}), 1);
}

// A file cut off anywhere before its closing tag (a torn write) must not pass as
// a shorter, valid document.
TEST(PListTorn, EveryTruncationBeforeTheEndIsRejected) {
    Value root;
    root.set("PetTag", 3);
    root.set("clothes", "hat");
    Value list;
    list.push(1.5);
    root.set("list", list);
    const std::string xml = PList::toXml(root);
    const size_t end = xml.rfind("</plist>");
    // Without this stop a missing tag would make end + 7 wrap round to 6, and the loop would try
    // six short cuts and pass.
    ASSERT_NE(end, std::string::npos);
    for (size_t n = 0; n < end + 7; ++n) {
        Value out;
        EXPECT_FALSE(PList::parse(xml.data(), n, out)) << "accepted a file cut at byte " << n;
    }
    // The complete text must parse, or a reader that refuses everything would pass the loop above.
    Value whole;
    EXPECT_TRUE(PList::parse(xml.data(), xml.size(), whole));
    EXPECT_EQ(whole, root);
}

TEST(PListEntries, BareDictionaryRootIsAccepted) {
    const char* text = "<dict><key>a</key><integer>1</integer></dict>";
    Value root = PList::readBuffer(text, std::strlen(text));
    EXPECT_EQ(root["a"].asInt(), 1);
}

TEST(PListWriter, WhatIsWrittenReadsBackEqual) {
    Value inner;
    inner.push(Value(-4));
    inner.push(Value(0.1));
    inner.push(Value("<&>\"'"));
    inner.push(Value::dictionary());
    Value root;
    root.set("zeta", true);
    root.set("alpha", false);
    // This is 2^53 + 1, which a double cannot hold; a trip through double would give
    // 9007199254740992 and break the comparison.
    root.set("big", Value(int64_t{9007199254740993}));
    root.set("pi", 3.141592653589793);
    root.set("spaces", "  padded  ");
    root.set("empty", "");
    root.set("list", inner);
    root.set("skipped", Value());

    std::string xml = PList::toXml(root);
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
    EXPECT_NE(xml.find("<!DOCTYPE plist"), std::string::npos);

    Value back;
    std::string error;
    ASSERT_TRUE(PList::parse(xml.data(), xml.size(), back, &error)) << error;
    Value expected = root;
    expected.erase("skipped");  // null has no property-list form
    EXPECT_EQ(back, expected) << xml;
}

TEST(PListWriter, WriteFileReplacesTheFileWhole) {
    test::TempFolder dir;
    Value root;
    root.set("k", 1);
    ASSERT_TRUE(PList::writeFile(root, dir.file("out.plist")));
    root.set("k", 2);
    ASSERT_TRUE(PList::writeFile(root, dir.file("out.plist")));
    // The folder must hold this one file, so anything written beside it on the way has to be gone
    // once writeFile returns.
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"out.plist"}));
    EXPECT_EQ(PList::readFile(dir.file("out.plist"))["k"].asInt(), 2);
}

TEST(PListWriter, UnwritableFolderIsReported) {
    test::LogCapture log;
    Value root;
    root.set("k", 1);
    // /proc is served by the Linux kernel and takes no new folders, so the write fails even for
    // root, whom permission bits would not stop.
    EXPECT_FALSE(PList::writeFile(root, "/proc/petcare-no-such/out.plist"));
    EXPECT_EQ(log.count("PList", {"could not be written"}), 1);
}

}  // namespace
}  // namespace eng
