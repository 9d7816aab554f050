// libFuzzer target for the property-list reader: any bytes must parse or fail
// cleanly, and whatever parses must be written back as a document that parses too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/PList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Value root;
    std::string error;
    std::vector<std::string> warnings;
    if (!eng::PList::parse(reinterpret_cast<const char*>(data), size, root, &error, &warnings)) return 0;
    const std::string xml = eng::PList::toXml(root);
    eng::Value again;
    if (!eng::PList::parse(xml.data(), xml.size(), again)) std::abort();
    // Typed getters on every top-level value must never trap.
    for (auto& entry : root.entries()) {
        (void)entry.second.asInt();
        (void)entry.second.asFloat();
        (void)entry.second.asBool();
        (void)entry.second.asString();
    }
    return 0;
}
