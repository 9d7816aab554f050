// Value: the conversions property-list consumers rely on, and dictionary order.
#include <gtest/gtest.h>

#include <limits>

#include "engine/io/Value.h"

namespace eng {
namespace {

// Runs a table of Value objects through the four typed getters, then checks dictionary edits,
// access of the wrong kind and equality. A row pairs one Value with the answer expected from each
// getter, and the parameterized test receives the rows one at a time through GetParam. The numeric
// and string defaults differ from every real answer in the table, so a row expecting -7 or
// "fallback" shows that no conversion took place. The container and equality tests build their own
// values and share nothing with the table.
struct Conversion {
    const char* name;
    Value value;
    int asInt;      // with default -7
    float asFloat;  // with default -7
    bool asBool;    // with default true (so "false" results are real answers)
    std::string asString;
};

class ValueConversion : public testing::TestWithParam<Conversion> {};

// asBool gets true as its default, so a row expecting true does not tell a real answer from the
// default; only the rows expecting false do.
TEST_P(ValueConversion, TypedGettersConvertOrFallBack) {
    const Conversion& c = GetParam();
    EXPECT_EQ(c.value.asInt(-7), c.asInt);
    EXPECT_FLOAT_EQ(c.value.asFloat(-7.0f), c.asFloat);
    EXPECT_EQ(c.value.asBool(true), c.asBool);
    EXPECT_EQ(c.value.asString("fallback"), c.asString);
}

// The getters may disagree on one input: "true" is 1 as an int but falls to the default as a
// float. "7px" is read up to the first character that is no number and gives 7, 1 << 40 is held at
// the largest int, and -2.75 is cut toward zero to -2. The lambda makes each row's name part of
// the test name, so names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Table, ValueConversion,
                         testing::Values(Conversion{"StringReal", Value("1.5"), 1, 1.5f, true, "1.5"},
                                         Conversion{"StringNegative", Value(" -12 "), -12, -12.0f, true, " -12 "},
                                         Conversion{"StringPlus", Value("+3"), 3, 3.0f, true, "+3"},
                                         Conversion{"StringExponent", Value("2e3"), 2000, 2000.0f, true, "2e3"},
                                         Conversion{"StringZero", Value("0"), 0, 0.0f, false, "0"},
                                         Conversion{"StringOne", Value("1"), 1, 1.0f, true, "1"},
                                         Conversion{"StringTrue", Value("true"), 1, -7.0f, true, "true"},
                                         Conversion{"StringYes", Value("YES"), 1, -7.0f, true, "YES"},
                                         Conversion{"StringFalse", Value("false"), 0, -7.0f, false, "false"},
                                         Conversion{"StringNumberPrefix", Value("7px"), 7, 7.0f, true, "7px"},
                                         Conversion{"StringPoint", Value("{1,2}"), -7, -7.0f, true, "{1,2}"},
                                         Conversion{"StringEmpty", Value(""), -7, -7.0f, true, ""},
                                         Conversion{"IntHuge", Value(int64_t{1} << 40), std::numeric_limits<int>::max(),
                                                    1099511627776.0f, true, "1099511627776"},
                                         Conversion{"Int", Value(300), 300, 300.0f, true, "300"},
                                         Conversion{"DoubleTruncates", Value(-2.75), -2, -2.75f, true, "-2.75"},
                                         Conversion{"DoubleShortestText", Value(0.1), 0, 0.1f, true, "0.1"},
                                         Conversion{"DoubleZeroIsFalse", Value(0.0), 0, 0.0f, false, "0"},
                                         Conversion{"BoolTrue", Value(true), 1, 1.0f, true, "true"},
                                         Conversion{"BoolFalse", Value(false), 0, 0.0f, false, "false"},
                                         Conversion{"Null", Value(), -7, -7.0f, true, "fallback"},
                                         Conversion{"Array", Value::array(), -7, -7.0f, true, "fallback"},
                                         Conversion{"Dictionary", Value::dictionary(), -7, -7.0f, true, "fallback"}),
                         [](const testing::TestParamInfo<Conversion>& p) { return std::string(p.param.name); });

// A default-constructed Value turns into a dictionary at the first set.
TEST(ValueDictionary, KeepsFirstPositionAndLooksUpByKey) {
    Value d;
    d.set("b", 1);
    d.set("a", 2);
    d.set("c", 3);
    d.set("b", "again");  // a repeated key keeps its place
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(d["b"].asString(), "again");
    EXPECT_TRUE(d["missing"].isNull());

    // Erasing "a" moves "c" from position 2 to 1, and the lookup of "c" below must find it there.
    ASSERT_TRUE(d.erase("a"));
    EXPECT_FALSE(d.erase("a"));
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(d["c"].asInt(), 3);  // the index follows the entries that moved
}

// A string is not turned into a container by set or push, and its size is 0 although it holds four
// characters.
TEST(ValueContainers, WrongKindAccessGivesNullAndChangesNothing) {
    Value s("text");
    s.set("k", 1);
    s.push(2);
    EXPECT_TRUE(s.isString());
    EXPECT_EQ(s.size(), 0u);
    EXPECT_TRUE(s["k"].isNull());
    EXPECT_TRUE(s.at(0).isNull());

    // An empty Value, unlike the string above, becomes an array at the first push. Index 2 is one
    // past its two elements.
    Value a;
    a.push(5);
    a.push("x");
    EXPECT_TRUE(a.isArray());
    EXPECT_EQ(a.at(1).asString(), "x");
    EXPECT_TRUE(a.at(2).isNull());
    EXPECT_TRUE(a["k"].isNull());
}

// The number 1 converts alike from all three kinds, yet they are unequal because the type counts
// too.
TEST(ValueEquality, ComparesTypeAndContent) {
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
    Value x, y;
    x.set("k", Value::array());
    y.set("k", Value::array());
    EXPECT_EQ(x, y);
    y.set("k", 1);
    EXPECT_NE(x, y);
}

}  // namespace
}  // namespace eng
