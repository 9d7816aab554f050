// Settings after the file was damaged between sessions: a saved game of two
// generations (an older one read whole at a start, so kept as the backup, and a
// newer one flushed over it) has its file overwritten in the middle, cut in half
// or deleted. A fresh load must give back every entry of the newer file that the
// damage did not touch, the older value (from the backup) for the entries it did,
// name both files in a log line, and write the recovered values whole at the next
// flush.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "tests/harness/LogCapture.h"
#include "tests/harness/TempFolder.h"

namespace eng {
namespace {

constexpr int kKeys = 30;

std::string key(int i) { return "outfit_slot_" + std::to_string(i); }
std::string older(int i) { return "older_item_" + std::to_string(i); }
std::string newer(int i) { return "newer_item_" + std::to_string(i); }

// Where each entry's pair (from its <key> to the end of its value) lies in the file.
std::map<std::string, std::pair<size_t, size_t>> pairRanges(const std::string& text) {
    std::map<std::string, std::pair<size_t, size_t>> ranges;
    for (size_t at = 0; (at = text.find("<key>", at)) != std::string::npos;) {
        const size_t keyEnd = text.find("</key>", at);
        const std::string name = text.substr(at + 5, keyEnd - at - 5);
        const size_t valueOpen = text.find('<', keyEnd + 6);
        const size_t closing = text.compare(valueOpen, 7, "<true/>") == 0 || text.compare(valueOpen, 8, "<false/>") == 0
                                   ? valueOpen
                                   : text.find("</", valueOpen + 1);
        const size_t end = text.find('>', closing) + 1;
        ranges[name] = {at, end};
        at = end;
    }
    return ranges;
}

struct Damage {
    const char* name;
    // Damages the file; returns the damaged byte range (empty when it is gone).
    std::pair<size_t, size_t> (*apply)(const std::string& path);
};

std::pair<size_t, size_t> overwriteTheMiddle(const std::string& path) {
    std::string bytes = test::TempFolder::read(path);
    std::mt19937 random(27);
    const size_t from = bytes.size() / 2 - 50;
    for (size_t i = from; i < from + 100; ++i) bytes[i] = static_cast<char>(random() & 0xff);
    test::TempFolder::write(path, bytes);
    return {from, from + 100};
}

std::pair<size_t, size_t> cutInHalf(const std::string& path) {
    const std::string bytes = test::TempFolder::read(path);
    test::TempFolder::write(path, bytes.substr(0, bytes.size() / 2));
    return {bytes.size() / 2, bytes.size()};
}

std::pair<size_t, size_t> removeTheFile(const std::string& path) {
    const size_t size = test::TempFolder::read(path).size();
    ::unlink(path.c_str());
    return {0, size};
}

void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

class SettingsDamage : public testing::TestWithParam<Damage> {
protected:
    std::string path() const { return dir.file("UserDefault.xml"); }

    // The older generation read whole at a start (so it becomes the backup), then
    // the newer one flushed over it; a key only the newer one has is the last one.
    void saveTwoGenerations() {
        {
            Settings first(path());
            for (int i = 0; i < kKeys - 1; ++i) first.setString(key(i), older(i));
            first.setInt("PetTag", 2);
            ASSERT_TRUE(first.flush());
        }
        Settings session(path());
        ASSERT_EQ(session.loadState(), Settings::LoadState::Loaded);
        for (int i = 0; i < kKeys; ++i) session.setString(key(i), newer(i));
        session.setInt("PetTag", 5);
        ASSERT_TRUE(session.flush());
    }

