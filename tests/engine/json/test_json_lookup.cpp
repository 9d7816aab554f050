// Lookups and typed accessors: ASCII case-insensitive names, first match wins,
// missing members give the default, index bounds, null records.
#include <gtest/gtest.h>

#include "JsonTestUtil.h"

namespace {

// Parses one small object before each test and checks how names, indexes and typed getters answer
// on it. The object holds near misses side by side: two names that differ only in case, the number
// 1 and the string "true" next to a real boolean, and a name with letters outside ASCII. Records
// found by a lookup are part of the root tree, so tests do not dispose of them; TearDown disposes
// of the root once.
class JsonLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // Order and number of members matter here: ZOrder with 3 must stand before ZORDER with 9,
        // and IndexWithinSizeOnly expects ten members, counting both.
        root = qm::Json_create(
            "{\"ZOrder\":3,\"visible\":true,\"flag\":1,\"word\":\"true\",\"x\":-2.5,"
            "\"name\":\"pet\",\"ZORDER\":9,\"empty\":{},\"list\":[10,20,30],\"\xC3\x89t\xC3\xA9\":1}");
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override { qm::Json_dispose(root); }
    qm::Json* root = nullptr;
};

// Even the exact spelling "ZORDER" must give 3, because an earlier match that differs in case
// beats a later exact one.
TEST_F(JsonLookup, NamesMatchIgnoringAsciiCaseFirstWins) {
    for (const char* name : {"ZOrder", "zorder", "ZORDER", "zOrDeR"}) {
        qm::Json* v = qm::Json_getItem(root, name);
        ASSERT_NE(v, nullptr) << name;
        EXPECT_EQ(v->intValue, 3) << name;
    }
    EXPECT_EQ(qm::Json_getItem(root, "zorde"), nullptr);
    EXPECT_EQ(qm::Json_getItem(root, "zorders"), nullptr);
    // The two spellings differ in one byte, 0x89 against 0xA9. They are 0x20 apart, as ASCII cases
    // are, so a fold applied to every byte would wrongly match them.
    EXPECT_NE(qm::Json_getItem(root, "\xC3\x89t\xC3\xA9"), nullptr);
    EXPECT_EQ(qm::Json_getItem(root, "\xC3\xA9t\xC3\xA9"), nullptr);  // only ASCII folds
    EXPECT_EQ(qm::Json_getItem(root, nullptr), nullptr);
}

TEST_F(JsonLookup, TypedAccessorsReadPresentMembers) {
    EXPECT_EQ(qm::Json_getInt(root, "zorder", -1), 3);
    EXPECT_FLOAT_EQ(qm::Json_getFloat(root, "X", 0), -2.5f);
    // The stored -2.5 is cut toward zero for an int.
    EXPECT_EQ(qm::Json_getInt(root, "x", 0), -2);
    EXPECT_STREQ(qm::Json_getString(root, "NAME", "dflt"), "pet");
    EXPECT_TRUE(qm::Json_getBool(root, "visible", false));
}

// For members that exist, defaultValue is the opposite of expected, so a getter that merely
// returned its default would fail.
struct BoolCase {
    const char* name;
    bool defaultValue;
    bool expected;
};

TEST_F(JsonLookup, BoolIsTrueOnlyForTheLiteral) {
    const BoolCase cases[] = {
        {"visible", false, true}, {"flag", true, false},  // the number 1 is not true
        {"word", true, false},                            // nor is the string "true"
        {"empty", true, false},   {"missing", true, true}, {"missing", false, false},
    };
    for (const auto& c : cases) EXPECT_EQ(qm::Json_getBool(root, c.name, c.defaultValue), c.expected) << c.name;
}

// The default covers only a missing name. A member of another kind gives null for a string and 0
// for a number, so callers must expect a null string even when they pass a default.
TEST_F(JsonLookup, PresentMemberOfAnotherKindIsNotTheDefault) {
    EXPECT_EQ(qm::Json_getString(root, "ZOrder", "dflt"), nullptr);
    EXPECT_EQ(qm::Json_getFloat(root, "name", 7.0f), 0.0f);
    EXPECT_EQ(qm::Json_getInt(root, "list", 7), 0);
}

// A null record answers like an object without the member, so lookups can be chained without a
// check between them.
TEST_F(JsonLookup, MissingMembersAndNullRecordsGiveDefaults) {
    for (const qm::Json* json : {static_cast<const qm::Json*>(root), static_cast<const qm::Json*>(nullptr)}) {
        EXPECT_STREQ(qm::Json_getString(json, "nope", "dflt"), "dflt");
        EXPECT_EQ(qm::Json_getFloat(json, "nope", 1.25f), 1.25f);
        EXPECT_EQ(qm::Json_getInt(json, "nope", 42), 42);
        EXPECT_TRUE(qm::Json_getBool(json, "nope", true));
    }
    EXPECT_EQ(qm::Json_getSize(nullptr), 0);
    EXPECT_EQ(qm::Json_getItemAt(nullptr, 0), nullptr);
    EXPECT_EQ(qm::Json_getItem(nullptr, "x"), nullptr);
}

TEST_F(JsonLookup, IndexWithinSizeOnly) {
    qm::Json* list = qm::Json_getItem(root, "list");
    ASSERT_EQ(qm::Json_getSize(list), 3);
    // A value of -1 marks an index that must give null, which works because the list holds no
    // negative numbers. Index 3 is the first one past the end.
    const struct {
        int index;
        int value;
    } cases[] = {{0, 10}, {1, 20}, {2, 30}, {3, -1}, {-1, -1}, {1 << 30, -1}};
    for (const auto& c : cases) {
        qm::Json* item = qm::Json_getItemAt(list, c.index);
        if (c.value < 0) {
            EXPECT_EQ(item, nullptr) << c.index;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.index;
        EXPECT_EQ(item->intValue, c.value);
    }
    // Objects are counted by their members, while a plain number has size 0.
    EXPECT_EQ(qm::Json_getSize(root), 10);
    EXPECT_EQ(qm::Json_getSize(qm::Json_getItem(root, "empty")), 0);
    EXPECT_EQ(qm::Json_getItemAt(qm::Json_getItem(root, "empty"), 0), nullptr);
    EXPECT_EQ(qm::Json_getSize(qm::Json_getItem(root, "x")), 0);
}

// Arrays have no names, so name lookups in them find nothing.
TEST_F(JsonLookup, ArrayElementsAreNotMembers) {
    // An empty name does not match the nameless elements, and "0" is not taken as an index.
    qm::Json* list = qm::Json_getItem(root, "list");
    EXPECT_EQ(qm::Json_getItem(list, ""), nullptr);
    EXPECT_EQ(qm::Json_getInt(list, "0", -5), -5);
}

}  // namespace
