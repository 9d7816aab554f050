// fontconfig's answer to a family query.
#include <fontconfig/fontconfig.h>

#include "engine/text/FontFamilyQuery.h"

namespace eng {
namespace {

// fontconfig's state lives from the first query to the end of the process; FcFini
// at exit returns what FcInit took, so leak checkers see a clean exit.
struct FontconfigSession {
    bool ok = FcInit() == FcTrue;
    ~FontconfigSession() {
        if (ok) FcFini();
    }
};

}  // namespace

bool queryFontFamily(const std::string& family, std::string& path, std::string& chosen) {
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

}  // namespace eng
