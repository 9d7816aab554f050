// Settings on a full disk: the child process may only write files of a few KB
// (RLIMIT_FSIZE, the same EFBIG/ENOSPC path a full phone takes), so its flush fails
// part-way through the temporary file. The old file must stay whole, the values must
// stay in memory and a later flush, with room again, must write them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include "engine/io/Settings.h"
#include "tests/engine/io/ChildProcess.h"
#include "tests/harness/LogCapture.h"
#include "tests/harness/TempFolder.h"

namespace eng {
namespace {

TEST(SettingsFullDisk, FailedFlushKeepsOldFileAndValues) {
    test::TempFolder dir;
    const std::string path = dir.file("UserDefault.xml");
    {
        Settings s(path);
        s.setInt("PetTag", 2);
        ASSERT_TRUE(s.flush());
    }
    const std::string oldBytes = test::TempFolder::read(path);

    test::ChildProcess child([&](test::ChildProcess& me) {
        test::LogCapture log;
        Settings s(path);
        s.setInt("PetTag", 5);
        s.setString("clothes", std::string(64 * 1024, 'x'));  // far more than the limit

        ::signal(SIGXFSZ, SIG_IGN);  // turn the size limit into a failed write
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        rlimit tight = limit;
        tight.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &tight);

        bool first = s.flush();
        bool intact = test::TempFolder::read(path) == oldBytes;
        bool noTemp = true;
        for (auto& name : dir.list()) noTemp = noTemp && name.find(".tmp") == std::string::npos;
        bool kept = s.getInt("PetTag") == 5 && s.hasUnsavedChanges();
        int logged = log.count("Settings", {"flush of", "failed", "old file is unchanged"});

        ::setrlimit(RLIMIT_FSIZE, &limit);
        bool second = s.flush();
        me.report("first=" + std::to_string(first) + " intact=" + std::to_string(intact) +
                  " noTemp=" + std::to_string(noTemp) + " kept=" + std::to_string(kept) +
                  " logged=" + std::to_string(logged) + " second=" + std::to_string(second));
    });
    ASSERT_TRUE(child.started());
    int status = 0;
    EXPECT_EQ(child.wait(&status), "first=0 intact=1 noTemp=1 kept=1 logged=1 second=1");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Settings after(path);
    EXPECT_EQ(after.getInt("PetTag"), 5);
    EXPECT_EQ(after.getString("clothes").size(), 64u * 1024u);
}

// On a full disk the backup cannot be kept: the load is as it was without one,
// with a log line, and nothing half-written is left.
TEST(SettingsFullDisk, ABackupThatCannotBeWrittenLeavesTheLoadAsItWas) {
    test::TempFolder dir;
    const std::string path = dir.file("UserDefault.xml");
    {
        Settings s(path);
        s.setInt("PetTag", 3);
        ASSERT_TRUE(s.flush());
    }
    test::ChildProcess child([&](test::ChildProcess& me) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit full{};
        ::getrlimit(RLIMIT_FSIZE, &full);
        full.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &full);
        test::LogCapture log;
        Settings s(path);
        me.report("loaded=" + std::to_string(s.loadState() == Settings::LoadState::Loaded) +
                  " pet=" + std::to_string(s.getInt("PetTag")) +
                  " logged=" + std::to_string(log.count("Settings", {"could not keep", ".bak"})));
    });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.wait(), "loaded=1 pet=3 logged=1");
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"UserDefault.xml"}));
}

TEST(SettingsProtected, UnreadableFileIsNeverWrittenOver) {
    test::TempFolder dir;
    // A folder where the file should be: it exists but cannot be read as a file,
    // and renaming it aside is the one thing we may not do blindly either way.
    const std::string path = dir.file("UserDefault.xml");
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    test::LogCapture log;
    Settings s(path);
    EXPECT_EQ(s.loadState(), Settings::LoadState::Protected);
    EXPECT_EQ(log.count("Settings", {"cannot be read", "not writing over it"}), 1);
    s.setInt("PetTag", 1);
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(log.count("Settings", {"not flushing"}), 1);
    EXPECT_TRUE(s.hasUnsavedChanges());
    ::rmdir(path.c_str());
}

TEST(SettingsProtected, AnUnreadableFileWithABackupStartsFromItAndStillIsNotWrittenOver) {
    test::TempFolder dir;
    const std::string path = dir.file("UserDefault.xml");
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    test::TempFolder::write(path + ".bak", "<plist><dict><key>PetTag</key><integer>4</integer></dict></plist>");
    test::LogCapture log;
    Settings s(path);
    EXPECT_EQ(s.loadState(), Settings::LoadState::Protected);
    EXPECT_TRUE(s.usedBackup());
    EXPECT_EQ(s.getInt("PetTag"), 4);
    EXPECT_EQ(log.count("Settings", {"cannot be read", "from its backup", ".bak", "not writing over it"}), 1);
    EXPECT_FALSE(s.flush());
    ::rmdir(path.c_str());
}

}  // namespace
}  // namespace eng
