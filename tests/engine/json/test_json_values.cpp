// Documents parsed into trees and values: the number rule in every form, nesting,
// empty containers, whitespace, member order, and text after the root.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstring>
#include <limits>

#include "JsonTestUtil.h"

namespace {

using jsontest::render;

// Parses well-formed documents and compares the results in two ways: whole trees as the compact
// text made by render, and numbers by the exact bits of floatValue together with intValue. Each
// way has a table and a parameterised test that parses, checks and disposes one row at a time.
// Plain tests add what the tables cannot express: a failure position, the number fields of other
// kinds, and digit strings too long to write out.
struct TreeCase {
    const char* text;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const TreeCase& c) { return os << c.text; }

class JsonTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(JsonTree, ParsesToExpectedTree) {
    qm::Json* root = qm::Json_create(GetParam().text);
    // Json_getError points into the text, so the message shows the document from the offending
    // byte onwards.
    ASSERT_NE(root, nullptr) << "error at: " << (qm::Json_getError() ? qm::Json_getError() : "?");
    EXPECT_EQ(render(root), GetParam().expected);
    EXPECT_EQ(qm::Json_getError(), nullptr);
    EXPECT_EQ(root->name, nullptr);
    // Text left after the root must not turn into a sibling: "7 8" yields a lone 7.
    EXPECT_EQ(root->next, nullptr);
    qm::Json_dispose(root);
}

// In the expected text, t, f and n stand for the literals and member names lose their quotes. The
// row starting with \x01\x1f shows that control bytes are skipped like spaces. "12." gives 12
// because the dot is left over as text after the root.
INSTANTIATE_TEST_SUITE_P(
    Documents, JsonTree,
    ::testing::Values(TreeCase{"true", "t"}, TreeCase{"false", "f"}, TreeCase{"null", "n"}, TreeCase{"[]", "[]"},
                      TreeCase{"{}", "{}"}, TreeCase{"[ \n\t ]", "[]"}, TreeCase{"{\r\n}", "{}"},
                      TreeCase{"[[],{},[[]]]", "[[],{},[[]]]"},
                      TreeCase{"{\"a\":1,\"b\":[true,false,null,\"x\"]}", "{a:1,b:[t,f,n,\"x\"]}"},
                      TreeCase{" \x01\x1f{ \"k\" \t:\n 2 , \"l\" : { \"m\" : [ 1 , 2 ] } } ", "{k:2,l:{m:[1,2]}}"},
                      TreeCase{"{\"d\":1,\"D\":2,\"d\":3}", "{d:1,D:2,d:3}"},  // duplicates kept, in text order
                      TreeCase{"[\"\",{\"\":\"\"}]", "[\"\",{:\"\"}]"},
                      // Only the literal's leading letters count; text after the root is ignored.
                      TreeCase{"truex", "t"}, TreeCase{"{\"a\":1} trailing", "{a:1}"}, TreeCase{"[1]]", "[1]"},
                      TreeCase{"12.", "12"}, TreeCase{"7 8", "7"}),
    [](const ::testing::TestParamInfo<TreeCase>& p) { return "doc" + std::to_string(p.index); });

// "[truex]" is not a tree: the literal ends and 'x' is neither ',' nor ']'.
TEST(JsonTreeShape, LiteralFollowedByLettersInsideArrayFails) {
    const char* text = "[truex]";
    EXPECT_EQ(qm::Json_create(text), nullptr);
    // The letters of "true" fill bytes 1 to 4, so the error falls on the 'x' at 5, not on the
    // start of the literal.
    EXPECT_EQ(qm::Json_getError(), text + 5);
}

struct NumberCase {
    const char* text;
    // Bits rather than a float compare, because 0 == -0 would hide a lost sign: "-0" must give
    // 0x80000000.
    uint32_t floatBits;  // expected floatValue, bit for bit
    // Taken from the float, not from the digits: "16777217" gives 16777216. The fraction is cut
    // towards zero, so -7.9 gives -7, and values out of range stop at the int32 limits, infinities
    // included.
    int32_t intValue;
};

std::ostream& operator<<(std::ostream& os, const NumberCase& c) { return os << c.text; }

// Copies the bytes with memcpy, since reading a float through an integer pointer is undefined
// behaviour.
uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

class JsonNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumber, FollowsSinglePrecisionRule) {
    // The closing bracket makes the parser consume the whole number. As a bare root, any leftover
    // characters would be ignored and the row could pass by accident.
    std::string doc = std::string("[") + GetParam().text + "]";
    qm::Json* root = qm::Json_create(doc.c_str());
    ASSERT_NE(root, nullptr);
    qm::Json* n = qm::Json_getItemAt(root, 0);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->type, qm::Json_Number);
    EXPECT_EQ(bitsOf(n->floatValue), GetParam().floatBits) << GetParam().text << " gave " << n->floatValue;
    EXPECT_EQ(n->intValue, GetParam().intValue);
    EXPECT_EQ(n->stringValue, nullptr);
    qm::Json_dispose(root);
}