    test::TempFolder dir;
};

TEST_P(SettingsDamage, NewerEntriesTheDamageMissedAndTheBackupForTheRestComeBack) {
    saveTwoGenerations();
    const std::string whole = test::TempFolder::read(path());
    const auto ranges = pairRanges(whole);
    ASSERT_EQ(ranges.size(), static_cast<size_t>(kKeys + 1));
    const auto [from, to] = GetParam().apply(path());
    auto touched = [&](const std::string& name) {
        const auto [start, end] = ranges.at(name);
        return start < to && from < end;
    };

    test::LogCapture log;
    Settings s(path());
    EXPECT_TRUE(s.usedBackup());
    int fromFile = 0, fromBackup = 0;
    for (int i = 0; i < kKeys; ++i) {
        if (!touched(key(i))) {
            EXPECT_EQ(s.getString(key(i), "lost"), newer(i)) << key(i);
            ++fromFile;
        } else if (i < kKeys - 1) {
            EXPECT_EQ(s.getString(key(i), "lost"), older(i)) << key(i);
            ++fromBackup;
        } else {
            EXPECT_FALSE(s.has(key(i)));  // only the damaged file had it
        }
    }
    EXPECT_EQ(s.getInt("PetTag"), touched("PetTag") ? 2 : 5);
    std::printf("%s: %d outfit entries from the damaged file, %d from the backup, %d lost; PetTag from the %s\n",
                GetParam().name, fromFile, fromBackup, kKeys - fromFile - fromBackup,
                touched("PetTag") ? "backup" : "file");
    const bool gone = std::string(GetParam().name) == "Removed";
    EXPECT_EQ(s.salvagedEntries(), gone ? 0 : fromFile + (touched("PetTag") ? 0 : 1));
    EXPECT_EQ(log.count("Settings", {path(), s.backupPath()}), 1);
    if (!gone) {
        EXPECT_GT(fromFile, 0);
        EXPECT_GT(fromBackup, 0);
        EXPECT_EQ(s.loadState(), Settings::LoadState::SetAside);
        EXPECT_EQ(log.count("Settings", {"salvaged"}), 1);
    } else {
        EXPECT_EQ(s.loadState(), Settings::LoadState::FromBackup);
    }

    // What came back is written whole at the next flush.
    ASSERT_TRUE(s.flush());
    Settings again(path());
    EXPECT_EQ(again.loadState(), Settings::LoadState::Loaded);
    for (int i = 0; i < kKeys; ++i) EXPECT_EQ(again.getString(key(i), "absent"), s.getString(key(i), "absent"));
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsDamage,
                         testing::Values(Damage{"DamagedMiddle", overwriteTheMiddle}, Damage{"CutInHalf", cutInHalf},
                                         Damage{"Removed", removeTheFile}),
                         [](const testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

// With no backup (the file was never read whole) a damaged file still gives back
// what it can, and a file with nothing readable starts empty, as a first start.
TEST(SettingsSalvage, WithoutABackupTheReadablePairsAloneComeBack) {
    test::TempFolder dir;
    const std::string path = dir.file("UserDefault.xml");
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
        "<key>PetTag</key><integer>3</integer>\n"
        "<key>blank</key><string>&#32;</string>\n"
        "<key>muted</key><true/>\n"
        "<key>noise</key><string>a\x01\xff</string>\n"  // bytes no saved text holds
        "<key>count</key><integer>1\x93"
        "7</integer>\n"                                               // a number no longer a number
        "<key>x\x13<key>hat</key><string>hat_2 &amp; bow</string>\n"  // a key cut by the damage
        "<key>volume</key><real>0.5</real>\n"
        "<key>cut</key><string>half a val";
    test::TempFolder::write(path, text);
    test::LogCapture log;
    Settings s(path);
    EXPECT_EQ(s.loadState(), Settings::LoadState::SetAside);
    EXPECT_FALSE(s.usedBackup());
    EXPECT_EQ(s.salvagedEntries(), 5);
    EXPECT_EQ(s.getInt("PetTag"), 3);
    EXPECT_EQ(s.getString("blank"), " ");
    EXPECT_TRUE(s.getBool("muted"));
    EXPECT_EQ(s.getString("hat"), "hat_2 & bow");
    EXPECT_FLOAT_EQ(s.getFloat("volume"), 0.5f);
    EXPECT_FALSE(s.has("noise"));
    EXPECT_FALSE(s.has("count"));
    EXPECT_FALSE(s.has("cut"));
    EXPECT_EQ(log.count("Settings", {"5 entries salvaged", "no backup"}), 1);
    EXPECT_TRUE(s.hasUnsavedChanges());

    test::TempFolder::write(path, std::string("\x00\xff\x13garbage", 10));
    Settings nothing(path);
    EXPECT_EQ(nothing.salvagedEntries(), 0);
    EXPECT_FALSE(nothing.hasUnsavedChanges());
    EXPECT_FALSE(nothing.has("PetTag"));
}

// A backup that is itself damaged is not used (with a log line); the store then
// starts from what the file gives, as without one.
TEST(SettingsSalvage, ADamagedBackupIsNotUsed) {
    test::TempFolder dir;
    const std::string path = dir.file("UserDefault.xml");
    test::TempFolder::write(path + ".bak", "<plist><dict><key>PetTag</key><integer>4</int");
    test::LogCapture log;
    Settings s(path);
    EXPECT_EQ(s.loadState(), Settings::LoadState::NoFile);
    EXPECT_FALSE(s.has("PetTag"));
    EXPECT_EQ(log.count("Settings", {"backup", "cannot be used"}), 1);
}

// A file read whole becomes the backup; the backup is not rewritten when it is
// already the same, and a flush alone does not touch it.
TEST(SettingsBackup, IsTheLastFileReadWhole) {
    test::TempFolder dir;
    const std::string path = dir.file("UserDefault.xml");
    {
        Settings s(path);
        s.setInt("PetTag", 1);
        ASSERT_TRUE(s.flush());
        EXPECT_FALSE(test::TempFolder::exists(s.backupPath()));
    }
    const std::string first = test::TempFolder::read(path);
    Settings s(path);
    EXPECT_EQ(test::TempFolder::read(s.backupPath()), first);
    s.setInt("PetTag", 6);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(test::TempFolder::read(s.backupPath()), first);
    Settings again(path);
    EXPECT_EQ(again.getInt("PetTag"), 6);
    EXPECT_EQ(test::TempFolder::read(again.backupPath()), test::TempFolder::read(path));
}

// Temporaries of writers that were killed are cleared at load; one whose writer
// still runs (this process) is left alone.
TEST(SettingsBackup, TemporariesOfEndedWritersAreRemovedAtLoad) {
    test::TempFolder dir;
    const std::string path = dir.file("UserDefault.xml");
    const pid_t ended = [] {
        pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }();
    const std::string stale = path + ".tmp-" + std::to_string(ended) + "-3";
    const std::string running = path + ".tmp-" + std::to_string(::getpid()) + "-99999";
    test::TempFolder::write(stale, "<plist><dict><key>PetTag</key>");
    test::TempFolder::write(running, "<plist><dict>");
    Settings s(path);
    EXPECT_EQ(s.loadState(), Settings::LoadState::NoFile);
    EXPECT_FALSE(test::TempFolder::exists(stale));
    EXPECT_TRUE(test::TempFolder::exists(running));
}

}  // namespace
}  // namespace eng
