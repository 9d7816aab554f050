// The headless script format: every command, the px form, comments, waypoints,
// repeat and for-each blocks, included files, and the file, line number and
// reason for each kind of bad line.
#include <gtest/gtest.h>

#include <fstream>

#include "host/headless/Script.h"
#include "tests/harness/TempFolder.h"

namespace eng::host {
namespace {

using Kind = ScriptCommand::Kind;

// Most commands stand here once, so the list of kinds checks the words and their order, and the
// lines after it check the arguments. The indexes below count commands from 0, not script lines,
// so a command put into the middle of the text shifts every index after it.
TEST(Script, ParsesEveryCommand) {
    ScriptParse p = parseScript(
        "# a comment line\n"
        "down 1 100 200\nmove 1 110 210   # trailing comment\nup 1 120 220\n"
        "tap 384 681\ndrag 10 20 30 40 0.5\n\nwait 1.5\nframes 30\nkey back\nkey menu\n"
        "background\nforeground\nscreenshot out/shot.png\ntap 270px 480px\nmonkey 200 42\nmemory\nexpect-quit\n");
    // An assert rather than an expect: a failed parse leaves no commands, and the indexing below
    // would then run past the end of the vector.
    ASSERT_TRUE(p.ok) << p.error;
    std::vector<Kind> kinds;
    for (auto& c : p.commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Down, Kind::Move, Kind::Up, Kind::Tap, Kind::Drag, Kind::Wait,
                                        Kind::Frames, Kind::KeyBack, Kind::KeyMenu, Kind::Background, Kind::Foreground,
                                        Kind::Screenshot, Kind::Tap, Kind::Monkey, Kind::Memory, Kind::ExpectQuit}));
    EXPECT_EQ(p.commands[0].finger, 1);
    EXPECT_EQ(p.commands[0].from.value, Vec2(100, 200));
    EXPECT_EQ(p.commands[4].to.value, Vec2(30, 40));
    EXPECT_DOUBLE_EQ(p.commands[4].seconds, 0.5);
    EXPECT_EQ(p.commands[6].frames, 30);
    EXPECT_EQ(p.commands[11].path, "out/shot.png");
    // The unit is kept as a flag beside the numbers as written. 270px 480px gives the value (270,
    // 480) with pixels set; the parser converts nothing, so whoever uses the point has to look at
    // the flag.
    EXPECT_FALSE(p.commands[3].from.pixels);
    EXPECT_TRUE(p.commands[12].from.pixels);
    EXPECT_EQ(p.commands[12].from.value, Vec2(270, 480));
    // Lines count from 1 and include those that make no command. This tap is the thirteenth
    // command, and the comment line and the blank line before it bring it to 15.
    EXPECT_EQ(p.commands[12].line, 15);
    // A monkey command has no count field of its own: its number of touches travels in frames, the
    // field that the frames command uses too.
    EXPECT_EQ(p.commands[13].frames, 200);
    EXPECT_EQ(p.commands[13].seed, 42u);
}

// One row of the bad-line table. The name becomes the end of the test's name, so it must be unique
// and hold only letters, digits and underscores, as GoogleTest requires. The error is compared
// whole, so a changed wording in the parser has to be changed here too.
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
        BadLine{"badPage", "expect-page home\n", "s.txt:1: a page number is a whole number from 0 to 999, not 'home'"},
        BadLine{"waitPageNoTime", "wait-page 103 0\n",
                "s.txt:1: wait-page wants more than 0 and at most 3600 seconds, not '0'"},
        BadLine{"settingNoValue", "expect-setting PetTag\n",
                "s.txt:1: 'expect-setting' takes at least 2 argument(s), got 1"},
        BadLine{"logNoText", "log   # nothing\n", "s.txt:1: 'log' takes at least 1 argument(s), got 0"},
        BadLine{"endAlone", "tap 1 1\nend\n", "s.txt:2: 'end' without a 'repeat', 'for-each' or 'while'"},
        BadLine{"whileNoTime", "while louse 0\nframes 1\nend\n",
                "s.txt:1: while wants more than 0 and at most 3600 seconds, not '0'"},
        BadLine{"whileOpen", "while louse 5\nframes 1\n", "s.txt:1: 'while' without an 'end' in the same file"},
        BadLine{"repeatOpen", "repeat 2\ntap 1 1\n", "s.txt:1: 'repeat' without an 'end' in the same file"},
        BadLine{"forEachOpen", "for-each gum\ntap 1 1\n", "s.txt:1: 'for-each' without an 'end' in the same file"},
        BadLine{"forEachEmpty", "for-each gum\nend\n", "s.txt:2: the for-each has no lines"},
        BadLine{"repeatZero", "repeat 0\nend\n", "s.txt:1: repeat wants a count from 1 to 10000, not '0'"},
        BadLine{"repeatHuge", "repeat 10000\nrepeat 10000\nframes 1\nend\nend\n",
                "s.txt:5: the repeat makes more than 2000000 commands"},
        BadLine{"offsetNoComma", "press gum_1@5\n", "s.txt:1: a waypoint's offset is DX,DY, not '5'"},
        BadLine{"offsetNoKey", "press @5,5\n", "s.txt:1: a waypoint's key is missing in '@5,5'"},
        BadLine{"offsetInPixels", "press gum_1@5px,5px\n", "s.txt:1: a waypoint's offset is in design points, not px"},
        BadLine{"glideNoTime", "glide gum_1 gum_2\n",
                "s.txt:1: glide time must be more than 0 and at most 3600 seconds, not 'gum_1'"},
        BadLine{"bridgeWord", "expect-bridge 14 ads\n",
                "s.txt:1: expect-bridge wants action numbers from 0 to 999 or 'none', not 'ads'"},
        BadLine{"waitNodeNoTime", "wait-node gum_1 0\n",
                "s.txt:1: wait-node wants more than 0 and at most 3600 seconds, not '0'"},
        BadLine{"expectQuitNotLast", "key back\nexpect-quit\n# done\nframes 2\n",
                "s.txt:2: expect-quit must be the script's last command"}),
    [](const auto& p) { return std::string(p.param.name); });

