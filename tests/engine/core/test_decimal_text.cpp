// DecimalText: the exact texts and values std::from_chars and std::to_chars give,
// kept under a locale that writes decimal commas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/DecimalText.h"
#include "tests/harness/DecimalCommaLocale.h"

namespace eng {
namespace {

// Checks number formatting and parsing against fixed tables, then checks that one undoes the
// other. Two tables pair a value with its exact text, and a third pairs an input with the length
// that belongs to the number and the value read. A seeded generator adds round trips over raw bit
// patterns. The locale test then runs the same tables and a shorter round trip while decimal
// commas are in force, so a row added to a table is checked under both settings.
struct Formatted {
    double value;
    const char* text;
};

// The shorter of plain and exponent form wins, and plain wins a tie: 300 beats "3e+02" by 3
// characters to 5, 1e-4 takes 5 characters against 6 for "0.0001", and 0.001 ties at 5.
const Formatted kDoubles[] = {
    {0.1, "0.1"},
    {1.5, "1.5"},
    {300.0, "300"},
    {-2.75, "-2.75"},
    {1.0 / 3.0, "0.3333333333333333"},
    {123456.0, "123456"},
    {1e5, "1e+05"},  // shorter than "100000"
    {1e-4, "1e-04"},
    {0.001, "0.001"},  // a tie goes to the plain form
    {1e20, "1e+20"},
    {1.5e-7, "1.5e-07"},
    {1099511627776.0, "1099511627776"},
    {1152921504606846976.0, "1152921504606846976"},  // 2^60: exact, not shortest digits padded
    {123456789012345680000.0, "123456789012345683968"},
    {5e-324, "5e-324"},
    {1.7976931348623157e308, "1.7976931348623157e+308"},
    {7.120236347223045e-307, "7.120236347223045e-307"},  // 2^-1017: the shortest text is not the nearest
    {-0.0, "-0"},
    {std::numeric_limits<double>::infinity(), "inf"},
    {-std::numeric_limits<double>::infinity(), "-inf"},
};

// The value stays a float so that its own precision decides the digits: 0.1f widened to double
// would need 0.10000000149011612.
struct FormattedFloat {
    float value;
    const char* text;
};

const FormattedFloat kFloats[] = {
    {0.1f, "0.1"},
    {0.25f, "0.25"},
    {-12.0f, "-12"},
    {1e10f, "1e+10"},
    {190944592.0f, "190944592"},
    {1.5474251e+26f, "1.5474251e+26"},  // 2^87
    {3.4028235e+38f, "3.4028235e+38"},
    {1e-45f, "1e-45"},
};

TEST(DecimalTextFormat, WritesTheShortestTextInToCharsForm) {
    for (const Formatted& f : kDoubles) EXPECT_EQ(formatShortestDecimal(f.value), f.text) << f.text;
    for (const FormattedFloat& f : kFloats) EXPECT_EQ(formatShortestDecimal(f.value), f.text) << f.text;
    EXPECT_EQ(formatShortestDecimal(std::nan("")), "nan");
}

// A row with length 0 expects a refusal, and its value is then not compared.
struct Parse {
    const char* text;
    size_t length;  // how much of the text is the number; 0: no number at all
    double value;
};

// "2e-320" is subnormal yet still representable, so it parses, while "1e-400" lies below the
// smallest subnormal and is refused. Under a comma locale "0,5" must still stop after the 0.
const Parse kParses[] = {
    {"0.5", 3, 0.5},
    {"-12", 3, -12.0},
    {"3e2px", 3, 300.0},
    {"1e", 1, 1.0},  // an exponent without digits is not part of the number
    {"1e+", 1, 1.0},
    {"2E-2", 4, 0.02},
    {".5", 2, 0.5},
    {"5.", 2, 5.0},
    {"0x10", 1, 0.0},  // no hex
    {"0,5", 1, 0.0},
    {"2e-320", 6, 2e-320},
    {"inf", 3, std::numeric_limits<double>::infinity()},
    {"-Infinity", 9, -std::numeric_limits<double>::infinity()},
    {"+1", 0, 0},  // no sign but '-'
    {" 1", 0, 0},  // no leading space
    {"-.e3", 0, 0},
    {".", 0, 0},
    {"", 0, 0},
    {"1e400", 0, 0},  // beyond the range either way
    {"-1e400", 0, 0},
    {"1e-400", 0, 0},
};

TEST(DecimalTextParse, ReadsTheNumberAtTheStartOrNothing) {
    for (const Parse& p : kParses) {
        const char* last = p.text + std::strlen(p.text);
        // No row expects -7, so a write to the output on refusal shows up.
        double d = -7.0;
        const char* end = parseDecimal(p.text, last, d);
        if (p.length == 0) {
            EXPECT_EQ(end, nullptr) << p.text;
            EXPECT_EQ(d, -7.0) << p.text << ": a refused text leaves the value alone";
            continue;
        }
        ASSERT_NE(end, nullptr) << p.text;
        EXPECT_EQ(end - p.text, static_cast<ptrdiff_t>(p.length)) << p.text;
        EXPECT_EQ(d, p.value) << p.text;
    }
    double d = 0;
    const char* nan = "nan(box)";
    EXPECT_EQ(parseDecimal(nan, nan + 8, d), nan + 8);
    // NaN compares unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(d));
    float f = 0;
    const char* big = "1e39";  // fine for a double, too large for a float
    EXPECT_EQ(parseDecimal(big, big + 4, f), nullptr);
    const char* tenth = "0.1";
    EXPECT_EQ(parseDecimal(tenth, tenth + 3, f), tenth + 3);
    EXPECT_EQ(f, 0.1f);
}

// Bit patterns spread over the whole range, from a fixed seed.
template <typename Bits>
Bits nextBits(uint64_t& state) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // Takes the high bits, because the low bits of a generator modulo 2^64 repeat with short
    // periods. For 32-bit patterns the shift is 32, for 64-bit ones 0.
    return static_cast<Bits>(state >> (64 - 8 * sizeof(Bits)));
}

template <typename T, typename Bits>
void expectRoundTrips(int count) {
    uint64_t state = 2027;
    for (int i = 0; i < count; ++i) {
        Bits bits = nextBits<Bits>(state);
        T v;
        std::memcpy(&v, &bits, sizeof v);
        // The text "nan" cannot carry the payload bits, so a bitwise comparison would fail.
        // Infinities stay in.
        if (std::isnan(v)) continue;
        std::string text = formatShortestDecimal(v);
        T back = 0;
        ASSERT_EQ(parseDecimal(text.data(), text.data() + text.size(), back), text.data() + text.size()) << text;
        // Comparing bytes tells -0 from 0, which == would not.
        ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
    }
}

TEST(DecimalTextRoundTrip, EveryValueReadsBackBitForBit) {
    expectRoundTrips<double, uint64_t>(20000);
    expectRoundTrips<float, uint32_t>(20000);
}

TEST(DecimalTextLocale, ADecimalCommaLocaleChangesNothing) {
    test::DecimalCommaLocale comma;
    if (!comma.available()) GTEST_SKIP() << "no decimal-comma locale installed (scripts/install-deps.sh makes one)";
    // Without this check the test could pass under a locale that still writes points.
    ASSERT_TRUE(test::DecimalCommaLocale::writesDecimalComma());

    for (const Formatted& f : kDoubles) EXPECT_EQ(formatShortestDecimal(f.value), f.text) << f.text;
    for (const FormattedFloat& f : kFloats) EXPECT_EQ(formatShortestDecimal(f.value), f.text) << f.text;
    for (const Parse& p : kParses) {
        double d = -7.0;
        const char* end = parseDecimal(p.text, p.text + std::strlen(p.text), d);
        // A refusal returns null, which is mapped to 0 to match the length of the refused rows.
        EXPECT_EQ(end ? end - p.text : 0, static_cast<ptrdiff_t>(p.length)) << p.text;
        if (end) {
            EXPECT_EQ(d, p.value) << p.text;
        }
    }
    expectRoundTrips<double, uint64_t>(2000);
    EXPECT_TRUE(test::DecimalCommaLocale::writesDecimalComma()) << "the caller's locale is left as it was";
}

}  // namespace
}  // namespace eng
