// Settings: typed values with defaults, surviving a reload, and a bad file set
// aside (never replaced) with a log line.
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "tests/harness/LogCapture.h"
#include "tests/harness/TempFolder.h"

namespace eng {
namespace {

// Exercises Settings against a real file in a temporary folder, made anew for each fixture test so
// that it starts without one. Setters change only memory; flush writes the file, and a second
// Settings built on the same path shows what truly reached the disk. The load state tells apart a
// missing file, a loaded one, and a bad one that was moved aside, after which the store starts
// empty. The instance tests go through the process-wide FileUtils instead, whose writable folder
// decides which file is used.
class SettingsFile : public testing::Test {
protected:
    std::string path() const { return dir.file("UserDefault.xml"); }
    test::TempFolder dir;
};

TEST_F(SettingsFile, AbsentKeysGiveTheDefaults) {
    Settings s(path());
    EXPECT_EQ(s.loadState(), Settings::LoadState::NoFile);
    EXPECT_TRUE(s.getBool("isBGMusicMute", true));
    EXPECT_FALSE(s.getBool("isBGMusicMute"));
    EXPECT_EQ(s.getInt("PetTag", 3), 3);
    EXPECT_FLOAT_EQ(s.getFloat("vol", 0.25f), 0.25f);
    EXPECT_DOUBLE_EQ(s.getDouble("t", -1.5), -1.5);
    EXPECT_EQ(s.getString("name", "none"), "none");
    // Asking with a default must not store it, so the key is still absent after the reads.
    EXPECT_FALSE(s.has("PetTag"));
}

TEST_F(SettingsFile, EveryTypeSurvivesAReload) {
    {
        Settings s(path());
        s.setBool("shuauaFinish", true);
        s.setBool("off", false);
        s.setInt("PetTag", 4);
        // The lowest int is written as a difference because 2147483648 does not fit an int before
        // the minus sign is applied.
        s.setInt("negative", -2147483647 - 1);
        s.setFloat("volume", 0.1f);
        s.setDouble("stamp", 1.0 / 3.0);
        s.setString("clothes", "hat_2 & <bow>");
        s.setString("blank", "");
        EXPECT_TRUE(s.hasUnsavedChanges());
        ASSERT_TRUE(s.flush());
        EXPECT_FALSE(s.hasUnsavedChanges());
    }
    Settings again(path());
    EXPECT_EQ(again.loadState(), Settings::LoadState::Loaded);
    EXPECT_TRUE(again.getBool("shuauaFinish"));
    // The default is true so that false has to come from the file.
    EXPECT_FALSE(again.getBool("off", true));
    EXPECT_EQ(again.getInt("PetTag"), 4);
    EXPECT_EQ(again.getInt("negative"), -2147483647 - 1);
    // Exact comparison: the written digits must lead back to the very same float and double, not
    // to close ones.
    EXPECT_EQ(again.getFloat("volume"), 0.1f);
    EXPECT_EQ(again.getDouble("stamp"), 1.0 / 3.0);
    EXPECT_EQ(again.getString("clothes"), "hat_2 & <bow>");
    EXPECT_TRUE(again.has("blank"));
    EXPECT_EQ(again.getString("blank", "x"), "");
    // The file is a readable property list.
    EXPECT_NE(test::TempFolder::read(path()).find("<real>0.1</real>"), std::string::npos);
}

TEST_F(SettingsFile, BlankAndPaddedTextSurvivesASaveAndAFreshLoad) {
    const std::vector<std::string> texts = {"\t", "\n", "  ", " \t\n ", "\r", "\r\n", "  a", "b\t", "\n c \n"};
    {
        Settings s(path());
        for (size_t i = 0; i < texts.size(); ++i) {
            s.setString("value " + std::to_string(i), texts[i]);
            s.setInt(texts[i], static_cast<int>(i));  // the same text as a key
        }
        ASSERT_TRUE(s.flush());
    }
    Settings again(path());
    ASSERT_EQ(again.loadState(), Settings::LoadState::Loaded);
    for (size_t i = 0; i < texts.size(); ++i) {
        // No stored text is "lost" and no index is -1, so a missing key cannot pass for a value.
        EXPECT_EQ(again.getString("value " + std::to_string(i), "lost"), texts[i]) << "value " << i;
        EXPECT_EQ(again.getInt(texts[i], -1), static_cast<int>(i)) << "key \"" << texts[i] << "\"";
    }
}

TEST_F(SettingsFile, ValuesWithoutFlushAreNotOnDisk) {
    Settings s(path());
    s.setInt("PetTag", 2);
    EXPECT_EQ(s.getInt("PetTag"), 2);
    // Opened while s still holds its unsaved change, so it can see only the disk.
    Settings other(path());
    EXPECT_FALSE(other.has("PetTag"));
}

TEST_F(SettingsFile, RemoveAndOverwriteAcrossTypes) {
    Settings s(path());
    s.setInt("k", 5);
    s.setString("k", "12");
    EXPECT_EQ(s.getInt("k"), 12);  // a stored string converts like any plist value
    s.setInt("gone", 1);
    s.remove("gone");
    ASSERT_TRUE(s.flush());
    Settings again(path());
    EXPECT_EQ(again.getString("k"), "12");
    EXPECT_FALSE(again.has("gone"));
}

TEST_F(SettingsFile, EmptyKeyIsRefusedWithALogLine) {
    test::LogCapture log;
    Settings s(path());
    s.setInt("", 1);
    EXPECT_FALSE(s.has(""));
    // A refused write must not mark the store as changed.
    EXPECT_FALSE(s.hasUnsavedChanges());
    EXPECT_EQ(log.count("Settings", {"empty key"}), 1);
}

TEST_F(SettingsFile, LeftoverTemporaryFileIsIgnored) {
    {
        Settings s(path());
        s.setInt("PetTag", 6);
        ASSERT_TRUE(s.flush());
    }
    // The leftover is cut short and holds 1, the real file 6: getting 6 with no warning shows that
    // the leftover was neither loaded nor judged corrupt.
    test::TempFolder::write(path() + ".tmp", "<plist><dict><key>PetTag</key><integer>1</integer>");
    test::LogCapture log;
    Settings again(path());
    EXPECT_EQ(again.loadState(), Settings::LoadState::Loaded);
    EXPECT_EQ(again.getInt("PetTag"), 6);
    EXPECT_EQ(log.warnings(), 0);
}

TEST(SettingsInstance, LivesInTheWritableFolder) {
    test::TempFolder dir;
    // Comes before the call to instance(), whose path is built from this folder.
    FileUtils::instance().setWritablePath(dir.path());
    EXPECT_EQ(Settings::instance().path(), dir.path() + "/UserDefault.xml");
}

// The bytes are a std::string, not a C string, because one row contains a zero byte.
struct BadFile {
    const char* name;
    std::string bytes;
};

std::string goodFileTornInHalf() {
    std::string full =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>PetTag</key><integer>3</integer><key>isEffectMute</key><integer>1</integer></dict></plist>\n";
    // The text is 162 bytes long, so the cut at 81 falls inside the closing tag of the first key.
    return full.substr(0, full.size() / 2);
}

class SettingsBadFile : public SettingsFile, public testing::WithParamInterface<BadFile> {};

// The bad bytes move to a numbered name, the path becomes free, and a later flush writes a new
// file there without touching the copy.
TEST_P(SettingsBadFile, IsSetAsideReportedAndNeverReplaced) {
    const std::string bytes = GetParam().bytes;
    test::TempFolder::write(path(), bytes);
    test::LogCapture log;

    Settings s(path());
    EXPECT_EQ(s.loadState(), Settings::LoadState::SetAside);
    EXPECT_EQ(s.setAsidePath(), path() + ".corrupt-1");
    EXPECT_FALSE(s.has("PetTag"));
    EXPECT_EQ(log.count("Settings", {"UserDefault.xml is corrupt", "kept as", ".corrupt-1"}), 1);
    EXPECT_EQ(test::TempFolder::read(path() + ".corrupt-1"), bytes);
    EXPECT_FALSE(test::TempFolder::exists(path()));

    s.setInt("PetTag", 5);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(test::TempFolder::read(path() + ".corrupt-1"), bytes);

    // A second bad file goes beside the first one, not over it.
    test::TempFolder::write(path(), bytes);
    Settings second(path());
    // The name ending in 1 is taken, so the next number is used and both copies survive.
    EXPECT_EQ(second.setAsidePath(), path() + ".corrupt-2");
    EXPECT_EQ(test::TempFolder::read(path() + ".corrupt-1"), bytes);
    EXPECT_EQ(test::TempFolder::read(path() + ".corrupt-2"), bytes);
}

// Garbage needs the explicit length of 10, as its first byte is zero and would otherwise end the
// string at once. TrailingJunk holds a complete document followed by a second opening tag, so
// reading up to the first closing tag is not enough.
INSTANTIATE_TEST_SUITE_P(Table, SettingsBadFile,
                         testing::Values(BadFile{"Empty", ""}, BadFile{"Torn", goodFileTornInHalf()},
                                         BadFile{"Garbage", std::string("\x00\xff\x13garbage", 10)},
                                         BadFile{"WrongRoot", "<plist><array><integer>1</integer></array></plist>"},
                                         BadFile{"TrailingJunk", "<plist><dict/></plist><plist>"}),
                         [](const testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace eng

// instance() is asked again after each change of folder instead of being kept in a reference,
// because its contents depend on the folder set at that moment: k is 1 under a, absent under b,
// and 1 again under a.
TEST(SettingsInstance, FollowsTheWritableFolder) {
    // Asking for the folder before setting one would make the player's default one.
    auto& files = eng::FileUtils::instance();
    eng::test::TempFolder folderA("petcare-settings-a"), folderB("petcare-settings-b");
    ASSERT_FALSE(folderA.empty() || folderB.empty());
    const std::string a = folderA.path(), b = folderB.path();
    files.setWritablePath(a);
    eng::Settings::instance().setInt("k", 1);
    files.setWritablePath(b);
    EXPECT_EQ(eng::Settings::instance().getInt("k", -1), -1);  // a fresh folder, a fresh store
    files.setWritablePath(a);
    EXPECT_EQ(eng::Settings::instance().getInt("k", -1), 1);  // flushed when the folder changed
}
