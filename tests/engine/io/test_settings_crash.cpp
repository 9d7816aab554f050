// Settings under power-cut conditions: a child process flushes numbered generations
// (every key holds the generation number) and is killed with SIGKILL at random
// moments. After every kill a fresh load must see exactly one whole generation, no
// older than the last one the child reported as flushed. Fixed seed; the kill
// moments spread over the child's load, its writes, its fsyncs and its renames.
// And two processes flushing one file at once: every flush of both must succeed,
// and the file left is the last whole flush of one of them.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "engine/io/Settings.h"
#include "tests/engine/io/ChildProcess.h"
#include "tests/harness/TempFolder.h"

namespace eng {
namespace {

constexpr int kKeys = 300;
constexpr int kKills = 300;

std::string keyName(int i) { return "generation_key_" + std::to_string(i); }

void flushGenerationsForever(const std::string& path, test::ChildProcess& me) {
    Settings s(path);
    int generation = s.getInt(keyName(0));
    for (;;) {
        ++generation;
        for (int i = 0; i < kKeys; ++i) s.setInt(keyName(i), generation);
        if (s.flush()) me.report(std::to_string(generation) + "\n");
    }
}

// The highest generation in complete lines of the child's report.
int lastReported(const std::string& report, int previous) {
    int last = previous;
    size_t start = 0;
    for (size_t nl; (nl = report.find('\n', start)) != std::string::npos; start = nl + 1)
        last = std::max(last, std::stoi(report.substr(start, nl - start)));
    return last;
}

TEST(SettingsCrash, KilledFlushesAlwaysLeaveOneWholeGeneration) {
    test::TempFolder dir;
    const std::string path = dir.file("UserDefault.xml");
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> killAfterUs(0, 8000);

    int confirmed = 0;  // last generation any child reported as flushed
    int known = 0;      // the newest generation seen or confirmed so far
    int killsMidWrite = 0;
    for (int round = 0; round < kKills; ++round) {
        test::ChildProcess child([&](test::ChildProcess& me) { flushGenerationsForever(path, me); });
        ASSERT_TRUE(child.started());
        ::usleep(static_cast<useconds_t>(killAfterUs(random)));
        ::kill(child.pid(), SIGKILL);
        int status = 0;
        confirmed = lastReported(child.wait(&status), confirmed);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        for (auto& name : dir.list()) killsMidWrite += name.find(".tmp-") != std::string::npos ? 1 : 0;

        Settings reloaded(path);
        if (confirmed == 0 && reloaded.loadState() == Settings::LoadState::NoFile) continue;
        ASSERT_EQ(reloaded.loadState(), Settings::LoadState::Loaded) << "round " << round;
        const int seen = reloaded.getInt(keyName(0), -1);
        for (int i = 1; i < kKeys; ++i)
            ASSERT_EQ(reloaded.getInt(keyName(i), -1), seen) << "round " << round << " key " << i;
        ASSERT_FALSE(reloaded.has(keyName(kKeys)));
        // A generation renamed into place just before the kill, but not yet reported,
        // counts too: the next child starts from it.
        const int floor = std::max(known, confirmed);
        ASSERT_GE(seen, floor) << "round " << round;
        ASSERT_LE(seen, floor + 1) << "round " << round;
        known = seen;
    }
    EXPECT_GT(confirmed, 0);
    // Nothing was ever judged corrupt: a kill never leaves a torn file behind.
    for (auto& name : dir.list()) EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;
    RecordProperty("generations", confirmed);
    RecordProperty("killsMidWrite", killsMidWrite);
    std::printf("%d generations confirmed; %d of %d kills left a temporary file\n", confirmed, killsMidWrite, kKills);
}

// Both writers wait on one pipe, so their flushes start together and overlap.
TEST(SettingsTwoProcesses, EveryFlushSucceedsAndTheLastWholeOneWins) {
    constexpr int kFlushes = 150;
    test::TempFolder dir;
    const std::string path = dir.file("UserDefault.xml");
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    auto writer = [&](int id) {
        return [&, id](test::ChildProcess& me) {
            ::close(go[1]);
            char c;
            while (::read(go[0], &c, 1) > 0) {
            }
            Settings s(path);
            int failed = 0;
            for (int generation = 1; generation <= kFlushes; ++generation) {
                for (int i = 0; i < kKeys / 10; ++i) s.setInt(keyName(i), id * 100000 + generation);
                failed += s.flush() ? 0 : 1;
            }
            me.report(std::to_string(failed));
        };
    };
    test::ChildProcess first(writer(1)), second(writer(2));
    ASSERT_TRUE(first.started() && second.started());
    ::close(go[0]);
    ::close(go[1]);  // the end of the pipe lets both go
    EXPECT_EQ(first.wait(), "0");
    EXPECT_EQ(second.wait(), "0");

    Settings after(path);
    ASSERT_EQ(after.loadState(), Settings::LoadState::Loaded);
    const int last = after.getInt(keyName(0));
    EXPECT_TRUE(last == 100000 + kFlushes || last == 200000 + kFlushes) << last;
    for (int i = 1; i < kKeys / 10; ++i) EXPECT_EQ(after.getInt(keyName(i)), last) << i;
    for (auto& name : dir.list()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

}  // namespace
}  // namespace eng
