// Number reading for qm::Json. Depends on <cmath>. Built with floating-point
// contraction off (see CMakeLists.txt): a fused multiply-add would change the
// single-precision accumulation, and with it the values scene files produce.
#include "engine/json/JsonNumber.h"

#include <cmath>
#include <limits>

namespace qm {
namespace detail {
namespace {

constexpr int kTableLimit = 64;
constexpr int64_t kExponentCap = 100000;  // far beyond any finite result

struct PowerTable {
    double value[2 * kTableLimit + 1];
    PowerTable() {
        for (int i = -kTableLimit; i <= kTableLimit; ++i) value[i + kTableLimit] = std::pow(10.0, i);
    }
};

double powerOfTen(int64_t n) {
    static const PowerTable table;
    if (n >= -kTableLimit && n <= kTableLimit) return table.value[n + kTableLimit];
    return std::pow(10.0, static_cast<double>(n));
}

inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Digits while the running value stays below 2^24 are exact in a float, so they
// are gathered in an integer first; the result is identical to stepping a float.
inline void accumulate(const char*& p, uint32_t& exact, float& m, bool& inFloat, int64_t& count) {
    while (!inFloat && isDigit(*p)) {
        exact = exact * 10 + static_cast<uint32_t>(*p - '0');
        ++p;
        ++count;
        if (exact > 1677720u) {
            inFloat = true;
            m = static_cast<float>(exact);
        }
    }
    while (isDigit(*p)) {
        float scaled = m * 10.0f;
        m = scaled + static_cast<float>(*p - '0');
        ++p;
        ++count;
    }
}

}  // namespace

bool readNumber(const char*& p, float& value) {
    const char* s = p;
    bool negative = false;
    if (*s == '-') {
        negative = true;
        ++s;
    }
    bool sawDigit = false;
    if (*s == '0') {
        sawDigit = true;
        ++s;
    }
    uint32_t exact = 0;
    float m = 0.0f;
    bool inFloat = false;
    int64_t intDigits = 0;
    accumulate(s, exact, m, inFloat, intDigits);
    if (!sawDigit && intDigits == 0) {
        p = s;  // a minus sign without digits
        return false;
    }
    int64_t fracDigits = 0;
    if (*s == '.' && isDigit(s[1])) {
        ++s;
        accumulate(s, exact, m, inFloat, fracDigits);
    }
    int64_t exponent = 0;
    if (*s == 'e' || *s == 'E') {
        ++s;
        bool expNegative = false;
        if (*s == '+' || *s == '-') expNegative = (*s++ == '-');
        if (!isDigit(*s)) {
            p = s;  // an exponent marker without digits
            return false;
        }
        while (isDigit(*s)) {
            if (exponent < kExponentCap) exponent = exponent * 10 + (*s - '0');
            ++s;
        }
        if (expNegative) exponent = -exponent;
    }
    p = s;
    if (!inFloat) m = static_cast<float>(exact);
    float signedM = negative ? -m : m;
    // Zero and infinite mantissas keep their value: multiplying them by an
    // overflowed or underflowed power would give NaN.
    if (m == 0.0f || std::isinf(m)) {
        value = signedM;
        return true;
    }
    float power = static_cast<float>(powerOfTen(exponent - fracDigits));
    value = signedM * power;
    return true;
}

int32_t truncateToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace detail
}  // namespace qm
