// QmMenuPListInfo: the menu description's reader and its lookups.
#include "chrome/QmMenuPListInfo.h"

#include "engine/core/Log.h"
#include "engine/io/PList.h"
#include "platform/kzutils/KzUtils.h"

namespace {
// Parses the property list once, in the constructor, and answers each question from that tree.
// Lookups by index go through entry(), which logs a bad index or a non-dictionary entry and
// returns null; the callers turn that into an empty string, 0, false or the shared null value
// here. References handed out point into the tree or to this static value, so those into the tree
// last only as long as the object.
const eng::Value& nullValue() {
    static const eng::Value none;
    return none;
}
}  // namespace

QmMenuPListInfo::QmMenuPListInfo(const std::string& path)
    : path_(path), folder_(KzUtils::getFilePath(path)), root_(eng::PList::readFile(path)) {
    const eng::Value* items = root_.find("menuItems");
    if (!items || !items->isArray()) ENG_LOGW("QmMenuPListInfo", "%s: no \"menuItems\" array", path.c_str());
}

// A missing or non-array "menuItems" counts as 0, so entry() refuses every index before it touches
// the array.
int QmMenuPListInfo::getMenuCount() const {
    const eng::Value* items = root_.find("menuItems");
    return (items && items->isArray()) ? static_cast<int>(items->size()) : 0;
}

const eng::Value* QmMenuPListInfo::entry(int i, const char* operation) const {
    // Negative indices must be refused here, since the cast to size_t below would turn them into
    // huge ones.
    if (i < 0 || i >= getMenuCount()) {
        ENG_LOGW("QmMenuPListInfo", "%s: no entry %d in %s (%d entries)", operation, i, path_.c_str(), getMenuCount());
        return nullptr;
    }
    const eng::Value& e = root_["menuItems"].at(static_cast<size_t>(i));
    if (!e.isDictionary()) {
        ENG_LOGW("QmMenuPListInfo", "%s: entry %d in %s is not a dictionary", operation, i, path_.c_str());
        return nullptr;
    }
    return &e;
}

const eng::Value& QmMenuPListInfo::getMenuItemInfo(int i) const {
    const eng::Value* e = entry(i, "getMenuItemInfo");
    return e ? *e : nullValue();
}

std::string QmMenuPListInfo::getMenuItemName(int i) const {
    const eng::Value* e = entry(i, "getMenuItemName");
    return e ? (*e)["name"].asString() : std::string();
}

int QmMenuPListInfo::getMenuItemCount(int i) const {
    const eng::Value* e = entry(i, "getMenuItemCount");
    return e ? (*e)["count"].asInt(0) : 0;
}

// Walks the array directly instead of through entry(), so entries that are not dictionaries are
// passed over without a log line.
int QmMenuPListInfo::getMenuItemIndexByName(const std::string& name) const {
    int n = getMenuCount();
    for (int i = 0; i < n; ++i) {
        const eng::Value& e = root_["menuItems"].at(static_cast<size_t>(i));
        if (e.isDictionary() && e["name"].asString() == name) return i;
    }
    return -1;
}

// Only the key's presence counts: an empty "subItems" still answers true.
bool QmMenuPListInfo::haveSubMenuItems(int i) const {
    const eng::Value* e = entry(i, "haveSubMenuItems");
    return e && e->has("subItems");
}

const eng::Value& QmMenuPListInfo::getSubMenuItemsInfo(int i) const {
    const eng::Value* e = entry(i, "getSubMenuItemsInfo");
    const eng::Value* sub = e ? e->find("subItems") : nullptr;
    return sub ? *sub : nullValue();
}

bool QmMenuPListInfo::haveBackButton(int i) const {
    const eng::Value* e = entry(i, "haveBackButton");
    return e && (*e)["back"].asBool(false);
}

// For a file in "ui/", an entry named "pets" gives "ui/pets/". An entry without a name gives ""
// rather than "ui//".
std::string QmMenuPListInfo::getMenuItemPath(int i) const {
    std::string name = getMenuItemName(i);
    return name.empty() ? std::string() : folder_ + name + "/";
}
