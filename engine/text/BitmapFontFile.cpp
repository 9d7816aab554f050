// .fnt text parsing: one tag per line, then key=value pairs where a value may be a
// quoted string holding spaces. Unknown tags and keys are ignored, as newer exporters
// add their own.
#include "engine/text/BitmapFontFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {
namespace {

// The pages vector is sized from a number in the file; this caps how much one common line can make
// parse allocate.
constexpr int kMaxPages = 256;

using Fields = std::map<std::string, std::string>;

// Splits `tag key=value key="quoted value" ...`.
std::string splitLine(const std::string& line, Fields& fields) {
    size_t i = 0, n = line.size();
    auto skipSpace = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    size_t tagStart = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    std::string tag = line.substr(tagStart, i - tagStart);
    // Each pass starts on a non-space character and moves i past at least one, so the loop ends on
    // malformed lines too.
    while (true) {
        skipSpace();
        if (i >= n) break;
        size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                size_t close = line.find('"', i + 1);
                // A missing closing quote makes the value run to the end of the line.
                if (close == std::string::npos) close = n;
                value = line.substr(i + 1, close - i - 1);
                i = close < n ? close + 1 : n;
            } else {
                size_t valueStart = i;
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
                value = line.substr(valueStart, i - valueStart);
            }
        }
        // A repeated key keeps its last value. A key without '=' is stored with an empty value,
        // which intField then rejects as not a number.
        if (!key.empty()) fields[key] = value;
    }
    return tag;
}

