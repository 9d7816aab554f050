// QmMenuPListInfo on real property-list files: the entries and their fields, the
// first match by name, the folders, and files or entries that are missing, broken
// or of the wrong kind (each an empty answer with a log line).
#include <gtest/gtest.h>

#include "chrome/QmMenuPListInfo.h"
#include "tests/chrome/ChromeTestSupport.h"

namespace chrometest {
namespace {

using chrometest::operator<<;  // case names in test output

// The slash at the end matters twice: file names are appended to this directly, and getMenuPath()
// is expected to return exactly this string.
const std::string kData = std::string(PETCARE_TEST_DATA) + "/";

// Adds nothing to ChromeTest; it gives both parameterised fixtures below a common base.
class MenuPListInfoTest : public ChromeTest {};

TEST_F(MenuPListInfoTest, ReadsEveryFieldOfTheEntries) {
    QmMenuPListInfo info(kData + "menu.plist");
    // The count includes entry 3, which is not a dictionary, so valid indexes run from 0 to 3.
    EXPECT_EQ(info.getMenuCount(), 4);
    EXPECT_EQ(info.getMenuItemName(0), "hats");
    EXPECT_EQ(info.getMenuItemCount(0), 12);
    EXPECT_EQ(info.getMenuItemCount(1), 5);
    EXPECT_EQ(info.getMenuItemCount(2), 0) << "a count that is no number";
    EXPECT_TRUE(info.haveBackButton(0));
    EXPECT_FALSE(info.haveBackButton(1)) << "an empty flag means no";
    EXPECT_FALSE(info.haveBackButton(2)) << "an absent flag means no";
    EXPECT_TRUE(info.haveSubMenuItems(0));
    EXPECT_FALSE(info.haveSubMenuItems(1));
    // Must be an ASSERT: the next line indexes into the value, which only makes sense for an
    // array.
    ASSERT_TRUE(info.getSubMenuItemsInfo(0).isArray());
    EXPECT_EQ(info.getSubMenuItemsInfo(0).at(0)["name"].asString(), "caps");
    EXPECT_TRUE(info.getMenuItemInfo(1).isDictionary());
    EXPECT_EQ(info.getMenuItemInfo(1)["name"].asString(), "shoes");
}

TEST_F(MenuPListInfoTest, FindsTheFirstEntryByNameAndBuildsTheFolders) {
    QmMenuPListInfo info(kData + "menu.plist");
    EXPECT_EQ(info.getMenuItemIndexByName("hats"), 0);
    EXPECT_EQ(info.getMenuItemIndexByName("shoes"), 1);
    // An unknown name gives -1, an index the getters answer with empty values, as the "negative"
    // case below checks.
    EXPECT_EQ(info.getMenuItemIndexByName("gloves"), -1);
    EXPECT_EQ(info.getMenuPath(), kData);
    // An entry's folder is the menu's folder, its name and a slash: entry 1, "shoes", gives kData
    // + "shoes/".
    EXPECT_EQ(info.getMenuItemPath(1), kData + "shoes/");
}

struct BadEntryCase {
    const char* name;
    int index;
    const char* logged;
};

// WithParamInterface only adds the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
class MenuPListInfoBadEntryTest : public MenuPListInfoTest, public ::testing::WithParamInterface<BadEntryCase> {};

TEST_P(MenuPListInfoBadEntryTest, AnEntryThatIsNotThereAnswersEmptyWithALogLine) {
    const BadEntryCase& c = GetParam();
    QmMenuPListInfo info(kData + "menu.plist");
    captureWarnings();
    EXPECT_EQ(info.getMenuItemName(c.index), "") << c.name;
    // Checked straight after getMenuItemName, the only getter whose log line is tested; the later
    // ones are checked just for their empty answers.
    EXPECT_TRUE(warned(c.logged)) << c.name;
    EXPECT_EQ(info.getMenuItemCount(c.index), 0) << c.name;
    EXPECT_FALSE(info.haveSubMenuItems(c.index)) << c.name;
    EXPECT_FALSE(info.haveBackButton(c.index)) << c.name;
    EXPECT_TRUE(info.getMenuItemInfo(c.index).isNull()) << c.name;
    EXPECT_TRUE(info.getSubMenuItemsInfo(c.index).isNull()) << c.name;
    EXPECT_EQ(info.getMenuItemPath(c.index), "") << c.name;
}

// Indexes -1 and 4 lie just outside the four entries, while 3 is in range but of the wrong kind,
// hence its different wording. A fifth entry in menu.plist would break the case for 4.
INSTANTIATE_TEST_SUITE_P(Entries, MenuPListInfoBadEntryTest,
                         ::testing::Values(BadEntryCase{"negative", -1, "getMenuItemName: no entry -1"},
                                           BadEntryCase{"past the end", 4, "getMenuItemName: no entry 4"},
                                           BadEntryCase{"not a dictionary", 3, "getMenuItemName: entry 3"}));

struct BadFileCase {
    const char* name;
    const char* file;
};

class MenuPListInfoBadFileTest : public MenuPListInfoTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(MenuPListInfoBadFileTest, AFileWithoutAMenuHasNoEntriesAndSaysSo) {
    const BadFileCase& c = GetParam();
    // Capturing starts before the constructor so that a warning logged during loading is caught
    // too.
    captureWarnings();
    QmMenuPListInfo info(kData + c.file);
    EXPECT_EQ(info.getMenuCount(), 0) << c.name;
    EXPECT_TRUE(warned(std::string(c.file) + ": no \"menuItems\" array")) << c.name;
    EXPECT_EQ(info.getMenuItemIndexByName("hats"), -1) << c.name;
}

// All three causes expect the same warning, which tells the files apart only by name.
INSTANTIATE_TEST_SUITE_P(Files, MenuPListInfoBadFileTest,
                         ::testing::Values(BadFileCase{"missing", "nothing_here.plist"},
                                           BadFileCase{"broken", "broken.plist"},
                                           BadFileCase{"no menu", "no_items.plist"}));

}  // namespace
}  // namespace chrometest
