// Lookups and typed accessors of qm::Json. Depends on Json.h only. Every call
// accepts a null record (it then behaves as if the member were absent) and never
// modifies the tree.
#include "engine/json/Json.h"

namespace qm {
namespace {

inline unsigned char lowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Folds A to Z only, so bytes of 0x80 and above must match exactly. The zero test comes after the
// equality test, so both names must end together: "pos" against "position" fails where zero meets
// 'i'.
bool sameNameIgnoringCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char x = lowerAscii(static_cast<unsigned char>(*a));
        if (x != lowerAscii(static_cast<unsigned char>(*b))) return false;
        if (x == 0) return true;
    }
}

}  // namespace

// Walks the whole sibling list on each call, so keep it out of loop conditions over large arrays.
int Json_getSize(const Json* json) {
    if (!json) return 0;
    int n = 0;
    for (const Json* c = json->child; c; c = c->next) ++n;
    return n;
}

Json* Json_getItemAt(const Json* json, int index) {
    if (!json || index < 0) return nullptr;
    Json* c = json->child;
    while (c && index-- > 0) c = c->next;
    return c;
}

// Siblings are linked in text order, so the first of several duplicate names wins. Array elements
// have no name and are skipped.
Json* Json_getItem(const Json* json, const char* name) {
    if (!json || !name) return nullptr;
    for (Json* c = json->child; c; c = c->next)
        if (c->name && sameNameIgnoringCase(c->name, name)) return c;
    return nullptr;
}

// The default stands in only for an absent member, not for one of another type. The text belongs
// to the tree and dies with it.
const char* Json_getString(const Json* json, const char* name, const char* defaultValue) {
    const Json* v = Json_getItem(json, name);
    return v ? v->stringValue : defaultValue;
}

float Json_getFloat(const Json* json, const char* name, float defaultValue) {
    const Json* v = Json_getItem(json, name);
    return v ? v->floatValue : defaultValue;
}

int Json_getInt(const Json* json, const char* name, int defaultValue) {
    const Json* v = Json_getItem(json, name);
    return v ? v->intValue : defaultValue;
}

// Only the literal true counts: a member holding the number 1 gives false, not the default.
bool Json_getBool(const Json* json, const char* name, bool defaultValue) {
    const Json* v = Json_getItem(json, name);
    return v ? v->type == Json_True : defaultValue;
}

}  // namespace qm
