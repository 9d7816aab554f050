// Broken documents: null root, the offending byte from Json_getError, a log line;
// nesting limits that fail cleanly instead of exhausting the stack.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <thread>

#include "JsonTestUtil.h"
#include "tests/harness/LogCapture.h"

namespace {

// Feeds broken text to the parser and checks that three reports agree: a null root, a
// Json_getError pointer into the caller's own buffer, and a warning in the captured log. Table
// rows run through one parameterised test, where a row's offset serves both the pointer difference
// and the number in the log line. The plain tests after it cover null text, when and for which
// thread the error is reset, and the depth limit, with the deep documents built by repeating
// brackets.
struct BadCase {
    std::string text;
    // Zero-based. When the text just stops, this equals its length, as with "[" and 1; a misspelt
    // literal is reported at its first letter, so "tru" gives 0.
    size_t errorAt;   // offset of the offending byte
    // Matched as a substring, so a fragment such as "member name" is enough.
    const char* why;  // part of the log line
};

// Lets gtest print the document itself when a row fails. It has to sit in the same namespace as
// BadCase to be found.
std::ostream& operator<<(std::ostream& os, const BadCase& c) { return os << c.text; }

class JsonMalformed : public ::testing::TestWithParam<BadCase> {};

TEST_P(JsonMalformed, FailsAtOffendingByte) {
    eng::test::LogCapture log(eng::LogLevel::Warn);
    // Kept as a reference because the error pointer is compared with c.text.c_str(): both must lie
    // in the same buffer for the subtraction to mean anything.
    const BadCase& c = GetParam();
    EXPECT_EQ(qm::Json_create(c.text.c_str()), nullptr);
    // Stops here on null, since the next line subtracts from this pointer.
    ASSERT_NE(qm::Json_getError(), nullptr);
    EXPECT_EQ(static_cast<size_t>(qm::Json_getError() - c.text.c_str()), c.errorAt);
    // For "[1,2" this gives "parse failed at byte 4 of 4": the offset, then the length without the
    // terminating zero.
    std::string where = "parse failed at byte " + std::to_string(c.errorAt) + " of " + std::to_string(c.text.size());
    EXPECT_TRUE(log.contains(where)) << log.last();
    EXPECT_TRUE(log.contains(c.why)) << log.last();
}

INSTANTIATE_TEST_SUITE_P(Documents, JsonMalformed,
                         ::testing::Values(
                             // empty and truncated
                             BadCase{"", 0, "unexpected end"}, BadCase{" \n ", 3, "unexpected end"},
                             BadCase{"[", 1, "unexpected end"}, BadCase{"{", 1, "member name"},
                             BadCase{"{\"a\":1", 6, "expected ',' or '}'"}, BadCase{"[1,2", 4, "expected ',' or ']'"},
                             BadCase{"{\"a\"", 4, "expected ':'"}, BadCase{"{\"a\":", 5, "unexpected end"},
                             BadCase{"\"abc", 4, "unterminated"}, BadCase{"\"ab\\", 4, "unterminated"},
                             BadCase{"{\"na", 4, "unterminated"}, BadCase{"tru", 0, "unexpected character"},
                             // unbalanced and misplaced
                             BadCase{"[[1]", 4, "expected ',' or ']'"}, BadCase{"{\"a\":[1}", 7, "expected ',' or ']'"},
                             BadCase{"[1}", 2, "expected ',' or ']'"}, BadCase{"]", 0, "unexpected character"},
                             BadCase{"[1 2]", 3, "expected ',' or ']'"}, BadCase{"{\"a\" 1}", 5, "expected ':'"},
                             BadCase{"{1:2}", 1, "member name"}, BadCase{"{'a':2}", 1, "member name"},
                             // trailing commas
                             BadCase{"[1,]", 3, "unexpected character"}, BadCase{"{\"a\":1,}", 7, "member name"},
                             BadCase{"[,1]", 1, "unexpected character"},
                             // bad literals and numbers
                             BadCase{"[nul]", 1, "unexpected character"}, BadCase{"[fals]", 1, "unexpected character"},
                             BadCase{"[+1]", 1, "unexpected character"}, BadCase{"[.5]", 1, "unexpected character"},
                             BadCase{"[-]", 2, "bad number"}, BadCase{"[-x]", 2, "bad number"},
                             BadCase{"[1e]", 3, "bad number"}, BadCase{"[1E+]", 4, "bad number"},
                             BadCase{"[12.]", 3, "expected ',' or ']'"},
                             // bad \u escapes
                             BadCase{"\"\\u12G4\"", 5, "bad \\u"}, BadCase{"\"\\u12\"", 5, "bad \\u"},
                             BadCase{"\"\\uD83D\\u12\"", 11, "bad \\u"}, BadCase{"{\"\\uZ\":1}", 4, "bad \\u"},
                             BadCase{std::string("\"\\u00"), 5, "bad \\u"}),
                         [](const ::testing::TestParamInfo<BadCase>& p) { return "bad" + std::to_string(p.index); });

// With no text there is no position to point at, so the error stays null although the parse
// failed. Callers must judge failure by the null root.
TEST(JsonMalformedInput, NullTextIsRefusedWithLogLine) {
    eng::test::LogCapture log(eng::LogLevel::Warn);
    EXPECT_EQ(qm::Json_create(nullptr), nullptr);
    EXPECT_EQ(qm::Json_getError(), nullptr);
    EXPECT_TRUE(log.contains("Json: Json_create: no text"));
}

TEST(JsonMalformedInput, ErrorIsResetBySuccessfulParse) {
    eng::test::LogCapture log(eng::LogLevel::Warn);
    EXPECT_EQ(qm::Json_create("[1,"), nullptr);
    // Proves there is an error to clear; otherwise the null check after the good parse would show
    // nothing.
    EXPECT_NE(qm::Json_getError(), nullptr);
    qm::Json* ok = qm::Json_create("[1]");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(qm::Json_getError(), nullptr);
    qm::Json_dispose(ok);
}

// The preloader parses on its own thread: each thread sees its own error.
TEST(JsonMalformedInput, ErrorPositionIsPerThread) {
    eng::test::LogCapture log(eng::LogLevel::Warn);
    // The second comma, at byte 3, stands where a value is needed.
    const char* bad = "[1,,]";
    ASSERT_EQ(qm::Json_create(bad), nullptr);
    // Starts non-null, so the null expected later can only come from the worker's assignment.
    const char* otherThreadError = bad;
    std::thread worker([&] {
        qm::Json* ok = qm::Json_create("{}");
        otherThreadError = qm::Json_getError();
        qm::Json_dispose(ok);
    });
    // The lambda writes to locals by reference, so the result may be read only after the join.
    worker.join();
    EXPECT_EQ(otherThreadError, nullptr);
    // The worker's successful parse would have cleared this if the error were shared between
    // threads.
    EXPECT_EQ(qm::Json_getError(), bad + 3);
}

// nested(2, '[', ']', "7") gives "[[7]]".
std::string nested(int depth, char open, char close, const char* inner) {
    std::string s(static_cast<size_t>(depth), open);
    s += inner;
    s.append(static_cast<size_t>(depth), close);
    return s;
}

TEST(JsonDepth, NestingUpToTheLimitParses) {
    std::string arrays = nested(qm::kJsonMaxDepth, '[', ']', "7");
    qm::Json* root = qm::Json_create(arrays.c_str());
    ASSERT_NE(root, nullptr);
    const qm::Json* v = root;
    int depth = 0;
    // Follows the single child of each array down to the number, counting one level per array.
    while (v->type == qm::Json_Array) {
        v = v->child;
        ++depth;
    }
    EXPECT_EQ(depth, qm::kJsonMaxDepth);
    EXPECT_EQ(v->intValue, 7);
    qm::Json_dispose(root);
}

TEST(JsonDepth, DeeperNestingFailsAtTheBracketTooDeep) {
    eng::test::LogCapture log(eng::LogLevel::Warn);
    const std::string cases[] = {
        nested(qm::kJsonMaxDepth + 1, '[', ']', "1"),
        nested(200000, '[', ']', ""),  // would exhaust a recursive reader's stack
    };
    for (const auto& text : cases) {
        EXPECT_EQ(qm::Json_create(text.c_str()), nullptr);
        // Each level opens with one byte, so the first bracket past the limit sits at offset
        // kJsonMaxDepth.
        EXPECT_EQ(qm::Json_getError(), text.c_str() + qm::kJsonMaxDepth);
    }
    std::string objects;
    // The <= gives one object more than the limit allows.
    for (int i = 0; i <= qm::kJsonMaxDepth; ++i) objects += "{\"a\":";
    objects += "1";
    objects.append(qm::kJsonMaxDepth + 1, '}');
    EXPECT_EQ(qm::Json_create(objects.c_str()), nullptr);
    // Each opening {"a": takes 5 bytes, so the brace of the level past the limit starts at 5 times
    // the limit.
    EXPECT_EQ(qm::Json_getError(), objects.c_str() + 5 * qm::kJsonMaxDepth);
    EXPECT_TRUE(log.contains("nested too deeply"));
}

// Empty containers do not count as a level: they never hold anything.
TEST(JsonDepth, EmptyContainerAtTheLimitParses) {
    // That makes kJsonMaxDepth + 1 pairs of brackets, one more than a filled nest may have.
    std::string text = nested(qm::kJsonMaxDepth, '[', ']', "[]");
    qm::Json* root = qm::Json_create(text.c_str());
    EXPECT_NE(root, nullptr);
    qm::Json_dispose(root);
}

}  // namespace
