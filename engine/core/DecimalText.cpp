// Parsing and formatting go through strtod and snprintf with the thread switched to
// the "C" locale for the call, so the C library does the correctly rounded work and
// no setlocale elsewhere in the process can change a decimal point.
#include "engine/core/DecimalText.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>  // NOLINT(modernize-deprecated-headers): newlocale and uselocale are POSIX, not in <clocale>

namespace eng {
namespace {

// Switches the calling thread to the "C" locale for its lifetime; other threads
// keep theirs.
class CLocaleScope {
public:
    CLocaleScope() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        if (c) previous_ = uselocale(c);
    }
    ~CLocaleScope() {
        if (previous_) uselocale(previous_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_ = nullptr;
};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWithWord(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last || lower(*p) != *word) return false;
    }
    return true;
}

// The end of the number text at `first`, or nullptr when there is none; strtod
// alone would also take leading space, '+' and hex, which files must not mean.
const char* scanNumber(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (startsWithWord(p, last, "infinity")) return p + 8;
    if (startsWithWord(p, last, "inf")) return p + 3;
    if (startsWithWord(p, last, "nan")) {
        p += 3;
        const char* q = p;
        if (q != last && *q == '(') {
            ++q;
            while (q != last && (isDigit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    size_t digits = 0;
    while (p != last && isDigit(*p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return nullptr;
    if (p != last && lower(*p) == 'e') {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

double strtoNumber(const char* s, char** end, double) { return std::strtod(s, end); }
float strtoNumber(const char* s, char** end, float) { return std::strtof(s, end); }

template <typename T>
const char* parseAs(const char* first, const char* last, T& out) {
    const char* end = scanNumber(first, last);
    if (!end) return nullptr;
    std::string text(first, end);  // strtod needs the text to stop where the number does
    errno = 0;
    T value;
    {
        CLocaleScope c;
        value = strtoNumber(text.c_str(), nullptr, T{});
    }
    // Beyond the range either way: too large, or so small it reads as nothing.
    if (errno == ERANGE && (std::isinf(value) || value == T{0})) return nullptr;
    out = value;
    return end;
}

// The shortest significant digits (no trailing zeros) and decimal exponent of a
// positive finite value: `digits` reads as d.ddd × 10^exponent.
struct Shortest {
    std::string digits;
    int exponent = 0;
};

template <typename T>
bool readsBackAs(const std::string& text, T v) {
    return strtoNumber(text.c_str(), nullptr, T{}) == v;
}

std::string scientificText(uint64_t mantissa, int precision, int exponent) {
    std::string digits = std::to_string(mantissa);
    if (static_cast<int>(digits.size()) > precision + 1) {  // the carry made 99 into 100
        digits.pop_back();
        ++exponent;
    }
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    return text + "e" + std::to_string(exponent);
}

template <typename T>
Shortest shortestDigits(T v) {
    constexpr int kMaxPrecision = sizeof(T) == sizeof(float) ? 8 : 16;
    CLocaleScope c;
    char buf[40];
    for (int precision = 0;; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(v));
        // buf is "d.ddde±XX": the nearest value with precision + 1 digits.
        uint64_t mantissa = 0;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p) {
            if (isDigit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
        }
        int exponent = std::atoi(p + 1);
        std::string text;
        if (!readsBackAs(buf, v) && precision < kMaxPrecision) {
            // Just above a power of two the values below lie twice as close, so the
            // nearest short text can miss while the next one up still reads back.
            std::string up = scientificText(mantissa + 1, precision, exponent);
            if (!readsBackAs(up, v)) continue;
            text = up;
        } else {
            text = buf;  // it reads back, or has enough digits that it always does
        }
        Shortest s;
        const char* q = text.c_str();
        for (; *q && *q != 'e'; ++q) {
            if (isDigit(*q)) s.digits += *q;
        }
        s.exponent = std::atoi(q + 1);
        while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
        return s;
    }
}

template <typename T>
std::string formatAs(T v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    std::string sign = std::signbit(v) ? "-" : "";
    if (v == T{0}) return sign + "0";
    Shortest s = shortestDigits(std::fabs(v));
    const std::string& d = s.digits;
    const int n = static_cast<int>(d.size());
    const int e = s.exponent;

    std::string fixed;
    if (e > n - 1) {
        // A whole number past the shortest digits is written exactly, as printf's
        // "%.0f" does, not as those digits padded with zeros.
        char buf[320];
        CLocaleScope c;
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::fabs(v)));
        fixed = buf;
    } else if (e == n - 1) {
        fixed = d;
    } else if (e >= 0) {
        fixed = d.substr(0, static_cast<size_t>(e) + 1) + "." + d.substr(static_cast<size_t>(e) + 1);
    } else {
        fixed = "0." + std::string(static_cast<size_t>(-e - 1), '0') + d;
    }
    std::string exponentDigits = std::to_string(e < 0 ? -e : e);
    if (exponentDigits.size() < 2) exponentDigits = "0" + exponentDigits;
    std::string scientific = d.substr(0, 1) + (n > 1 ? "." + d.substr(1) : "") + (e < 0 ? "e-" : "e+") + exponentDigits;
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

const char* parseDecimal(const char* first, const char* last, double& out) { return parseAs(first, last, out); }
const char* parseDecimal(const char* first, const char* last, float& out) { return parseAs(first, last, out); }

std::string formatShortestDecimal(double d) { return formatAs(d); }
std::string formatShortestDecimal(float f) { return formatAs(f); }

}  // namespace eng
