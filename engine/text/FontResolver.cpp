// Font names to files. A family query always answers with some font, so a fallback
// is detected by comparing the family it chose with the one asked for.
#include "engine/text/FontResolver.h"

#include <strings.h>

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/text/FontFamilyQuery.h"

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
        m.ok = queryFontFamily(family, m.path, m.family);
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
        if (firstTime) ENG_LOGW("Text", "no font found for %s", family.c_str());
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
