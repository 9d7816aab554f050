// The headless script format: every command, the px form, comments, and the line
// number and reason for each kind of bad line.
#include <gtest/gtest.h>

#include "host/headless/Script.h"

namespace eng::host {
namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ParsesEveryCommand) {
    ScriptParse p = parseScript(
        "# a comment line\n"
        "down 1 100 200\nmove 1 110 210   # trailing comment\nup 1 120 220\n"
        "tap 384 681\ndrag 10 20 30 40 0.5\n\nwait 1.5\nframes 30\nkey back\nkey menu\n"
        "background\nforeground\nscreenshot out/shot.png\ntap 270px 480px\nmonkey 200 42\nexpect-quit\n");
    ASSERT_TRUE(p.ok) << p.error;
    std::vector<Kind> kinds;
    for (auto& c : p.commands) kinds.push_back(c.kind);
    // Key back and key menu share one script word but become two kinds, while the px tap is the
    // same kind as the plain one.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Down, Kind::Move, Kind::Up, Kind::Tap, Kind::Drag, Kind::Wait,
                                        Kind::Frames, Kind::KeyBack, Kind::KeyMenu, Kind::Background,
                                        Kind::Foreground, Kind::Screenshot, Kind::Tap, Kind::Monkey,
                                        Kind::ExpectQuit}));
    EXPECT_EQ(p.commands[0].finger, 1);
    EXPECT_EQ(p.commands[0].from.value, Vec2(100, 200));
    // A drag fills both points: from is where it starts and to is where it ends. Commands with a
    // single point use from.
    EXPECT_EQ(p.commands[4].to.value, Vec2(30, 40));
    EXPECT_DOUBLE_EQ(p.commands[4].seconds, 0.5);
    EXPECT_EQ(p.commands[6].frames, 30);
    EXPECT_EQ(p.commands[11].path, "out/shot.png");
    // The unit is kept as a flag beside the value. The numbers are stored as written, so 270px
    // stays 270 and is not converted while parsing.
    EXPECT_FALSE(p.commands[3].from.pixels);
    EXPECT_TRUE(p.commands[12].from.pixels);
    EXPECT_EQ(p.commands[12].from.value, Vec2(270, 480));
    EXPECT_EQ(p.commands[12].line, 15);
    // A monkey command keeps its touch count in frames, the field that the frames command uses for
    // its own number.
    EXPECT_EQ(p.commands[13].frames, 200);
    EXPECT_EQ(p.commands[13].seed, 42u);
}

// One bad script with its full error text, which is compared whole, so any change of wording has
// to be made here too.
struct BadLine {
    const char* name;
    const char* text;
    const char* error;
};

