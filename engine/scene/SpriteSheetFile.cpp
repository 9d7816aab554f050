// SpriteSheetFile: the per-format keys of a frame entry.
#include "engine/scene/SpriteSheetFile.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Reads a sheet's property list into plain data. The read method resets the object, checks the
// "frames" dictionary and the format, then hands each entry to the reader for that format. A
// reader returning false costs only that frame, whereas a missing dictionary or unknown format
// fails the whole sheet.
constexpr const char* kTag = "SpriteSheet";

// The numbers in "{{a,b},{c,d}}" or "{a,b}", in order; false unless exactly `want`
// finite ones.
bool numbersIn(const std::string& text, float* out, int want) {
    int n = 0;
    const char* s = text.c_str();
    while (*s) {
        if (*s == '{' || *s == '}' || *s == ',' || *s == ' ' || *s == '\t') {
            ++s;
            continue;
        }
        char* end = nullptr;
        double v = std::strtod(s, &end);
        // Stops at text that is no number, at one number too many, and at infinity or NaN. With
        // want 4, "{{2,4},{30,20}}" gives 2, 4, 30, 20; a fifth number is refused here before it
        // could be written past the end of out.
        if (end == s || n == want || !std::isfinite(v)) return false;
        out[n++] = static_cast<float>(v);
        s = end;
    }
    return n == want;
}

// Format 0: plain numbers per frame.
bool readFormat0(const Value& f, SpriteSheetFrame& g) {
    if (!f.has("width") || !f.has("height")) return false;
    g.rect = Rect(f["x"].asFloat(), f["y"].asFloat(), f["width"].asFloat(), f["height"].asFloat());
    g.offset = Vec2(f["offsetX"].asFloat(), f["offsetY"].asFloat());
    // The sign is dropped, so an original width of -64 reads as 64.
    g.sourceSize = Size(std::fabs(f["originalWidth"].asFloat()), std::fabs(f["originalHeight"].asFloat()));
    return true;
}

// Formats 1 and 2 ("frame", "offset", "rotated", "sourceSize") and format 3
// ("textureRect", "spriteOffset", "textureRotated", "spriteSourceSize").
bool readTextFormat(const Value& f, int format, SpriteSheetFrame& g) {
    bool v3 = format == 3;
    float r[4], o[2] = {0, 0}, s[2] = {0, 0};
    if (!numbersIn(f[v3 ? "textureRect" : "frame"].asString(), r, 4)) return false;
    const Value& offset = f[v3 ? "spriteOffset" : "offset"];
    // An absent offset stays at zero, but one that is present and malformed rejects the frame.
    if (!offset.isNull() && !numbersIn(offset.asString(), o, 2)) return false;
    const Value& source = f[v3 ? "spriteSourceSize" : "sourceSize"];
    // An absent size stays 0 x 0, which SpriteFrame::init later replaces with the rectangle's own
    // size.
    if (!source.isNull() && !numbersIn(source.asString(), s, 2)) return false;
    g.rect = Rect(r[0], r[1], r[2], r[3]);
    g.offset = Vec2(o[0], o[1]);
    g.sourceSize = Size(s[0], s[1]);
    // Format 1 ignores the turned flag even when the entry has one.
    g.rotated = format >= 2 && f[v3 ? "textureRotated" : "rotated"].asBool(false);
    for (const Value& alias : f["aliases"].items())
        if (!alias.asString().empty()) g.aliases.push_back(alias.asString());
    return true;
}

}  // namespace

bool SpriteSheetFile::read(const Value& root, const std::string& sourceName) {
    *this = SpriteSheetFile();
    const Value& entries = root["frames"];
    if (!entries.isDictionary() || entries.empty()) {
        ENG_LOGW(kTag, "%s: no \"frames\" dictionary", sourceName.c_str());
        return false;
    }
    // A list without a format number is read as format 0.
    format = root["metadata"]["format"].asInt(0);
    if (format < 0 || format > 3) {
        ENG_LOGW(kTag, "%s: sheet format %d is not one of 0..3", sourceName.c_str(), format);
        return false;
    }
    textureFileName = root["metadata"]["textureFileName"].asString();
    if (textureFileName.empty()) textureFileName = root["metadata"]["realTextureFileName"].asString();
    for (const auto& entry : entries.entries()) {
        SpriteSheetFrame g;
        g.name = entry.first;
        bool ok = entry.second.isDictionary() &&
                  (format == 0 ? readFormat0(entry.second, g) : readTextFormat(entry.second, format, g));
        // Written as a negated >= so that NaN is rejected along with negative sizes; a plain < 0
        // would let NaN through.
        if (!ok || !(g.rect.size.width >= 0) || !(g.rect.size.height >= 0)) {
            ENG_LOGW(kTag, "%s: frame '%s' has unreadable geometry; skipped", sourceName.c_str(), entry.first.c_str());
            continue;
        }
        frames.push_back(std::move(g));
    }
    // True even if every frame was skipped; callers judge by the number of frames added.
    return true;
}

}  // namespace eng
