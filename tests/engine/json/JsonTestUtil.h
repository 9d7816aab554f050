// Helpers shared by the qm::Json tests: a canonical one-line rendering of a tree
// (checking the sibling links on the way). Depends on the reader. Never used
// outside the tests.
#pragma once

#include <cstdio>
#include <string>

#include "engine/json/Json.h"

namespace jsontest {

// Renders t, f, n, numbers as %.9g (with the int after '#' when they differ),
// strings in quotes (raw bytes), [..] and {name:value,..}. A broken prev link
// renders as "<bad prev>" so a tree test fails on it.
inline std::string render(const qm::Json* v) {
    if (!v) return "<null>";
    char buf[64];
    switch (v->type) {
        case qm::Json_False: return "f";
        case qm::Json_True: return "t";
        case qm::Json_NULL: return "n";
        case qm::Json_Number:
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v->floatValue));
            if (static_cast<float>(v->intValue) != v->floatValue)
                std::snprintf(buf + std::char_traits<char>::length(buf), 20, "#%d", v->intValue);
            return buf;
        case qm::Json_String: return std::string("\"") + (v->stringValue ? v->stringValue : "<none>") + "\"";
        default: break;
    }
    bool object = v->type == qm::Json_Object;
    std::string out = object ? "{" : "[";
    const qm::Json* prev = nullptr;
    for (const qm::Json* c = v->child; c; prev = c, c = c->next) {
        if (c->prev != prev) return "<bad prev>";
        if (prev) out += ",";
        if (object) out += std::string(c->name ? c->name : "<no name>") + ":";
        else if (c->name)
            out += "<name in array>";
        out += render(c);
    }
    return out + (object ? "}" : "]");
}

}  // namespace jsontest
