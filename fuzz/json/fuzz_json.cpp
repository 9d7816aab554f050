// libFuzzer target for the JSON reader: arbitrary bytes through Json_create,
// then every record walked, looked up and disposed, and every string value
// parsed again as scene files do with embedded JSON. Depends on the reader and
// the engine log. Must never let a finding pass silently: broken invariants abort.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>  // strcasecmp, to cross-check the lookup

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void walk(const qm::Json* v, int depth, int& budget) {
    check(depth <= qm::kJsonMaxDepth + 1);
    if (--budget < 0) return;
    check(v->type >= qm::Json_False && v->type <= qm::Json_Object);
    check((v->stringValue != nullptr) == (v->type == qm::Json_String));
    if (v->stringValue && budget > 0) {
        qm::Json* inner = qm::Json_create(v->stringValue);
        qm::Json_dispose(inner);
    }
    const qm::Json* prev = nullptr;
    int index = 0;
    for (const qm::Json* c = v->child; c; prev = c, c = c->next, ++index) {
        check(c->prev == prev);
        check((c->name != nullptr) == (v->type == qm::Json_Object));
        if (c->name) {
            const qm::Json* found = qm::Json_getItem(v, c->name);
            check(found && strcasecmp(found->name, c->name) == 0);
        }
        check(qm::Json_getItemAt(v, index) == c);
        walk(c, depth + 1, budget);
    }
    check(qm::Json_getSize(v) == index);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);  // adds the zero byte
    qm::Json* root = qm::Json_create(text.c_str());
    const char* error = qm::Json_getError();
    if (!root) {
        check(error != nullptr && error >= text.c_str() && error <= text.c_str() + std::strlen(text.c_str()));
        return 0;
    }
    check(error == nullptr);
    int budget = 20000;
    walk(root, 0, budget);
    qm::Json_dispose(root);
    return 0;
}
