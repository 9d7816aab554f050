// Strict reading of a property-list node file.
#include "toolkit/plist/KzPListFile.h"

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PList.h"

namespace kzplist {

bool readRoot(const std::string& file, eng::Value& root) {
    if (file.empty()) {
        ENG_LOGW("KzPList", "no property-list file named; no node made");
        return false;
    }
    bool ok = false;
    std::vector<uint8_t> bytes = eng::FileUtils::instance().getDataFromFile(file, &ok);
    if (!ok) {
        ENG_LOGW("KzPList", "'%s': cannot be read; no node made", file.c_str());
        return false;
    }
    std::string error;
    if (!eng::PList::parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), root, &error)) {
        ENG_LOGW("KzPList", "'%s': not a property list of a dictionary (%s); no node made", file.c_str(),
                 error.c_str());
        return false;
    }
    return true;
}

}  // namespace kzplist
