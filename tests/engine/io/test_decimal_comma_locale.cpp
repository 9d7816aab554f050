// Values, property lists and settings under a locale that writes decimal commas: a
// file means the same and is written the same as under "C".
#include <gtest/gtest.h>

#include <cstring>

#include "engine/io/PList.h"
#include "engine/io/Settings.h"
#include "engine/io/Value.h"
#include "tests/harness/DecimalCommaLocale.h"
#include "tests/harness/TempFolder.h"

namespace eng {
namespace {

// Runs number text through Value, PList and Settings while a decimal-comma locale object lives
// beside a temporary folder. Both are fixture members, so they exist before SetUp and outlast the
// test body; where the locale is missing, SetUp skips and the body never runs. Reading and writing
// are checked apart, then together by a save and a reload.
class DecimalCommaFiles : public testing::Test {
protected:
    void SetUp() override {
        if (!comma.available()) GTEST_SKIP() << "no decimal-comma locale installed (scripts/install-deps.sh makes one)";
    }
    test::DecimalCommaLocale comma;
    test::TempFolder dir;
};

TEST_F(DecimalCommaFiles, ValueTextKeepsItsPoint) {
    EXPECT_FLOAT_EQ(Value("1.5").asFloat(), 1.5f);
    EXPECT_DOUBLE_EQ(Value(" -0.25 ").asDouble(), -0.25);
    EXPECT_EQ(Value("2.5").asInt(), 2);
    // The 0 before the comma already counts as a number, so the result is 0 and the -7 fallback
    // stays unused.
    EXPECT_EQ(Value("0,5").asFloat(-7.0f), 0.0f) << "a comma ends the number, as in any locale";
    EXPECT_EQ(Value(0.1).asString(), "0.1");
    EXPECT_EQ(Value(1e20).asString(), "1e+20");
}

TEST_F(DecimalCommaFiles, PropertyListRealsReadAndWriteWithAPoint) {
    const char* xml =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>scale</key><real> 0.5 </real><key>comma</key><real>0,5</real>"
        "</dict></plist>";
    Value root = PList::readBuffer(xml, std::strlen(xml));
    ASSERT_TRUE(root["scale"].isDouble());
    EXPECT_EQ(root["scale"].asDouble(), 0.5);
    EXPECT_TRUE(root["comma"].isString()) << "\"0,5\" is not a number in a file";

    Value out = Value::dictionary();
    out.set("speed", Value(1.25));
    EXPECT_NE(PList::toXml(out).find("<real>1.25</real>"), std::string::npos) << PList::toXml(out);
}

TEST_F(DecimalCommaFiles, SettingsFloatsSurviveAReload) {
    const std::string path = dir.file("UserDefault.xml");
    {
        Settings s(path);
        s.setFloat("volume", 0.1f);
        s.setDouble("stamp", 1.0 / 3.0);
        ASSERT_TRUE(s.flush());
    }
    // 0.1f widened to double is about 0.100000001, so finding plain 0.1 shows that the float was
    // written in its own short form.
    EXPECT_NE(test::TempFolder::read(path).find("<real>0.1</real>"), std::string::npos);
    Settings again(path);
    EXPECT_EQ(again.getFloat("volume"), 0.1f);
    EXPECT_EQ(again.getDouble("stamp"), 1.0 / 3.0);
}

}  // namespace
}  // namespace eng
