// Strict reading of a property-list node file.
#include "toolkit/plist/KzPListFile.h"

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PList.h"

namespace kzplist {

// Passes three gates in turn, a non-empty name, readable bytes and a successful parse, and at the
// first that fails logs the reason and returns a fresh empty dictionary. The parsed value is
// handed out only after parse reports success, so whatever a failed parse left in it is dropped.
eng::Value readRoot(const std::string& file) {
    if (file.empty()) {
        ENG_LOGW("KzPList", "no property-list file named; the node stays empty");
        return eng::Value::dictionary();
    }
    bool ok = false;
    std::vector<uint8_t> bytes = eng::FileUtils::instance().getDataFromFile(file, &ok);
    if (!ok) {
        ENG_LOGW("KzPList", "'%s': cannot be read; the node stays empty", file.c_str());
        return eng::Value::dictionary();
    }
    eng::Value root;
    std::string error;
    if (!eng::PList::parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), root, &error)) {
        ENG_LOGW("KzPList", "'%s': not a property list of a dictionary (%s); the node stays empty", file.c_str(),
                 error.c_str());
        return eng::Value::dictionary();
    }
    return root;
}

}  // namespace kzplist
