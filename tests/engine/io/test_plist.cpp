// PList: reading a file with every element type, the failures that must give a
// log line and an empty dictionary, and the writer reading back what it wrote.
#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/PList.h"
#include "tests/harness/LogCapture.h"
#include "tests/harness/TempFolder.h"

namespace eng {
namespace {

// Runs property lists through PList in both directions and compares the resulting Value trees.
// readFile and readBuffer answer a bad document with a log line and an empty dictionary, while
// parse returns false and an error text, so the bad-document test checks both routes. The fixture
// serves tests that read files by bare name: it points the process-wide FileUtils at the test data
// folder and clears the search paths afterwards, so later tests do not inherit them. Tests on text
// in memory need no fixture.
class PListFile : public testing::Test {
protected:
    void SetUp() override { FileUtils::instance().setSearchPaths({PETCARE_TEST_DATA}); }
    void TearDown() override { FileUtils::instance().setSearchPaths({}); }
};

TEST_F(PListFile, ReadsEveryTypeNestedAndInOrder) {
    test::LogCapture log;
    Value root = PList::readFile("every_type.plist");
    EXPECT_EQ(log.warnings(), 0);
    ASSERT_TRUE(root.isDictionary());
    EXPECT_EQ(root.keys(), (std::vector<std::string>{"filename", "position", "scale", "opacity", "visible", "loop",
                                                     "created", "thumb", "label", "empty", "subSprite", "frames"}));
    EXPECT_EQ(root["filename"].asString(), "pet/dog_body.png");
    EXPECT_EQ(root["position"].asString(), "{200,100}");
    EXPECT_TRUE(root["scale"].isDouble());
    EXPECT_DOUBLE_EQ(root["scale"].asDouble(), 1.5);
    EXPECT_TRUE(root["opacity"].isInt());
    EXPECT_EQ(root["opacity"].asInt(), 300);
    EXPECT_EQ(root["visible"].asString(), "false");
    // The fallback is the opposite of the stored value, so false can only have come from the file.
    EXPECT_FALSE(root["visible"].asBool(true));
    EXPECT_TRUE(root["loop"].asBool());
    EXPECT_EQ(root["created"].asString(), "2014-03-01T10:00:00Z");
    EXPECT_NE(root["thumb"].asString().find("iVBORw0KGgo="), std::string::npos);
    EXPECT_EQ(root["label"].asString(), "  two spaces & an ampersand  ");
    EXPECT_TRUE(root["empty"].isString());
    // An empty string is a value in its own right: the fallback x must not replace it.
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
    // The third argument labels the buffer, which has no path of its own; the log line must carry
    // this name.
    Value root = PList::readBuffer(c.text, std::strlen(c.text), "menu.plist");
    EXPECT_TRUE(root.isDictionary());
    EXPECT_TRUE(root.empty());
    EXPECT_EQ(log.count("PList", {"menu.plist", c.reason, "empty dictionary"}), 1);

    std::string error;
    // Starts as 5 so that the dictionary check below proves parse overwrites its output even when
    // it fails.
    Value strict = Value(5);
    EXPECT_FALSE(PList::parse(c.text, std::strlen(c.text), strict, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(strict.isDictionary());
}

// The rows go from no text at all, through broken XML, to well-formed XML without a usable
// dictionary. An array root is refused although property lists in general may have one, because
// the result here has to be a dictionary.
INSTANTIATE_TEST_SUITE_P(
    Table, PListBadDocument,
    testing::Values(BadDocument{"Empty", "", "empty document"},
                    BadDocument{"NotXml", "this is not xml", "not well-formed"},
                    BadDocument{"Unclosed", "<plist><dict><key>a</key><string>b</string>", "not well-formed"},
                    BadDocument{"RootArray", "<plist><array><string>a</string></array></plist>", "root is <array>"},
                    BadDocument{"RootHtml", "<html><body/></html>", "root is <html>"},
                    BadDocument{"PlistWithoutValue", "<plist version=\"1.0\"></plist>", "holds no value"}),
    [](const testing::TestParamInfo<BadDocument>& p) { return std::string(p.param.name); });

// Reading goes on past each bad entry. The key n arrives before lonely has a value, so lonely is
// dropped; the keyless string and odd's unknown element are dropped too. With 12abc, which is kept
// but reported, that makes four warnings, and n, ok and padded remain.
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
    // The line break, spaces and plus sign around 12 are accepted without a warning.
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
    ASSERT_NE(end, std::string::npos);
    // Tries each prefix from the empty one up to end + 6 bytes, which stops after the s of the
    // closing tag, so even a cut inside that tag has to be refused.
    for (size_t n = 0; n < end + 7; ++n) {
        Value out;
        EXPECT_FALSE(PList::parse(xml.data(), n, out)) << "accepted a file cut at byte " << n;
    }
    Value whole;
    // The uncut text must pass, or a parser that refuses everything would satisfy the loop.
    EXPECT_TRUE(PList::parse(xml.data(), xml.size(), whole));
    EXPECT_EQ(whole, root);
}

// The plist wrapper is optional on reading: a dict element may itself be the root.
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
    // This is 2^53 + 1, which a double would round to 9007199254740992, so equality shows that
    // integers are not passed through floating point.
    root.set("big", Value(int64_t{9007199254740993}));
    root.set("pi", 3.141592653589793);
    root.set("spaces", "  padded  ");
    root.set("empty", "");
    root.set("list", inner);
    root.set("skipped", Value());

    std::string xml = PList::toXml(root);
    // rfind limited to position 0 is a starts-with test: nothing may come before the XML
    // declaration.
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
    EXPECT_NE(xml.find("<!DOCTYPE plist"), std::string::npos);

    Value back;
    std::string error;
    ASSERT_TRUE(PList::parse(xml.data(), xml.size(), back, &error)) << error;
    Value expected = root;
    expected.erase("skipped");  // null has no property-list form
    EXPECT_EQ(back, expected) << xml;
}

// Text made only of spaces, tabs and line breaks is dropped by XML readers that
// skip whitespace between elements, tinyxml2 among them.
const std::vector<std::string>& whitespaceTexts() {
    static const std::vector<std::string> texts = {"\t",   "\n",  " ",   "  ",      " \t\n ", "\r",
                                                   "\r\n", "  a", "b\t", "\n c \n", "a\r\nb"};
    return texts;
}

// Each text is stored twice, as a value under a numbered key and as a key holding its index, since
// blank keys can be lost just as blank strings can. The output then goes through PList and through
// tinyxml2 alone, so that PList's own reader cannot hide a writer that emits raw blanks.
TEST(PListWhitespace, WrittenTextReadsBackWholeHereAndInAReaderThatDropsBlankText) {
    Value root;
    for (size_t i = 0; i < whitespaceTexts().size(); ++i) {
        root.set("value " + std::to_string(i), whitespaceTexts()[i]);
        root.set(whitespaceTexts()[i], Value(static_cast<int>(i)));  // the text as a key
    }
    const std::string xml = PList::toXml(root);
    Value back;
    std::string error;
    ASSERT_TRUE(PList::parse(xml.data(), xml.size(), back, &error)) << error;
    EXPECT_EQ(back, root) << xml;

    // PRESERVE_WHITESPACE keeps the spaces within a text but still drops a text that is nothing
    // else, so a blank survives here only if it was written in escaped form.
    tinyxml2::XMLDocument plain(true, tinyxml2::PRESERVE_WHITESPACE);
    ASSERT_EQ(plain.Parse(xml.data(), xml.size()), tinyxml2::XML_SUCCESS);
    std::vector<std::string> strings, keys;
    for (auto* e = plain.RootElement()->FirstChildElement("dict")->FirstChildElement(); e;
         e = e->NextSiblingElement()) {
        auto& list = std::string_view(e->Name()) == "key" ? keys : strings;
        // GetText gives null for an element without text; that is stored as an empty string, which
        // matches none of the expected texts.
        if (std::string_view(e->Name()) != "integer") list.push_back(e->GetText() ? e->GetText() : "");
    }
    for (const std::string& text : whitespaceTexts()) {
        EXPECT_NE(std::find(strings.begin(), strings.end(), text), strings.end()) << "string \"" << text << "\"";
        EXPECT_NE(std::find(keys.begin(), keys.end(), text), keys.end()) << "key \"" << text << "\"";
    }
}

// Python's plistlib writes blank strings and keys as plain text (and turns a
// carriage return into a line feed, as XML readers do).
TEST_F(PListFile, BlankTextFromPythonsPlistlibKeepsItsWhitespace) {
    Value root = PList::readFile("whitespace_plistlib.plist");
    EXPECT_EQ(root["tab"].asString(), "\t");
    EXPECT_EQ(root["newline"].asString(), "\n");
    EXPECT_EQ(root["spaces"].asString(), "  ");
    EXPECT_EQ(root["mixed"].asString(), " \t\n ");
    EXPECT_EQ(root["lead"].asString(), "  a");
    EXPECT_EQ(root["trail"].asString(), "b\t");
    EXPECT_EQ(root["empty"].asString("x"), "");
    EXPECT_EQ(root["\t"].asString(), "tab key");
    EXPECT_EQ(root["  "].asString(), "two-space key");
    // Seven named keys plus the tab and two-space keys: blank keys must neither merge nor vanish.
    EXPECT_EQ(root.size(), 9u);
}

// Only element text is touched: blank text inside comments and CDATA, and blank
// text of other elements, reads as before.
TEST(PListWhitespace, CommentsCdataAndOtherElementsAreLeftAsTheyAre) {
    // The first string element sits in a comment and adds no entry, and the CDATA one is literal
    // text whose inner tags and blank must stay unchanged. The tags around r's text have a space
    // before the bracket and must still be recognised; its CR LF becomes one line feed, as XML
    // prescribes.
    const std::string text =
        "<plist><dict><!-- <string> </string> --><key>c</key><string><![CDATA[<string> </string>]]></string>"
        "<key>r</key><string >\r\n</string ><key>n</key><integer> 7 </integer></dict></plist>";
    Value root;
    ASSERT_TRUE(PList::parse(text.data(), text.size(), root));
    EXPECT_EQ(root["c"].asString(), "<string> </string>");
    EXPECT_EQ(root["r"].asString(), "\n");
    EXPECT_EQ(root["n"].asInt(), 7);
    EXPECT_EQ(root.size(), 3u);
}

TEST(PListWriter, WriteFileReplacesTheFileWhole) {
    test::TempFolder dir;
    Value root;
    root.set("k", 1);
    ASSERT_TRUE(PList::writeFile(root, dir.file("out.plist")));
    root.set("k", 2);
    ASSERT_TRUE(PList::writeFile(root, dir.file("out.plist")));
    // The listing shows that a second write leaves neither a helper file nor an old copy beside
    // the target.
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"out.plist"}));
    EXPECT_EQ(PList::readFile(dir.file("out.plist"))["k"].asInt(), 2);
}

TEST(PListWriter, UnwritableFolderIsReported) {
    test::LogCapture log;
    Value root;
    root.set("k", 1);
    // Nothing can be created under /proc, even by root, so the write fails whoever runs the tests.
    EXPECT_FALSE(PList::writeFile(root, "/proc/petcare-no-such/out.plist"));
    EXPECT_EQ(log.count("PList", {"could not be written"}), 1);
}

}  // namespace
}  // namespace eng
