// JniStrings: UTF-8 <-> UTF-16 and the two JNI string crossings.
#include "platform/bridge/JniStrings.h"

namespace {

// Stands in for malformed input in both directions.
constexpr char32_t kBad = 0xFFFD;

// One code point from `s` at `i` (advanced past it); malformed input costs one byte.
char32_t nextCodePoint(const std::string& s, size_t& i) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    // Counts the continuation bytes from the lead byte's top bits: 110 gives 1, 1110 gives 2,
    // 11110 gives 3. A stray continuation byte or 0xF8 and above gives -1.
    int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // The second test catches a sequence cut off by the end of the text, before the loop reads
    // past it.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return kBad;
    }
    // Both tables are indexed by `extra`; entry 0 is not reached, since ASCII has already
    // returned.
    static const unsigned char kLead[] = {0x7f, 0x1f, 0x0f, 0x07};
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    char32_t cp = b & kLead[extra];
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh: 0xC3 followed by 'A' gives U+FFFD and then 'A'.
            ++i;
            return kBad;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses overlong forms, values beyond Unicode and encoded surrogates. C0 80 decodes to 0,
    // below the two-byte minimum 0x80, and so becomes two U+FFFD.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kBad;
    }
    i += extra + 1;
    return cp;
}

// Does not check for surrogates itself; utf16ToUtf8 has joined or replaced them by then.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = nextCodePoint(text, i);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // The remaining 20 bits are split into two halves: U+1F600 leaves 0xF600, which gives
            // D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // The low half was used up with the high one and must not be read again as a lone
            // surrogate.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = kBad;
        }
        appendUtf8(out, u);
    }
    return out;
}

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
    std::u16string wide = utf8ToUtf16(utf8);
    // The length is passed explicitly, so a zero character inside the text does not end the
    // string.
    jstring s = env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
    if (!s && env->ExceptionCheck()) env->ExceptionClear();
    return s;
}

std::string javaStringToUtf8(JNIEnv* env, jstring s) {
    if (!s) return "";
    jsize n = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        return "";
    }
    // Copied before the release, after which `chars` may no longer be read. The length is needed
    // because the characters need not end in a zero.
    std::u16string wide(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(n));
    env->ReleaseStringChars(s, chars);
    return utf16ToUtf8(wide);
}
