// String values and member names: escapes, \u to UTF-8, surrogate pairs and the
// invalid forms that produce nothing, raw bytes passed through.
#include <gtest/gtest.h>

#include <ostream>

#include "JsonTestUtil.h"

namespace {

struct StringCase {
    const char* body;      // between the quotes
    const char* expected;  // resolved bytes
};

std::ostream& operator<<(std::ostream& os, const StringCase& c) { return os << c.body; }

class JsonString : public ::testing::TestWithParam<StringCase> {};

TEST_P(JsonString, ResolvesValueAndName) {
    std::string lit = std::string("\"") + GetParam().body + "\"";
    std::string doc = "{" + lit + ":" + lit + "}";
    qm::Json* root = qm::Json_create(doc.c_str());
    ASSERT_NE(root, nullptr) << doc;
    qm::Json* member = root->child;
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->type, qm::Json_String);
    EXPECT_STREQ(member->stringValue, GetParam().expected);
    EXPECT_STREQ(member->name, GetParam().expected);
    EXPECT_EQ(member->intValue, 0);
    qm::Json_dispose(root);
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, JsonString,
    ::testing::Values(StringCase{"plain text", "plain text"}, StringCase{"", ""},
                      StringCase{"\\b\\f\\n\\r\\t", "\b\f\n\r\t"}, StringCase{"\\\"\\\\\\/", "\"\\/"},
                      StringCase{"\\q\\'", "q'"},  // any other byte stands for itself
                      StringCase{"a very long line without any escape, more than eight bytes",
                                 "a very long line without any escape, more than eight bytes"},
                      StringCase{"tail after escape \\n and more text here", "tail after escape \n and more text here"},
                      StringCase{"\\u0041\\u00e9\\u20AC", "A\xC3\xA9\xE2\x82\xAC"},
                      StringCase{"\\u007F\\u0080\\u07ff\\u0800\\uFFFF", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
                      StringCase{"\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},
                      StringCase{"\\udbff\\udfff", "\xF4\x8F\xBF\xBF"},
                      StringCase{"a\\u0000b", "ab"},         // zero produces nothing
                      StringCase{"a\\uDC00b", "ab"},         // lone low surrogate
                      StringCase{"a\\uD83Db", "ab"},         // high surrogate without a follower
                      StringCase{"a\\uD83D\\nb", "a\nb"},    // follower that is another escape
                      StringCase{"a\\uD83D\\u0041b", "ab"},  // follower not a low surrogate: both vanish
                      StringCase{"a\\uD83D\\uD83D\\uDE00b", "ab"},
                      StringCase{"caf\xC3\xA9 \x01\x7f", "caf\xC3\xA9 \x01\x7f"}),  // raw bytes kept as they are
    [](const ::testing::TestParamInfo<StringCase>& p) { return "str" + std::to_string(p.index); });

TEST(JsonStringShape, OnlyStringsAndMembersCarryText) {
    qm::Json* root = qm::Json_create("{\"n\":1,\"a\":[\"x\",2]}");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->stringValue, nullptr);
    EXPECT_EQ(root->child->stringValue, nullptr);
    qm::Json* arr = root->child->next;
    EXPECT_EQ(arr->child->name, nullptr);
    EXPECT_STREQ(arr->child->stringValue, "x");
    qm::Json_dispose(root);
}

// The tree owns its texts: they outlive the document they were read from.
TEST(JsonStringShape, TextsAreCopiesOfTheDocument) {
    std::string doc = "{\"key\":\"value\"}";
    qm::Json* root = qm::Json_create(doc.c_str());
    ASSERT_NE(root, nullptr);
    doc.assign(doc.size(), 'z');
    EXPECT_STREQ(root->child->name, "key");
    EXPECT_STREQ(root->child->stringValue, "value");
    qm::Json_dispose(root);
}

}  // namespace