// Golden values of the digit-by-digit float accumulation; the cases marked
// "differs" are where a correctly rounded conversion (strtof) gives another float.
INSTANTIATE_TEST_SUITE_P(
    Forms, JsonNumber,
    ::testing::Values(NumberCase{"0", 0x00000000, 0}, NumberCase{"-0", 0x80000000, 0},
                      NumberCase{"150", 0x43160000, 150}, NumberCase{"1.5e2", 0x43160000, 150},
                      NumberCase{"1.5E+2", 0x43160000, 150}, NumberCase{"15000e-2", 0x43160000, 150},
                      NumberCase{"-0.75", 0xbf400000, 0}, NumberCase{"-7.9", 0xc0fccccd, -7},
                      NumberCase{"012", 0x41400000, 12},  // one leading zero is skipped
                      NumberCase{"0.1", 0x3dcccccd, 0}, NumberCase{"3.14159265358979", 0x40490fdb, 3},
                      NumberCase{"16777217", 0x4b800000, 16777216}, NumberCase{"33554435", 0x4c000001, 33554436},
                      NumberCase{"123456.789", 0x47f12066, 123456},        // differs
                      NumberCase{"987654321.123", 0x4e6b79a5, 987654464},  // differs
                      NumberCase{"1234567.891", 0x4996b440, 1234568},      // differs
                      NumberCase{"0.123456789123", 0x3dfcd6eb, 0},         // differs
                      NumberCase{"2147483647", 0x4effffff, 2147483520},    // differs
                      NumberCase{"6.02214076e23", 0x66ff0c2e, std::numeric_limits<int32_t>::max()},
                      NumberCase{"-3e9", 0xcf32d05e, std::numeric_limits<int32_t>::min()},
                      NumberCase{"1e-45", 0x00000001, 0}, NumberCase{"1e-999", 0x00000000, 0},
                      NumberCase{"1e39", 0x7f800000, std::numeric_limits<int32_t>::max()},
                      NumberCase{"-1e99999999999999", 0xff800000, std::numeric_limits<int32_t>::min()},
                      NumberCase{"0e999", 0x00000000, 0}, NumberCase{"-0.0e-999", 0x80000000, 0}),
    [](const ::testing::TestParamInfo<NumberCase>& p) { return "num" + std::to_string(p.index); });

TEST(JsonNumberShape, OtherKindsHoldZeroNumbers) {
    qm::Json* root = qm::Json_create("[true,false,null,\"5\",[],{}]");
    ASSERT_NE(root, nullptr);
    // Only true sets intValue, to 1, and even then floatValue stays 0. The string "5" is not
    // converted to a number.
    const int32_t ints[] = {1, 0, 0, 0, 0, 0};
    int i = 0;
    for (qm::Json* c = root->child; c; c = c->next, ++i) {
        EXPECT_EQ(c->intValue, ints[i]) << i;
        EXPECT_EQ(c->floatValue, 0.0f) << i;
    }
    // Without this count, a sibling chain that ended early would pass the loop unnoticed.
    EXPECT_EQ(i, 6);
    qm::Json_dispose(root);
}

// The first number, 400 nines, is far beyond the largest float (about 3.4e38) and becomes
// infinity. The second has 400 digits on each side of the dot and the exponent -800; it only has
// to avoid NaN, which scaling an infinity by zero would produce.
TEST(JsonNumberShape, ManyDigitsStayFinite) {
    std::string digits(400, '9');
    std::string doc = "[" + digits + "," + digits + "." + digits + "e-800]";
    qm::Json* root = qm::Json_create(doc.c_str());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(std::isinf(qm::Json_getItemAt(root, 0)->floatValue));
    EXPECT_FALSE(std::isnan(qm::Json_getItemAt(root, 1)->floatValue));
    qm::Json_dispose(root);
}

}  // namespace