// drag-node has two forms, told apart by their argument count: three mean node, node, time, and
// four mean node, x, y, time.
TEST(Script, ParsesThePageCommands) {
    ScriptParse p = parseScript(
        "tap-node start\ndrag-node soap blot1 0.8\ndrag-node soap 300 400 1.5\nexpect-page 102\n"
        "wait-page 103 4.5\nexpect-setting PetTag 3\nexpect-setting Title two  words\nlog the care room,  now\n");
    ASSERT_TRUE(p.ok) << p.error;
    std::vector<Kind> kinds;
    for (auto& c : p.commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::TapNode, Kind::DragNode, Kind::DragNode, Kind::ExpectPage, Kind::WaitPage,
                                        Kind::ExpectSetting, Kind::ExpectSetting, Kind::Log}));
    EXPECT_EQ(p.commands[0].key, "start");
    EXPECT_EQ(p.commands[1].key, "soap");
    EXPECT_EQ(p.commands[1].toKey, "blot1");
    EXPECT_DOUBLE_EQ(p.commands[1].seconds, 0.8);
    // An empty toKey is what marks the drag's target as a point; only then does to hold the place.
    EXPECT_TRUE(p.commands[2].toKey.empty());
    EXPECT_EQ(p.commands[2].to.value, Vec2(300, 400));
    EXPECT_DOUBLE_EQ(p.commands[2].seconds, 1.5);
    EXPECT_EQ(p.commands[3].page, 102);
    EXPECT_EQ(p.commands[4].page, 103);
    EXPECT_DOUBLE_EQ(p.commands[4].seconds, 4.5);
    EXPECT_EQ(p.commands[5].key, "PetTag");
    EXPECT_EQ(p.commands[5].text, "3");
    // The text is split into words and joined again with single spaces, so the two spaces in the
    // script come back as one. A setting whose value holds a double space could not be matched
    // this way.
    EXPECT_EQ(p.commands[6].text, "two words");
    EXPECT_EQ(p.commands[7].text, "the care room, now");
}

// A waypoint is either a node's key with an optional @DX,DY or a bare point, and both share one
// struct.
TEST(Script, ParsesFingerPathsAndTheirWaypoints) {
    ScriptParse p = parseScript(
        "press item:3\nglide 0.4 rubbish_1@45,-35 643,120 270px,480px\nrelease\n"
        "drag-path 0.5 P002/cup P002_NPC1/zuiba@0,-55\ntap-node menu:next@-8,36\nexpect-gone ~P001/stink_1\n");
    ASSERT_TRUE(p.ok) << p.error;
    const auto& w = p.commands[1].waypoints;
    ASSERT_EQ(w.size(), 3u);
    // The colon is no separator for the parser: item:3 stays one key.
    EXPECT_EQ(p.commands[0].waypoints.at(0).key, "item:3");
    EXPECT_EQ(w[0].key, "rubbish_1");
    // With a key the point is an offset from that node, here 45 and -35; with an empty key, as in
    // the next waypoint, the same field holds the place itself.
    EXPECT_EQ(w[0].point.value, Vec2(45, -35));
    EXPECT_TRUE(w[1].key.empty());
    EXPECT_EQ(w[1].point.value, Vec2(643, 120));
    EXPECT_TRUE(w[2].point.pixels);
    EXPECT_DOUBLE_EQ(p.commands[1].seconds, 0.4);
    EXPECT_EQ(p.commands[2].kind, Kind::Release);
    EXPECT_EQ(p.commands[3].waypoints.size(), 2u);
    EXPECT_EQ(p.commands[4].waypoints.at(0).key, "menu:next");
    EXPECT_EQ(p.commands[4].waypoints.at(0).point.value, Vec2(-8, 36));
    // The leading ~ is left in the key, so its meaning is settled when the key is looked up, not
    // while parsing.
    EXPECT_EQ(p.commands[5].key, "~P001/stink_1");
}

