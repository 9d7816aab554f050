// The headless runner (built with the engine demo) end to end: a script of touches and waits runs and
// the screenshots it asks for are written at the screen size; a bad script line or
// a bad option stops it with exit code 2 and a message naming the problem.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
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
    // Runs the binary; returns its exit code and keeps what it wrote to stderr.
    int run(const std::string& args) {
        std::string cmd = "EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy PETCARE_ASSETS='" PETCARE_SOURCE_DIR
                          "/assets' '" PETCARE_HEADLESS_BIN "' " + args + " 2>'" + dir_ + "err.txt' >/dev/null";
        int status = std::system(cmd.c_str());
        std::ifstream e(dir_ + "err.txt");
        err_.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    eng::test::TempFolder scratch_{"petcare-runner"};
    std::string dir_, err_;
};

TEST_F(HeadlessRunnerTest, ScriptRunsAndWritesItsScreenshots) {
    std::string script = write("s.txt",
                               "# paint, drag the badge, cheer a pet\n"
                               "frames 10\n"
                               "drag 150 190 600 190 0.5\n"
                               "tap 384 600\n"
                               "background\nwait 1\nforeground\n"
                               "key back\n"
                               "screenshot " + dir_ + "mid.png\n"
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

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRunnerBad,
    ::testing::Values(BadRun{"unknownCommand", "frames 2\nhop 1 2\n", "", "bad.txt:2: unknown command 'hop'"},
                      BadRun{"releaseNotDown", "up 4 10 10\n", "", "bad.txt:1: finger not down"},
                      BadRun{"badSize", nullptr, "--size 12", "--size wants WxH"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