class ScriptBad : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptBad, NamesTheLineAndTheReasonAndKeepsNoCommands) {
    ScriptParse p = parseScript(GetParam().text, "s.txt");
    EXPECT_FALSE(p.ok);
    EXPECT_TRUE(p.commands.empty());
    EXPECT_EQ(p.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBad,
    ::testing::Values(
        BadLine{"unknown", "tap 1 2\njump 3 4\n", "s.txt:2: unknown command 'jump'"},
        BadLine{"tooFew", "tap 1\n", "s.txt:1: 'tap' takes 2 argument(s), got 1"},
        BadLine{"tooMany", "wait 1 2\n", "s.txt:1: 'wait' takes 1 argument(s), got 2"},
        BadLine{"badNumber", "tap 1 x\n", "s.txt:1: bad coordinate 'x'"},
        BadLine{"mixedUnits", "tap 10px 20\n", "s.txt:1: mixed units in '10px 20' (both or neither in px)"},
        BadLine{"badFinger", "down 12 1 1\n", "s.txt:1: finger id must be 0 to 9, not '12'"},
        BadLine{"fractionFinger", "down 1.5 1 1\n", "s.txt:1: finger id must be 0 to 9, not '1.5'"},
        BadLine{"zeroDrag", "drag 1 1 2 2 0\n",
                "s.txt:1: drag time must be more than 0 and at most 3600 seconds, not '0'"},
        BadLine{"negativeWait", "wait -1\n", "s.txt:1: wait wants 0 to 3600 seconds, not '-1'"},
        BadLine{"nanWait", "wait nan\n", "s.txt:1: wait wants 0 to 3600 seconds, not 'nan'"},
        BadLine{"fractionFrames", "frames 2.5\n", "s.txt:1: frames wants a whole number from 0 to 216000, not '2.5'"},
        BadLine{"badKey", "key home\n", "s.txt:1: key wants 'back' or 'menu', not 'home'"},
        BadLine{"monkeyNoTouches", "monkey 0 7\n", "s.txt:1: monkey wants a touch count from 1 to 1000000, not '0'"},
        BadLine{"monkeyBadSeed", "monkey 10 -3\n", "s.txt:1: monkey wants a whole-number seed, not '-3'"},
        BadLine{"tapNodeNoKey", "tap-node\n", "s.txt:1: 'tap-node' takes 1 argument(s), got 0"},
        BadLine{"dragNodeShort", "drag-node soap 0.5\n", "s.txt:1: 'drag-node' takes 3 or 4 argument(s), got 2"},
        BadLine{"dragNodeBadTime", "drag-node soap blot1 0\n",
                "s.txt:1: drag time must be more than 0 and at most 3600 seconds, not '0'"},
        BadLine{"dragNodeBadPoint", "drag-node soap 10px 20 1\n",
                "s.txt:1: mixed units in '10px 20' (both or neither in px)"},
        BadLine{"badPage", "expect-page home\n",
                "s.txt:1: a page number is a whole number from 0 to 999, not 'home'"},
        BadLine{"waitPageNoTime", "wait-page 103 0\n",
                "s.txt:1: wait-page wants more than 0 and at most 3600 seconds, not '0'"},
        BadLine{"settingNoValue", "expect-setting PetTag\n",
                "s.txt:1: 'expect-setting' takes at least 2 argument(s), got 1"},
        BadLine{"logNoText", "log   # nothing\n", "s.txt:1: 'log' takes at least 1 argument(s), got 0"},
        BadLine{"expectQuitNotLast", "key back\nexpect-quit\n# done\nframes 2\n",
                "s.txt:2: expect-quit must be the script's last command"}),
    [](const auto& info) { return std::string(info.param.name); });

// The number of arguments picks the form of drag-node: three mean a node, a target node and a
// time; four mean a node, a point's x and y, and a time.
TEST(Script, ParsesThePageCommands) {
    ScriptParse p = parseScript(
        "tap-node start\ndrag-node soap blot1 0.8\ndrag-node soap 300 400 1.5\nexpect-page 102\n"
        "wait-page 103 4.5\nexpect-setting PetTag 3\nexpect-setting Title two  words\nlog the care room,  now\n");
    ASSERT_TRUE(p.ok) << p.error;
    std::vector<Kind> kinds;
    for (auto& c : p.commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::TapNode, Kind::DragNode, Kind::DragNode, Kind::ExpectPage,
                                        Kind::WaitPage, Kind::ExpectSetting, Kind::ExpectSetting, Kind::Log}));
    EXPECT_EQ(p.commands[0].key, "start");
    EXPECT_EQ(p.commands[1].key, "soap");
    EXPECT_EQ(p.commands[1].toKey, "blot1");
    EXPECT_DOUBLE_EQ(p.commands[1].seconds, 0.8);
    // An empty toKey tells that the drag ends at the point in to and not at a node.
    EXPECT_TRUE(p.commands[2].toKey.empty());
    EXPECT_EQ(p.commands[2].to.value, Vec2(300, 400));
    EXPECT_DOUBLE_EQ(p.commands[2].seconds, 1.5);
    EXPECT_EQ(p.commands[3].page, 102);
    EXPECT_EQ(p.commands[4].page, 103);
    EXPECT_DOUBLE_EQ(p.commands[4].seconds, 4.5);
    EXPECT_EQ(p.commands[5].key, "PetTag");
    EXPECT_EQ(p.commands[5].text, "3");
    // The setting's value is kept as text, not turned into a number.
    EXPECT_EQ(p.commands[6].text, "two words");
    // Free text is put together again from its words with single spaces, so the double spaces in
    // this line and in the log line are gone. A value that needs two spaces in a row cannot be
    // written this way.
    EXPECT_EQ(p.commands[7].text, "the care room, now");
}

// No line was read, so the error carries the path without a line number.
TEST(Script, MissingFileIsAnError) {
    ScriptParse p = loadScript("/nonexistent/petcare/script.txt");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error, "/nonexistent/petcare/script.txt: cannot read the script");
}

}  // namespace
}  // namespace eng::host
