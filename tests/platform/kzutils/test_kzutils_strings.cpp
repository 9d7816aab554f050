// String utilities' edge behaviour, which callers across the toolkit rely on:
// first occurrences decide, how separators count, and the small parsers.
#include <vector>

#include "KzUtilsTestEnv.h"

namespace kztest {
namespace {

// Derives directly from the gtest base, since these tests use none of the audio or Java recorders
// of KzUtilsTest.
class KzUtilsStringTest : public ::testing::Test {};

struct AffixCase {
    const char* text;
    const char* affix;
    bool starts;
    bool ends;
};

TEST_F(KzUtilsStringTest, StartAndEndUseTheFirstOccurrence) {
    // endWith asks whether the first occurrence reaches the end of the text. In "a.png.png" the
    // first ".png" covers positions 1 to 4 of 9 characters, so the answer is false. An empty affix
    // is found at position 0, which is the end only when the text is empty too.
    const std::vector<AffixCase> table = {
        {"a.png", ".png", false, true}, {"a.png.png", ".png", false, false},
        {"btn_on", "btn", true, false}, {"xbtn", "btn", false, true},
        {"", "", true, true},           {"abc", "", true, false},
        {"ab", "abc", false, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.text) + " / " + row.affix);
        EXPECT_EQ(KzUtils::startWith(row.text, row.affix), row.starts);
        EXPECT_EQ(KzUtils::endWith(row.text, row.affix), row.ends);
    }
    EXPECT_TRUE(KzUtils::equals("pet", "pet"));
    // The comparison is case-sensitive.
    EXPECT_FALSE(KzUtils::equals("pet", "Pet"));
}

struct ReplaceCase {
    const char* text;
    const char* from;
    const char* to;
    std::string once;
    std::string all;
};

TEST_F(KzUtilsStringTest, ReplaceFirstAndAll) {
    // The search goes on behind the inserted text: "ab" with "a" to "aa" becomes "aa" + "b" and
    // stops there. An empty search text changes nothing, and an empty replacement deletes what was
    // found.
    const std::vector<ReplaceCase> table = {
        {"a.png.png", ".png", ".mp3", "a.mp3.png", "a.mp3.mp3"},
        {"aaa", "a", "b", "baa", "bbb"},
        {"none", "x", "y", "none", "none"},
        {"x", "", "y", "x", "x"},
        {"aXbXc", "X", "", "abXc", "abc"},
        {"ab", "a", "aa", "aab", "aab"},  // the replacement holds the text: once each, no endless loop
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(KzUtils::replace(row.text, row.from, row.to), row.once);
        EXPECT_EQ(KzUtils::replaceAll(row.text, row.from, row.to), row.all);
    }
    std::string s = "sound/a.png";
    // This overload edits the string in place and returns whether it found anything. The overload
    // above leaves its input alone and returns a new string.
    EXPECT_TRUE(KzUtils::replace(s, ".png", ".mp3"));
    EXPECT_EQ(s, "sound/a.mp3");
    EXPECT_FALSE(KzUtils::replace(s, ".png", ".mp3"));
    // A null text counts as empty.
    EXPECT_EQ(KzUtils::replace(nullptr, "a", "b"), "");
}

struct SplitCase {
    const char* text;
    const char* separators;
    std::vector<std::string> pieces;
};

TEST_F(KzUtilsStringTest, SplitCountsRunsOfSeparatorsAsOne) {
    // A leading separator gives one empty piece, but a trailing one gives none: ",a,,b," yields
    // "", "a", "b". Text that is empty or holds only separators still yields one empty piece. The
    // separators form a set of characters, so " \t" splits at a space or a tab.
    const std::vector<SplitCase> table = {
        {",a,,b,", ",", {"", "a", "b"}}, {"a b\tc", " \t", {"a", "b", "c"}}, {"", ",", {""}}, {",,,", ",", {""}},
        {"abc", ",", {"abc"}},           {"a|b|", "|", {"a", "b"}},
    };
    for (const auto& row : table) {
        // The output starts non-empty to show that split appends to the vector and does not clear
        // it.
        std::vector<std::string> out = {"kept"};
        KzUtils::split(row.text, row.separators, out);
        std::vector<std::string> want = {"kept"};
        want.insert(want.end(), row.pieces.begin(), row.pieces.end());
        EXPECT_EQ(out, want) << "'" << row.text << "'";
    }
}

TEST_F(KzUtilsStringTest, IntegerListsAndPaddedNumbers) {
    std::vector<int> ints;
    KzUtils::parseIntString("3,10,7", ints);
    // Adds no number, although split on the same text gives one empty piece.
    KzUtils::parseIntString("", ints);
    KzUtils::parseIntString("-4", ints);
    // The three calls share one vector, so the results add up in call order, with the sign of -4
    // kept.
    EXPECT_EQ(ints, (std::vector<int>{3, 10, 7, -4}));
    eng::test::LogCapture log;
    KzUtils::parseIntString("1,x,2", ints);
    // The unreadable piece is logged once and parsing goes on to the 2 behind it.
    EXPECT_EQ(ints.back(), 2);
    EXPECT_EQ(log.count("KzUtils", {"parseIntString", "'x'"}), 1);

    EXPECT_EQ(KzUtils::stringAddInt("frame", 7, 3), "frame007");
    // The width is a minimum. Four digits at width 2 are written whole, not cut.
    EXPECT_EQ(KzUtils::stringAddInt("f", 1234, 2), "f1234");
    EXPECT_EQ(KzUtils::stringAddInt("f", 5, 0), "f5");
    std::string s = "pet";
    KzUtils::stringAddInt(s, 3, 2);
    EXPECT_EQ(s, "pet03");
    // A negative width acts like 0, no padding, and is logged.
    EXPECT_EQ(KzUtils::stringAddInt("f", 5, -3), "f5");
    EXPECT_EQ(log.count("KzUtils", {"width -3"}), 1);
}

struct PositionCase {
    const char* text;
    float x, y;
};

TEST_F(KzUtilsStringTest, PositionAndColourTexts) {
    // Braces and spaces are optional. With fewer than two numbers both outputs stay as they were,
    // here 99.
    const std::vector<PositionCase> table = {
        {"{12.5,-3}", 12.5f, -3}, {"{0,0}", 0, 0}, {"7,8", 7, 8}, {"{ 1 , 2 }", 1, 2}, {"{5}", 99, 99}, {"", 99, 99},
    };
    for (const auto& row : table) {
        // Set afresh for each row, so a value parsed from an earlier row can't pass for an
        // untouched one.
        float x = 99, y = 99;
        KzUtils::parsePositionCString(row.text, x, y);
        EXPECT_FLOAT_EQ(x, row.x) << row.text;
        EXPECT_FLOAT_EQ(y, row.y) << row.text;
    }
    float x = 0, y = 0;
    KzUtils::parsePositionString(eng::Value("{3,4}"), x, y);
    EXPECT_EQ(eng::Vec2(x, y), eng::Vec2(3, 4));

    EXPECT_EQ(KzUtils::parseColorString("255|128|0"), eng::Color3B(255, 128, 0));
    // Parts are clamped to 0..255: 300 becomes 255 and -5 becomes 0.
    EXPECT_EQ(KzUtils::parseColorString("300|-5|7"), eng::Color3B(255, 0, 7));
    // Fewer than three parts give black, without using the ones that were readable.
    EXPECT_EQ(KzUtils::parseColorString("10|20"), eng::Color3B(0, 0, 0));
    EXPECT_EQ(KzUtils::parseColorString(""), eng::Color3B(0, 0, 0));
}

struct FileNameCase {
    const char* path;
    std::string folder, name;
    int number;
};

TEST_F(KzUtilsStringTest, FilePathPieces) {
    // The folder keeps its slash, so folder + name is the path again. The number needs a slash and
    // a dot after it: "plain.png" has no slash and the dot of "x.y/12" lies in the folder, so both
    // give -1. A name in range that has no leading digits, like "dir/name.png", gives 0.
    const std::vector<FileNameCase> table = {
        {"game/pets/3_dog.png", "game/pets/", "3_dog.png", 3},
        {"a/b", "a/", "b", -1},
        {"plain.png", "", "plain.png", -1},
        {"dir/name.png", "dir/", "name.png", 0},
        {"dir/", "dir/", "", -1},
        {"x.y/12", "x.y/", "12", -1},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(KzUtils::getFilePath(row.path), row.folder);
        EXPECT_EQ(KzUtils::getFileName(row.path), row.name);
        EXPECT_EQ(KzUtils::getFileNameNo(row.path), row.number);
    }
}

struct SuffixCase {
    const char* path;
    const char* prefix;
    const char* suffix;
    std::string removed, added;
};

TEST_F(KzUtilsStringTest, StateSuffixesOnFileNames) {
    // Removal cuts from the prefix to the extension, looking only at the file name, so the "_" in
    // "btn_a/" is left alone. Adding removes an old suffix first, which keeps "menu_opened.png"
    // from becoming "menu_opened_opened.png". Without an extension nothing is removed and the new
    // suffix goes to the end.
    const std::vector<SuffixCase> table = {
        {"button/menu_opened.png", "_", "opened", "button/menu.png", "button/menu_opened.png"},
        {"button/menu.png", "_", "opened", "button/menu.png", "button/menu_opened.png"},
        {"btn_a/menu.png", "_", "on", "btn_a/menu.png", "btn_a/menu_on.png"},
        {"a/b.png_x", "_", "y", "a/b.png", "a/b_y.png"},
        {"noext_x", "_", "y", "noext_x", "noext_x_y"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(KzUtils::removeFileSuffix(row.path, row.prefix), row.removed);
        EXPECT_EQ(KzUtils::addFileSuffix(row.path, row.prefix, row.suffix), row.added);
    }
    EXPECT_EQ(KzUtils::addFileSuffix("a/pet.png", "_", 3), "a/pet_3.png");
}

TEST_F(KzUtilsStringTest, NumberedPictureNamesAndLists) {
    EXPECT_EQ(KzUtils::createFileName("eye", 3, 2), "eye03.png");
    EXPECT_EQ(KzUtils::createFileName("eye", 3, 2, ".jpg"), "eye03.jpg");
    // Both numbers are padded to the same width, 3 here.
    EXPECT_EQ(KzUtils::createFileNameSuffix("wash", 1, 12, 3), "wash001-012.png");
    // The arguments after the prefix are the count, the first number and the digits: 3 names from
    // 9 with 2 digits are f09, f10 and f11.
    char** list = KzUtils::createFileList("frames/f", 3, 9, 2);
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list[0], "frames/f09.png");
    EXPECT_STREQ(list[2], "frames/f11.png");
    // The array doesn't carry its length, so the count passed here must be the one it was created
    // with.
    KzUtils::deleteFileList(list, 3);
    // Long names are whole, never cut at a fixed buffer size.
    std::string longPrefix(150, 'p');
    char** one = KzUtils::createFileList(longPrefix.c_str(), 1, 0, 1);
    EXPECT_EQ(std::string(one[0]), longPrefix + "0.png");
    KzUtils::deleteFileList(one, 1);
    // A count of 0 gives null, so there is nothing to delete.
    EXPECT_EQ(KzUtils::createFileList("x", 0, 0, 1), nullptr);
}

TEST_F(KzUtilsStringTest, VectorAndArrayCopies) {
    std::vector<std::string> names = {"a", "b"};
    // The caller provides the slots, one for each name in the vector.
    const char* arr[2] = {};
    KzUtils::vectorToArray(names, arr);
    EXPECT_STREQ(arr[1], "b");
    std::vector<std::string> back = {"z"};
    // Appends behind "z", which stays in place.
    KzUtils::arrayToVector(arr, 2, back);
    EXPECT_EQ(back, (std::vector<std::string>{"z", "a", "b"}));
    std::vector<std::string> to = {"x", "y"};
    // With false the names go in front of the existing ones in their own order, with true behind
    // them.
    KzUtils::vectorCopy(names, to, false);
    EXPECT_EQ(to, (std::vector<std::string>{"a", "b", "x", "y"}));
    KzUtils::vectorCopy(names, to, true);
    EXPECT_EQ(to, (std::vector<std::string>{"a", "b", "x", "y", "a", "b"}));
    // Source and target are the same vector. The names must be doubled exactly once, even though
    // the vector grows while it is being read.
    KzUtils::vectorCopy(names, names, true);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a", "b"}));
}

}  // namespace
}  // namespace kztest
