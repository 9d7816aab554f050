// Salvage of key and scalar pairs from a damaged property list, pair by pair.
#include "engine/io/PListSalvage.h"

#include <cstring>
#include <vector>

#include "engine/io/PList.h"

namespace eng {
namespace {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Well-formed UTF-8 (no overlong forms, no surrogates) with no control character
// but tab, line feed and carriage return.
bool cleanText(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            if ((b < 0x20 && !isXmlSpace(static_cast<char>(b))) || b == 0x7f) return false;
            ++i;
            continue;
        }
        const int extra = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return false;
        const unsigned char second = static_cast<unsigned char>(s[i + 1]);
        if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second > 0x9F) || (b == 0xF0 && second < 0x90) ||
            (b == 0xF4 && second > 0x8F))
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

bool startsWith(const std::string& text, size_t at, const char* prefix) {
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

// The end of the scalar element that starts at `at` (just past its closing tag),
// or npos when there is none whole there.
size_t scalarEnd(const std::string& text, size_t at) {
    for (const char* empty : {"<true/>", "<false/>", "<string/>"})
        if (startsWith(text, at, empty)) return at + std::strlen(empty);
    for (const char* name : {"string", "integer", "real"}) {
        const std::string open = std::string("<") + name + ">", close = std::string("</") + name + ">";
        if (!startsWith(text, at, open.c_str())) continue;
        const size_t end = text.find(close, at + open.size());
        if (end == std::string::npos || text.find('<', at + open.size()) != end) return std::string::npos;
        return end + close.size();
    }
    return std::string::npos;
}

}  // namespace

Value salvagePListEntries(const std::string& text) {
    Value found = Value::dictionary();
    size_t pos = 0;
    for (size_t key; (key = text.find("<key>", pos)) != std::string::npos;) {
        pos = key + 5;
        const size_t keyEnd = text.find("</key>", pos);
        if (keyEnd == std::string::npos) break;
        if (text.find('<', pos) != keyEnd) continue;  // the key's own text is damaged
        size_t value = keyEnd + 6;
        while (value < text.size() && isXmlSpace(text[value])) ++value;
        const size_t end = scalarEnd(text, value);
        if (end == std::string::npos) continue;
        const std::string pair = "<plist><dict>" + text.substr(key, end - key) + "</dict></plist>";
        Value one;
        std::vector<std::string> warnings;
        if (!PList::parse(pair.data(), pair.size(), one, nullptr, &warnings) || !warnings.empty() || one.size() != 1)
            continue;
        const auto& [name, v] = one.entries().front();
        if (!cleanText(name) || (v.isString() && !cleanText(v.asString()))) continue;
        found.set(name, v);
        pos = end;
    }
    return found;
}

}  // namespace eng
