// The headless runners end to end. Built with the engine demo: a script of touches
// and waits runs and the screenshots it asks for are written at the screen size; a
// bad script line or a bad option stops it with exit code 2 and a message naming the
// problem. Built with the game: the run report (--stats), the splash's hand-over on
// the real clock (--wall), a quit that cuts a script short (exit 2 naming the line)
// unless expect-quit follows it, and the seeded monkey (same seed, same run; no
// warnings), scripts that find nodes on the page by key, and the card a computer
// shows where a phone would open the parents' page.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/render/Image.h"
#include "tests/harness/TempFolder.h"

namespace {

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.empty());
        dir_ = scratch_.slashed();
    }

    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ + name) << text;
        return dir_ + name;
    }
    // Runs the binary; returns its exit code and keeps what it wrote to stdout and stderr.
    int run(const std::string& args, const char* binary = PETCARE_HEADLESS_BIN) {
        std::string cmd = std::string("EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy PETCARE_ASSETS='") +
                          PETCARE_SOURCE_DIR "/assets' " PETCARE_RUNNER_EMULATOR " '" + binary + "' " + args + " 2>'" +
                          dir_ + "err.txt' >'" + dir_ + "out.txt'";
        int status = std::system(cmd.c_str());
        err_ = read("err.txt");
        out_ = read("out.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int runGame(const std::string& args) { return run(args, PETCARE_GAME_HEADLESS_BIN); }
    std::string read(const std::string& name) const {
        std::ifstream f(dir_ + name);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    // The report's "key value" lines.
    std::map<std::string, std::string> report(const std::string& name) const {
        std::map<std::string, std::string> values;
        std::istringstream in(read(name));
        for (std::string line; std::getline(in, line);) {
            size_t space = line.find(' ');
            values[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
        }
        return values;
    }
    static long long number(const std::string& text) { return std::atoll(text.c_str()); }
    // The ms of the first arrival of `page` in a pages_reached value ("101@3000 102@5400"), or -1.
    static long long arrivalOf(const std::string& pagesReached, int page) {
        std::string key = std::to_string(page) + "@";
        size_t at = pagesReached.find(key);
        return at == std::string::npos ? -1 : std::atoll(pagesReached.c_str() + at + key.size());
    }
    eng::test::TempFolder scratch_{"petcare-runner"};
    std::string dir_, err_, out_;
};

TEST_F(HeadlessRunnerTest, ScriptRunsAndWritesItsScreenshots) {
    std::string script = write("s.txt",
                               "# paint, drag the badge, cheer a pet\n"
                               "frames 10\n"
                               "drag 150 190 600 190 0.5\n"
                               "tap 384 600\n"
                               "background\nwait 1\nforeground\n"
                               "key back\n"
                               "screenshot " +
                                   dir_ +
                                   "mid.png\n"
                                   "wait 0.5\n");
    ASSERT_EQ(run("--size 480x854 --script '" + script + "' --frames 5 --screenshot '" + dir_ + "last.png'"), 0)
        << err_;
    for (const char* name : {"mid.png", "last.png"}) {
        eng::Image shot;
        ASSERT_TRUE(shot.initWithFile(dir_ + name)) << name;
        EXPECT_EQ(shot.width(), 480);
        EXPECT_EQ(shot.height(), 854);
        // The sky at the top of the screen is light blue, not the cleared black.
        const uint8_t* sky = shot.pixel(20, 20);
        EXPECT_GT(sky[2], 200) << name;
        EXPECT_GT(sky[1], 150) << name;
    }
}

TEST_F(HeadlessRunnerTest, ReportTellsThePageTheLiveObjectsAndTheMemory) {
    ASSERT_EQ(runGame("--frames 200 --stats '" + dir_ + "run.txt'"), 0) << err_;
    auto r = report("run.txt");
    EXPECT_EQ(r["page"], "101");
    EXPECT_EQ(r["frames"], "200");
    long long home = arrivalOf(r["pages_reached"], 101);
    EXPECT_GE(home, 3000) << r["pages_reached"];
    EXPECT_LE(home, 3017) << r["pages_reached"];
    for (const char* key :
         {"live_nodes", "live_textures", "texture_bytes", "draw_calls", "texture_binds", "state_changes", "rss_kb"})
        EXPECT_GT(number(r[key]), 0) << key;
    EXPECT_GT(number(r["state_changes"]), number(r["texture_binds"])) << "binds are some of the state changes";
    EXPECT_GE(number(r["texture_bytes"]), number(r["live_textures"]) * 4);
    EXPECT_GE(number(r["peak_rss_kb"]), number(r["rss_kb"]));
    EXPECT_EQ(r["warnings"], "0") << err_;
    EXPECT_EQ(r["errors"], "0") << err_;
}

TEST_F(HeadlessRunnerTest, WallClockSplashHandsOverNoSoonerThan3000Ms) {
    ASSERT_EQ(runGame("--wall --frames 200 --stats '" + dir_ + "run.txt'"), 0) << err_;
    auto r = report("run.txt");
    EXPECT_GE(arrivalOf(r["pages_reached"], 101), 3000) << r["pages_reached"];
    // Paced on the real clock: a slow frame drops a slot instead of piling up.
    EXPECT_GT(number(r["frames"]), 0);
    EXPECT_LE(number(r["frames"]), 200);
}

struct QuitRun {
    const char* name;
    const char* script;
    int exitCode;
    const char* message;  // in stderr; "" for none
};

class HeadlessRunnerQuit : public HeadlessRunnerTest, public ::testing::WithParamInterface<QuitRun> {};

// The back key on the home page asks to quit; the desktop Java side agrees on the next tick.
TEST_P(HeadlessRunnerQuit, QuitCutsTheScriptShortUnlessExpected) {
    const QuitRun& c = GetParam();
    EXPECT_EQ(runGame("--frames 5 --script '" + write("q.txt", c.script) + "'"), c.exitCode) << err_;
    if (*c.message) {
        EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRunnerQuit,
    ::testing::Values(
        QuitRun{"cutShort", "wait 4\nkey back\nframes 10\ntap 384 600\n", 2, "q.txt:3: the app quit during this line"},
        QuitRun{"lastLine", "wait 4\nkey back\nframes 10\n", 2, "q.txt:3: the app quit during this line"},
        QuitRun{"expected", "wait 4\nkey back\nframes 10\nexpect-quit\n", 0, ""},
        QuitRun{"expectedTooLate", "wait 4\nkey back\nframes 10\nwait 1\nexpect-quit\n", 2,
                "q.txt:3: the app quit during this line"},
        QuitRun{"neverQuit", "wait 4\ntap 384 600\nexpect-quit\n", 2, "q.txt:3: expect-quit: the app has not quit"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HeadlessRunnerTest, MonkeyIsSeededAndLeavesNoWarnings) {
    std::string script = write("m.txt", "wait 4\nmonkey 120 7\n");
    std::string summaries[2];
    for (std::string& summary : summaries) {
        ASSERT_EQ(runGame("--script '" + script + "' --stats '" + dir_ + "run.txt'"), 0) << err_;
        size_t at = out_.find("monkey: 120 touches");
        ASSERT_NE(at, std::string::npos) << out_;
        summary = out_.substr(at, out_.find("; RSS", at) - at);  // memory differs run to run
        auto r = report("run.txt");
        EXPECT_EQ(r["warnings"], "0") << err_;
        EXPECT_EQ(r["errors"], "0") << err_;
    }
    EXPECT_EQ(summaries[0], summaries[1]);
    EXPECT_NE(summaries[0].find("pages 101"), std::string::npos) << summaries[0];
}

// A soak's `memory` line tells the page, the resident memory and the live counts.
TEST_F(HeadlessRunnerTest, MemoryLineReportsThePageAndTheLiveCounts) {
    std::string script = write("mem.txt", "wait 4\nmemory\n");
    ASSERT_EQ(runGame("--script '" + script + "' --stats '" + dir_ + "run.txt'"), 0) << err_;
    auto r = report("run.txt");
    const std::string want = "mem.txt:2: memory: page 101, RSS ";
    size_t at = out_.find(want);
    ASSERT_NE(at, std::string::npos) << out_;
    std::string line = out_.substr(at, out_.find('\n', at) - at);
    EXPECT_NE(line.find(", " + r["live_nodes"] + " nodes, " + r["live_textures"] + " textures (" + r["texture_bytes"] +
                        " bytes)"),
              std::string::npos)
        << line;
}

// A time limit (timeout, a CI job's end) stops a run with SIGTERM; the sound
// library must not swallow the signal for a window's quit event nobody reads.
TEST_F(HeadlessRunnerTest, TermSignalStopsTheRunner) {
    std::string script = write("long.txt", "wait 3600\n");
    std::string cmd = std::string("EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy PETCARE_ASSETS='") +
                      PETCARE_SOURCE_DIR "/assets' timeout --signal=TERM --kill-after=20 5 " PETCARE_RUNNER_EMULATOR
                                         " '" PETCARE_GAME_HEADLESS_BIN "' --script '" +
                      script + "' >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 124) << "137: the runner ignored SIGTERM and had to be killed";
}

// On a phone "For Parents" opens a page of the phone's own; here a card says so,
// holds the touches while it is up (a tap closes it) and none once it has gone.
TEST_F(HeadlessRunnerTest, ForParentsShowsItsCardThenLetsTouchesThrough) {
    std::string script = write("p.txt",
                               "wait-page 101 5\n"
                               "tap-node forParents\n"
                               "frames 2\n"
                               "screenshot " +
                                   dir_ +
                                   "card.png\n"
                                   "tap-node start\n"  // held by the card, which closes
                                   "wait 1\n"
                                   "expect-page 101\n"
                                   "screenshot " +
                                   dir_ +
                                   "closed.png\n"
                                   "tap-node forParents\n"
                                   "wait 3.5\n"  // longer than the card stays
                                   "tap-node start\n"
                                   "wait-page 102 3\n"
                                   "log through to the pet choice\n");
    ASSERT_EQ(runGame("--log info --size 540x960 --script '" + script + "'"), 0) << err_;
    EXPECT_NE(out_.find("p.txt:13: through to the pet choice"), std::string::npos) << out_;
    EXPECT_NE(err_.find("I/PhoneActionCard: A phone would open the page for parents: https://"), std::string::npos)
        << err_;
    eng::Image card, closed;
    ASSERT_TRUE(card.initWithFile(dir_ + "card.png"));
    ASSERT_TRUE(closed.initWithFile(dir_ + "closed.png"));
    // Left of the middle, where the card lies over the page: its cream, then the page again.
    const uint8_t* on = card.pixel(card.width() / 8, card.height() / 2);
    EXPECT_GT(on[0], 235);
    EXPECT_GT(on[1], 230);
    EXPECT_GT(on[2], 210);
    EXPECT_LT(on[2], 245) << "cream, not white";
    const uint8_t* off = closed.pixel(closed.width() / 8, closed.height() / 2);
    EXPECT_GT(std::abs(on[0] - off[0]) + std::abs(on[1] - off[1]) + std::abs(on[2] - off[2]), 60);
}

struct PageRun {
    const char* name;
    const char* script;
    int exitCode;
    const char* message;  // in stderr (or, for a pass, in stdout)
};

class HeadlessRunnerPage : public HeadlessRunnerTest, public ::testing::WithParamInterface<PageRun> {};

// Scripts that find what they touch on the home page and the pet choice by its key.
TEST_P(HeadlessRunnerPage, FindsNodesByKeyOrSaysWhyNot) {
    const PageRun& c = GetParam();
    EXPECT_EQ(runGame("--script '" + write("p.txt", c.script) + "'"), c.exitCode) << err_;
    EXPECT_NE((c.exitCode == 0 ? out_ : err_).find(c.message), std::string::npos) << err_ << out_;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRunnerPage,
    ::testing::Values(
        // The start button opens the pet choice; tapping the cat stores it and opens its window.
        PageRun{"foundKey",
                "wait-page 101 5\ntap-node start\nwait-page 102 3\nexpect-page 102\ntap-node pet_3\n"
                "wait 1\nexpect-setting PetTag 3\ntap-node but_2\nlog chose the cat\n",
                0, "p.txt:9: chose the cat"},
        PageRun{"missingKey", "wait-page 101 5\ntap-node pet_9\n", 2, "p.txt:2: no node 'pet_9' on the page"},
        // The home page hides the placeholders its animals stand on.
        PageRun{"hiddenKey", "wait-page 101 5\ntap-node pet_1\n", 2, "p.txt:2: 'pet_1' is hidden"},
        // The home page parks its menu out of sight.
        PageRun{"hiddenMenu", "wait-page 101 5\ntap-node menu:home\n", 2, "p.txt:2: 'menu:home' is hidden"},
        PageRun{"unknownMenuItem", "wait-page 101 5\ntap-node menu:exit\n", 2, "p.txt:2: unknown menu item 'exit'"},
        // On the pet choice the menu folds out and its home item goes back to the home page.
        PageRun{"menuItem",
                "wait-page 101 5\ntap-node start\nwait-page 102 3\ntap-node menu:menu\nwait 0.5\n"
                "tap-node menu:home\nwait-page 101 3\nlog home again\n",
                0, "p.txt:8: home again"},
        PageRun{"waitPageTimeout", "wait 4\nwait-page 103 1\n", 2,
                "p.txt:2: wait-page: page 103 did not come within 1 s (page 101 is on screen)"},
        PageRun{"wrongPage", "wait 4\nexpect-page 102\n", 2, "p.txt:2: expect-page: page 101 is on screen, not 102"},
        PageRun{"settingNotSet", "wait 4\nexpect-setting PetTag 2\n", 2,
                "p.txt:2: expect-setting: 'PetTag' is not set (wanted '2')"},
        PageRun{"waitNodeTimeout", "wait-page 101 5\nwait-node pet_9 0.5\n", 2,
                "p.txt:2: wait-node: not there within 0.5 s: no node 'pet_9' on the page"},
        // The launch asks for the banner, the more-games data, the rating check and an
        // advert, and says the native splash is over.
        PageRun{"bridgeAtLaunch", "wait-page 101 5\nexpect-bridge 13 21 22 41 14\nexpect-bridge none\nlog launched\n",
                0, "p.txt:4: launched"},
        PageRun{"bridgeMismatch", "wait-page 101 5\nexpect-bridge 14\n", 2,
                "p.txt:2: expect-bridge: the game sent 13 21 22 41 14, not 14"},
        PageRun{"forEachPet",
                "wait-page 101 5\ntap-node start\nwait-page 102 3\nfor-each selectScene/pet_\n  log at $\nend\n", 0,
                "p.txt:5: at selectScene/pet_6"},
        // Nothing ever takes the start button away: the loop runs out of time.
        PageRun{"whileTimeout", "wait-page 101 5\nwhile start 1\n  frames 10\nend\n", 2,
                "p.txt:2: while: 'start' still there after 1 s"},
        PageRun{"forEachFailure",
                "wait-page 101 5\ntap-node start\nwait-page 102 3\nfor-each selectScene/pet_\n  tap-node nosuch\nend\n",
                2, "p.txt:5: no node 'nosuch' on the page (for-each at selectScene/pet_1)"},
        // In the care room: the costume dragged into the basket by keys, then a tool
        // off the shelf's window, scrolled into it.
        PageRun{"costumeByKeys",
                "wait-page 101 5\ntap-node start\nwait-page 102 3\ntap-node pet_2\nwait 1\ntap-node but_1\n"
                "wait-page 103 5\nwait 1.2\ntap-node P001_Story/btnClose\nwait 1\nexpect-gone P001/clothesIn\n"
                "drag-path 0.6 P001/clothesOn P001/basket1\nwait 0.2\nexpect-gone P001/clothesOn\nwait 3\n"
                "expect-gone item:6\nscroll-to item:6\ntap-node item:6\nlog costume off\n",
                0, "p.txt:19: costume off"},
        PageRun{"itemOffTheShelf",
                "wait-page 101 5\ntap-node start\nwait-page 102 3\ntap-node pet_2\nwait 1\ntap-node but_1\n"
                "wait-page 103 5\nwait 1.2\ntap-node P001_Story/btnClose\nwait 1\n"
                "drag-path 0.6 P001/clothesOn P001/basket1\nwait 3\ntap-node item:9\n",
                2, "p.txt:13: 'item:9' is off the screen"}),
    [](const auto& p) { return std::string(p.param.name); });

struct BadRun {
    const char* name;
    const char* script;  // null: no script
    const char* args;
    const char* message;
};

class HeadlessRunnerBad : public HeadlessRunnerTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(HeadlessRunnerBad, ExitsWithTwoAndSaysWhy) {
    const BadRun& c = GetParam();
    std::string args = c.args;
    if (c.script) args += " --script '" + write("bad.txt", c.script) + "'";
    EXPECT_EQ(run(args), 2);
    EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadlessRunnerBad,
                         ::testing::Values(BadRun{"unknownCommand", "frames 2\nhop 1 2\n", "",
                                                  "bad.txt:2: unknown command 'hop'"},
                                           BadRun{"releaseNotDown", "up 4 10 10\n", "", "bad.txt:1: finger not down"},
                                           BadRun{"badSize", nullptr, "--size 12", "--size wants WxH"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
