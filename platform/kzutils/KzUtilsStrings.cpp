// KzUtils, strings: comparisons, replacement, splitting and the small parsers for
// the position ("{x,y}"), colour ("r|g|b") and integer-list texts of property lists.
// The edge behaviour (first occurrences decide, how separators count) is relied on
// by callers across the toolkit.
#include <cstdlib>

#include "engine/core/Log.h"
#include "platform/kzutils/KzFormat.h"
#include "platform/kzutils/KzUtils.h"

bool KzUtils::equals(const std::string& a, const std::string& b) { return a == b; }

// A hit at index 0 is the test, so an empty prefix matches every text.
bool KzUtils::startWith(const std::string& text, const std::string& prefix) { return text.find(prefix) == 0; }

// Only the first occurrence is tested: "a.png.png" with suffix ".png" is found at 1, and 1 + 4 is
// not 9, so the answer is false. An empty suffix is found at 0 and therefore matches only an empty
// text.
bool KzUtils::endWith(const std::string& text, const std::string& suffix) {
    size_t at = text.find(suffix);
    return at != std::string::npos && at + suffix.size() == text.size();
}

// Changes the first occurrence at most and reports whether it did; replaceAll loops on that
// result. An empty `from` is refused because find would report it at index 0 of any text and `to`
// would be inserted there.
bool KzUtils::replace(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return false;
    size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

std::string KzUtils::replace(const char* text, const char* from, const char* to) {
    std::string s = kzText(text);
    replace(s, kzText(from), kzText(to));
    return s;
}

void KzUtils::replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // While `to` does not hold `from`, each pass searches again from the start, so matches formed
    // by an earlier replacement go too: "aab" with "ab" to "b" becomes "ab", then "b".
    if (to.find(from) == std::string::npos) {
        while (replace(text, from, to)) {
        }
        return;
    }
    // Repeating would never end; replace each occurrence once, left to right.
    ENG_LOGW("KzUtils", "replaceAll: '%s' holds '%s'; each occurrence replaced once", to.c_str(), from.c_str());
    // The search resumes behind the inserted text, so `from` inside `to` is not matched again: "a"
    // to "aa" turns "aba" into "aaba", then "aabaa".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string KzUtils::replaceAll(const char* text, const char* from, const char* to) {
    std::string s = kzText(text);
    replaceAll(s, kzText(from), kzText(to));
    return s;
}

void KzUtils::stringAddInt(std::string& text, int n, int width) { text += kzPadded(n, width); }

std::string KzUtils::stringAddInt(const char* prefix, int n, int width) { return kzText(prefix) + kzPadded(n, width); }

// Appends to `out` without clearing it. A run of separators counts as one and a trailing run adds
// no piece, but a leading one yields an empty first piece: "a,,b," gives "a" and "b", while ",a"
// gives "" and "a". An empty text gives one empty piece.
void KzUtils::split(const std::string& text, const std::string& separators, std::vector<std::string>& out) {
    if (text.empty()) {
        out.emplace_back();
        return;
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t sep = text.find_first_of(separators, start);
        if (sep == std::string::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, sep - start));
        start = text.find_first_not_of(separators, sep);
        if (start == std::string::npos) return;
    }
}

void KzUtils::parseIntString(const std::string& text, std::vector<int>& out) {
    // Without this exit, split would hand back one empty piece and an empty list would log a
    // warning.
    if (text.empty()) return;
    std::vector<std::string> pieces;
    split(text, ",", pieces);
    for (const auto& p : pieces) {
        char* end = nullptr;
        long v = std::strtol(p.c_str(), &end, 10);
        // strtol leaves `end` at the start when it read no digits. Text after a number is ignored,
        // so "12px" counts as 12.
        if (end == p.c_str()) {
            ENG_LOGW("KzUtils", "parseIntString: '%s' in '%s' is not a number; skipped", p.c_str(), text.c_str());
            continue;
        }
        out.push_back(static_cast<int>(v));
    }
}

void KzUtils::parsePositionCString(const char* text, float& x, float& y) {
    std::string s = kzText(text);
    size_t comma = s.find(',');
    if (comma == std::string::npos) {
        if (!s.empty()) ENG_LOGW("KzUtils", "parsePosition: '%s' is not {x,y}; position kept", s.c_str());
        return;
    }
    size_t brace = s.find('{');
    // A brace counts only before the comma. For "{12,34}" the comma is at 3 and the brace at 0, so
    // x is read from index 1 and y from index 4; strtof stops by itself at the comma and the
    // closing brace.
    size_t begin = brace == std::string::npos || brace > comma ? 0 : brace + 1;
    x = std::strtof(s.c_str() + begin, nullptr);
    y = std::strtof(s.c_str() + comma + 1, nullptr);
}

void KzUtils::parsePositionString(const eng::Value& text, float& x, float& y) {
    parsePositionCString(text.asString().c_str(), x, y);
}

eng::Color3B KzUtils::parseColorString(const std::string& text) {
    size_t a = text.find('|');
    // With no first bar, `b` takes over npos, so the single test below covers one missing bar or
    // both.
    size_t b = a == std::string::npos ? a : text.find('|', a + 1);
    if (b == std::string::npos) {
        if (!text.empty()) ENG_LOGW("KzUtils", "parseColor: '%s' is not r|g|b; black", text.c_str());
        return eng::Color3B(0, 0, 0);
    }
    // Reads up to the next bar, and text without a number gives 0. Clamping comes before the cast,
    // which would otherwise wrap 300 to 44: "300|-5|12" becomes 255, 0, 12.
    auto channel = [](const char* s) {
        long v = std::strtol(s, nullptr, 10);
        return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    };
    return eng::Color3B(channel(text.c_str()), channel(text.c_str() + a + 1), channel(text.c_str() + b + 1));
}
