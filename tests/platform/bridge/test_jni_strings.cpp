// Text conversion at the JNI border: valid UTF-8 and UTF-16 round-trip (including
// characters outside the basic plane), and malformed input of either kind becomes
// U+FFFD instead of reaching the VM.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bridge/JniStrings.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(JniStringsTest, Utf8ToUtf16) {
    const std::vector<Utf8Case> table = {
        {"ascii", "pet|1", u"pet|1"},
        {"two bytes", "caf\xC3\xA9", u"caf\u00e9"},
        {"three bytes", "\xE2\x82\xAC", u"\u20ac"},
        {"four bytes", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"stray byte",
         "a\xFF"
         "b",
         u"a\uFFFDb"},
        {"cut short", "a\xC3", u"a\uFFFD"},
        {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& row : table) EXPECT_EQ(utf8ToUtf16(row.utf8), row.utf16) << row.name;
}

TEST(JniStringsTest, Utf16ToUtf8) {
    EXPECT_EQ(utf16ToUtf8(u"caf\u00e9 \xD83D\xDE00"), "caf\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD") << "lone high surrogate";
    EXPECT_EQ(utf16ToUtf8(std::u16string(1, char16_t(0xDC00)) + u"x"), "\xEF\xBF\xBDx") << "lone low surrogate";
    std::string all = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(all)), all);
}

}  // namespace