// repeat is unrolled in place (nested too); for-each and while keep their lines as their body.
TEST(Script, UnrollsRepeatsAndKeepsForEachBodies) {
    // The outer repeat runs its tap and three frames twice, which makes 8 commands, so the
    // for-each lands at index 8, the log at 9 and the while at 10.
    ScriptParse p = parseScript(
        "repeat 2\n  tap 1 1\n  repeat 3\n    frames 1\n  end\nend\n"
        "for-each P001_Tissue/gum\n  glide 0.3 $@-20,10\n  for-each louse\n    tap-all $\n  end\nend\n"
        "log done\nwhile P001_Magnifier_Game/btnClose 40\n  tap-all louse\n  frames 3\nend\n");
    ASSERT_TRUE(p.ok) << p.error;
    std::vector<Kind> kinds;
    for (auto& c : p.commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Tap, Kind::Frames, Kind::Frames, Kind::Frames, Kind::Tap, Kind::Frames,
                                        Kind::Frames, Kind::Frames, Kind::ForEach, Kind::Log, Kind::While}));
    const ScriptCommand& loop = p.commands[8];
    EXPECT_EQ(loop.key, "P001_Tissue/gum");
    ASSERT_EQ(loop.body.size(), 2u);
    // The $ is stored as an ordinary key, with its offset already split off. It can't be replaced
    // while parsing, because the nodes it goes through are not known yet.
    EXPECT_EQ(loop.body[0].waypoints.at(0).key, "$");
    ASSERT_EQ(loop.body[1].kind, Kind::ForEach);
    ASSERT_EQ(loop.body[1].body.size(), 1u);
    EXPECT_EQ(loop.body[1].body[0].kind, Kind::TapAll);
    EXPECT_EQ(p.commands[9].line, 13);
    EXPECT_EQ(p.commands[10].key, "P001_Magnifier_Game/btnClose");
    EXPECT_DOUBLE_EQ(p.commands[10].seconds, 40);
    EXPECT_EQ(p.commands[10].body.size(), 2u);
}

TEST(Script, IncludesNameTheirOwnFileAndLines) {
    eng::test::TempFolder dir("petcare-script");
    const std::string folder = dir.slashed();
    // Each stream is a temporary that closes at the end of its statement, so the files are fully
    // written before loadScript reads them.
    std::ofstream(folder + "inner.txt") << "# the inner part\nwait 1\nbogus 2\n";
    std::ofstream(folder + "good.txt") << "frames 2\nlog in good\n";
    std::ofstream(folder + "outer.txt") << "include good.txt\ntap 1 1\n";
    std::ofstream(folder + "bad.txt") << "frames 1\ninclude inner.txt\n";
    std::ofstream(folder + "loop.txt") << "include loop.txt\n";

    ScriptParse good = loadScript(folder + "outer.txt");
    ASSERT_TRUE(good.ok) << good.error;
    ASSERT_EQ(good.commands.size(), 3u);
    // The include line makes no command itself. The included ones take its place, each with its
    // own file and the line within that file.
    EXPECT_EQ(good.commands[1].source, folder + "good.txt");
    EXPECT_EQ(good.commands[1].line, 2);
    EXPECT_EQ(good.commands[2].source, folder + "outer.txt");

    EXPECT_EQ(loadScript(folder + "bad.txt").error, folder + "inner.txt:3: unknown command 'bogus'");
    EXPECT_EQ(loadScript(folder + "loop.txt").error, folder + "loop.txt:1: includes nest deeper than 8 (a loop?)");
    // s.txt is never written: its name only gives the folder in which the relative include is
    // looked up.
    EXPECT_EQ(parseScript("include nowhere.txt\n", folder + "s.txt").error,
              folder + "s.txt:1: cannot read the included script " + folder + "nowhere.txt");
}

TEST(Script, MissingFileIsAnError) {
    ScriptParse p = loadScript("/nonexistent/petcare/script.txt");
    EXPECT_FALSE(p.ok);
    // No line number here, since no line was read.
    EXPECT_EQ(p.error, "/nonexistent/petcare/script.txt: cannot read the script");
}

}  // namespace
}  // namespace eng::host
