// String scanning and escape resolution for qm::Json. Depends on the arena.
// The common string has no escapes: it is found eight bytes at a time and copied
// in one go; only strings with a backslash take the byte-by-byte path.
#include "engine/json/JsonText.h"

#include <cstring>

namespace qm {
namespace detail {
namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

inline uint64_t zeroBytes(uint64_t v) { return (v - kOnes) & ~v & kHighs; }

// First quote or backslash in [p, end), or end.
inline const char* findQuoteOrEscape(const char* p, const char* end) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    while (end - p >= 8) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        // Borrows only run upward, so the lowest flagged byte is a true match.
        uint64_t hits = zeroBytes(v ^ (kOnes * '"')) | zeroBytes(v ^ (kOnes * '\\'));
        if (hits) return p + (__builtin_ctzll(hits) >> 3);
        p += 8;
    }
#endif
    while (p < end && *p != '"' && *p != '\\') ++p;
    return p;
}

inline int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the four hex digits after "\u" (p at the first one). On failure `p` is at
// the byte that is not a hex digit (the zero byte at the latest).
bool readHex4(const char*& p, unsigned& out) {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
        int h = hexValue(p[i]);
        if (h < 0) {
            p += i;
            return false;
        }
        v = (v << 4) | static_cast<unsigned>(h);
    }
    p += 4;
    out = v;
    return true;
}

char* writeUtf8(char* out, unsigned cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Resolves one \u escape (p just after the "u"). Zero and lone surrogates write
// nothing; a high surrogate followed by a \u that is not a low one swallows both.
bool resolveUnicode(const char*& p, char*& out) {
    unsigned cp;
    if (!readHex4(p, cp)) return false;
    if (cp == 0 || (cp >= 0xDC00 && cp <= 0xDFFF)) return true;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        if (p[0] != '\\' || p[1] != 'u') return true;
        p += 2;
        unsigned low;
        if (!readHex4(p, low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return true;
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    out = writeUtf8(out, cp);
    return true;
}

// Escaped form: decodes [p, close) into out; false with `p` at a bad \u digit.
bool resolveEscapes(const char*& p, const char* close, char* out, size_t& written) {
    char* start = out;
    while (p < close) {
        const char* plain = findQuoteOrEscape(p, close);
        std::memcpy(out, p, static_cast<size_t>(plain - p));
        out += plain - p;
        p = plain;
        if (p >= close) break;
        char e = p[1];  // p < close, so p[1] is at most the closing quote
        p += 2;
        switch (e) {
            case 'b': *out++ = '\b'; break;
            case 'f': *out++ = '\f'; break;
            case 'n': *out++ = '\n'; break;
            case 'r': *out++ = '\r'; break;
            case 't': *out++ = '\t'; break;
            case 'u':
                if (!resolveUnicode(p, out)) return false;
                break;
            default: *out++ = e; break;
        }
    }
    written = static_cast<size_t>(out - start);
    return true;
}

// Closing quote of a string with escapes, starting at the first backslash.
const char* findClose(const char* p, const char* end) {
    while (p < end) {
        if (*p == '"') return p;
        if (*p == '\\') {
            if (p + 1 >= end) return end;
            p += 2;
            continue;
        }
        p = findQuoteOrEscape(p, end);
    }
    return end;
}

}  // namespace

const char* readString(const char*& p, const char* end, Arena& arena) {
    const char* body = p + 1;
    const char* stop = findQuoteOrEscape(body, end);
    const char* close = (stop < end && *stop == '\\') ? findClose(stop, end) : stop;
    if (close >= end) {
        p = end;  // the text ends inside the string
        return nullptr;
    }
    size_t raw = static_cast<size_t>(close - body);
    char* out = arena.reserveText(raw + 1);
    if (!out) return nullptr;
    size_t written = raw;
    if (stop == close) {
        std::memcpy(out, body, raw);
    } else {
        const char* q = body;
        if (!resolveEscapes(q, close, out, written)) {
            p = q;
            return nullptr;
        }
    }
    out[written] = '\0';
    arena.commitText(written + 1);
    p = close + 1;
    return out;
}

}  // namespace detail
}  // namespace qm
