// fontconfig matching. fontconfig always answers with some font, so a fallback is
// detected by comparing the family it chose with the one asked for.
#include "engine/text/FontResolver.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {
namespace {

bool isFontFileName(const std::string& name) {
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    return !strcasecmp(ext.c_str(), "ttf") || !strcasecmp(ext.c_str(), "otf") || !strcasecmp(ext.c_str(), "ttc");
}

struct FamilyMatch {
    bool ok = false;
    std::string path, family;
};

// fontconfig's state lives from the first query to the end of the process; FcFini
// at exit returns what FcInit took, so leak checkers see a clean exit.
struct FontconfigSession {
    bool ok = FcInit() == FcTrue;
    ~FontconfigSession() {
        if (ok) FcFini();
    }
};

// One fontconfig query; fills path and family of the best match.
bool queryFontconfig(const std::string& family, std::string& path, std::string& chosen) {
    static FontconfigSession session;
    if (!session.ok) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return false;
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool ok = false;
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* fam = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            path = reinterpret_cast<const char*>(file);
            ok = true;
        }
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam)
            chosen = reinterpret_cast<const char*>(fam);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return ok;
}

// Families are asked for on every label; the installed fonts do not change while the
// game runs, so each family is matched (and its fallback reported) once.
bool matchFamily(const std::string& family, std::string& path, std::string& chosen, bool& firstTime) {
    static std::mutex mutex;
    static std::map<std::string, FamilyMatch> known;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = known.find(family);
    firstTime = it == known.end();
    if (firstTime) {
        FamilyMatch m;
        m.ok = queryFontconfig(family, m.path, m.family);
        it = known.emplace(family, m).first;
    }
    path = it->second.path;
    chosen = it->second.family;
    return it->second.ok;
}

}  // namespace

ResolvedFont resolveFont(const std::string& name) {
    ResolvedFont out;
    if (isFontFileName(name)) {
        out.path = FileUtils::instance().fullPathForFilename(name);
        if (!out.path.empty()) return out;
        ENG_LOGW("Text", "font file %s not found; using a sans font", name.c_str());
        out.fellBack = true;
    }
    std::string family = (name.empty() || out.fellBack) ? "sans-serif" : name;
    std::string chosen;
    bool firstTime = false;
    if (!matchFamily(family, out.path, chosen, firstTime)) {
        if (firstTime) ENG_LOGW("Text", "fontconfig found no font for %s", family.c_str());
        out.path.clear();
        return out;
    }
    out.family = chosen;
    if (!out.fellBack && family != "sans-serif" && strcasecmp(chosen.c_str(), family.c_str()) != 0) {
        // Metric-compatible substitutes (Arial -> Liberation Sans) count as fallbacks too;
        // the line tells which font a label really uses.
        if (firstTime) ENG_LOGI("Text", "font %s not installed; using %s", family.c_str(), chosen.c_str());
        out.fellBack = true;
    }
    return out;
}

}  // namespace eng