// Reads an integer field; false when it is present but not a number in int range.
bool intField(const Fields& f, const char* key, int& out, bool required = false) {
    auto it = f.find(key);
    // An absent optional field counts as success and leaves `out` alone, so the caller's initial
    // value serves as the default.
    if (it == f.end()) return !required;
    const char* s = it->second.c_str();
    char* end = nullptr;
    // strtol sets errno only on failure, so an old ERANGE would otherwise make a good number look
    // out of range.
    errno = 0;
    long v = std::strtol(s, &end, 10);
    // Rejects an empty value, trailing characters such as "12px", and numbers beyond long or int.
    // The int check matters where long is wider than int.
    if (end == s || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Packs an ordered pair into one map key: (1, 2) gives 4294967298, while (2, 1) gives another key.
// The cast comes before the shift because shifting a 32-bit value by 32 is undefined.
uint64_t pairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

}  // namespace

// The pointer refers into the glyphs map, so it must not be kept across another parse or load,
// both of which replace the map.
const BitmapGlyph* BitmapFontFile::glyph(uint32_t id) const {
    auto it = glyphs.find(id);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFontFile::kerningAmount(uint32_t first, uint32_t second) const {
    auto it = kerning.find(pairKey(first, second));
    return it == kerning.end() ? 0 : it->second;
}

// Starts from an empty object, so nothing of an earlier font remains. The common line has to come
// before the page and char lines, because their page ids are checked against the page list it
// creates.
bool BitmapFontFile::parse(const std::string& text, const std::string& sourceName) {
    *this = BitmapFontFile();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0, pageCount = 0;
    bool haveCommon = false;
    while (std::getline(in, line)) {
        ++lineNo;
        Fields f;
        std::string tag = splitLine(line, f);
        if (tag == "info") {
            face = f.count("face") ? f["face"] : "";
            // The result is ignored on purpose of the default: a bad size leaves 0 and does not
            // reject the font.
            intField(f, "size", size);
        } else if (tag == "common") {
            // Only lineHeight is required here; the other fields keep 0 when absent. A bad value
            // ends the whole parse, unlike the page, char and kerning lines, which are skipped one
            // at a time.
            if (!intField(f, "lineHeight", lineHeight, true) || !intField(f, "base", base) ||
                !intField(f, "scaleW", scaleW) || !intField(f, "scaleH", scaleH) || !intField(f, "pages", pageCount) ||
                lineHeight <= 0 || pageCount < 0 || pageCount > kMaxPages) {
                ENG_LOGW("BitmapFont", "%s:%d: bad common line", sourceName.c_str(), lineNo);
                return false;
            }
            haveCommon = true;
            // Makes one empty name per declared page. Page lines fill them in any order, and a
            // name still empty at the end marks a page that was never given.
            pages.assign(static_cast<size_t>(pageCount), std::string());
        } else if (tag == "page") {
            int id = -1;
            if (!intField(f, "id", id, true) || id < 0 || id >= static_cast<int>(pages.size()) || !f.count("file") ||
                f["file"].empty()) {
                ENG_LOGW("BitmapFont", "%s:%d: bad page line (page id must be below the common pages count)",
                         sourceName.c_str(), lineNo);
                continue;
            }
            pages[static_cast<size_t>(id)] = f["file"];
        } else if (tag == "char") {
            BitmapGlyph g;
            int id = -1, x = 0, y = 0, w = 0, h = 0;
            bool ok = intField(f, "id", id, true) && intField(f, "x", x) && intField(f, "y", y) &&
                      intField(f, "width", w) && intField(f, "height", h) && intField(f, "xoffset", g.xOffset) &&
                      intField(f, "yoffset", g.yOffset) && intField(f, "xadvance", g.xAdvance) &&
                      intField(f, "page", g.page);
            // The page check guarantees that a stored glyph's page is a valid index into pages.
            // Before a common line pages is empty, so even page 0 fails.
            if (!ok || id < 0 || x < 0 || y < 0 || w < 0 || h < 0 || g.page < 0 ||
                g.page >= static_cast<int>(pages.size())) {
                ENG_LOGW("BitmapFont", "%s:%d: bad char line skipped", sourceName.c_str(), lineNo);
                continue;
            }
            g.id = static_cast<uint32_t>(id);
            g.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
            // A later char line with the same id replaces the earlier glyph.
            glyphs[g.id] = g;
        } else if (tag == "kerning") {
            int first = -1, second = -1, amount = 0;
            if (!intField(f, "first", first, true) || !intField(f, "second", second, true) ||
                !intField(f, "amount", amount, true) || first < 0 || second < 0) {
                ENG_LOGW("BitmapFont", "%s:%d: bad kerning line skipped", sourceName.c_str(), lineNo);
                continue;
            }
            kerning[pairKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second))] = amount;
        }
    }
    if (!haveCommon) {
        ENG_LOGW("BitmapFont", "%s: no common line", sourceName.c_str());
        *this = BitmapFontFile();
        return false;
    }
    // One gap rejects the font, since glyphs may refer to that page: with pages=2 and only id 0
    // given, page 1 is reported.
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].empty()) {
            ENG_LOGW("BitmapFont", "%s: page %zu has no file", sourceName.c_str(), i);
            *this = BitmapFontFile();
            return false;
        }
    }
    if (pages.empty()) {
        ENG_LOGW("BitmapFont", "%s: no pages", sourceName.c_str());
        *this = BitmapFontFile();
        return false;
    }
    return true;
}

bool BitmapFontFile::load(const std::string& name) {
    std::string path = FileUtils::instance().fullPathForFilename(name);
    // Stays false when no path was found, so a missing file and an unreadable one share the
    // failure branch below.
    bool ok = false;
    std::string text = path.empty() ? std::string() : FileUtils::instance().getStringFromFile(path, &ok);
    if (!ok) {
        ENG_LOGW("BitmapFont", "cannot read %s", name.c_str());
        *this = BitmapFontFile();
        return false;
    }
    if (!parse(text, path)) return false;
    // Done only after a successful parse, when every page has a name. Names starting with '/' are
    // already absolute and stay as they are.
    std::string folder = FileUtils::folderOf(path);
    for (auto& p : pages)
        if (!p.empty() && p[0] != '/') p = folder + p;
    return true;
}

}  // namespace eng
