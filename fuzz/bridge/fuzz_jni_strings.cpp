// libFuzzer target: the bridge's text conversions in both directions, checked
// against the C library's iconv as the reference. The input is taken once as UTF-8
// and once as UTF-16 (pairs of bytes, little-endian), so unpaired surrogates,
// overlong and cut sequences, encoded surrogates and code points past U+10FFFF all
// arrive. The rules checked: a well-formed sequence converts as iconv converts it;
// anything else becomes one U+FFFD per byte (UTF-8) or per unit (UTF-16); what
// comes out is always well-formed, and well-formed text goes there and back intact.
#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/bridge/JniStrings.h"

namespace {

// One iconv conversion of the whole of `in`; false when iconv finds it malformed.
bool convert(iconv_t cd, const void* in, size_t inBytes, std::string& out) {
    char buf[64];
    char* src = const_cast<char*>(static_cast<const char*>(in));
    out.clear();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (inBytes > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        size_t r = iconv(cd, &src, &inBytes, &dst, &room);
        out.append(buf, static_cast<size_t>(dst - buf));
        if (r == static_cast<size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
}

iconv_t opened(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
    return cd;
}

std::u16string fromBytes(const std::string& bytes) {
    std::u16string s;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        s += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
    return s;
}

const iconv_t g_utf8ToUtf16 = opened("UTF-16LE", "UTF-8");
const iconv_t g_utf16ToUtf8 = opened("UTF-8", "UTF-16LE");

// The reference for UTF-8 in: at each position the one well-formed sequence of
// one to four bytes that starts there, or U+FFFD for the byte.
std::u16string referenceUtf16(const std::string& text) {
    std::u16string out;
    std::string wide;
    for (size_t i = 0; i < text.size();) {
        size_t taken = 0;
        for (size_t n = 1; n <= 4 && i + n <= text.size() && !taken; ++n)
            if (convert(g_utf8ToUtf16, text.data() + i, n, wide) && !wide.empty()) taken = n;
        if (taken) {
            out += fromBytes(wide);
            i += taken;
        } else {
            out += u'\uFFFD';
            ++i;
        }
    }
    return out;
}

// The reference for UTF-16 in: a surrogate pair or a lone unit, each converted by
// iconv, U+FFFD for a unit iconv refuses alone (an unpaired surrogate).
std::string referenceUtf8(const std::u16string& text) {
    std::string out, piece;
    for (size_t i = 0; i < text.size();) {
        const size_t n = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
                                 text[i + 1] <= 0xDFFF
                             ? 2
                             : 1;
        if (convert(g_utf16ToUtf8, text.data() + i, n * 2, piece) && !piece.empty()) out += piece;
        else
            out += "\xEF\xBF\xBD";
        i += n;
    }
    return out;
}

bool wellFormedUtf8(const std::string& s) {
    std::string ignored;
    return convert(g_utf8ToUtf16, s.data(), s.size(), ignored);
}

bool wellFormedUtf16(const std::u16string& s) {
    std::string ignored;
    return convert(g_utf16ToUtf8, s.data(), s.size() * 2, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::u16string wide = utf8ToUtf16(bytes);
    if (wide != referenceUtf16(bytes)) std::abort();
    if (!wellFormedUtf16(wide)) std::abort();
    if (utf8ToUtf16(utf16ToUtf8(wide)) != wide) std::abort();
    if (wellFormedUtf8(bytes) && utf16ToUtf8(wide) != bytes) std::abort();

    const std::u16string units = fromBytes(bytes);
    const std::string narrow = utf16ToUtf8(units);
    if (narrow != referenceUtf8(units)) std::abort();
    if (!wellFormedUtf8(narrow)) std::abort();
    if (wellFormedUtf16(units) && utf8ToUtf16(narrow) != units) std::abort();
    return 0;
}
