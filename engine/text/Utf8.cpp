// UTF-8 decoding with strict checks: overlong forms, surrogates and values past
// U+10FFFF are rejected like any other malformed sequence.
#include "engine/text/Utf8.h"

namespace eng {

// Turns UTF-8 bytes into code points in one forward pass: the lead byte tells how many
// continuation bytes follow, and a failed check emits kReplacementChar and moves on by one byte,
// so decoding resumes at the very next byte.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text is refused before s[i + k] is read.
        if (extra < 0 || i + extra >= n) {
            out.push_back(kReplacementChar);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: E2 82 AC has extra 2 and mask 0x0F, and cp
        // goes 2, 0x82, 0x20AC.
        char32_t cp = c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacementChar);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace eng
