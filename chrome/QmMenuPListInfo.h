// QmMenuPListInfo: reads a menu description from a property list: a root
// dictionary whose "menuItems" array lists entries with a "name", a "count"
// (an integer written as a string), optional "subItems" and an optional "back"
// flag. It answers questions about the entries and the folders their pictures
// live in. Depends on the engine's property-list reader and KzUtils' path helpers.
// A missing or broken file, or an index out of range, is logged once per call and
// answers as an empty entry; it never throws.
#pragma once

#include <string>

#include "engine/io/Value.h"

class QmMenuPListInfo {
public:
    explicit QmMenuPListInfo(const std::string& path);

    int getMenuCount() const;
    // The entry's dictionary; a null value when `i` is out of range.
    const eng::Value& getMenuItemInfo(int i) const;
    std::string getMenuItemName(int i) const;
    int getMenuItemCount(int i) const;
    // The first entry with that name, -1 when none.
    int getMenuItemIndexByName(const std::string& name) const;
    bool haveSubMenuItems(int i) const;
    const eng::Value& getSubMenuItemsInfo(int i) const;
    bool haveBackButton(int i) const;
    // The folder of the file, ending in "/" ("" for a bare file name).
    const std::string& getMenuPath() const { return folder_; }
    std::string getMenuItemPath(int i) const;

private:
    const eng::Value* entry(int i, const char* operation) const;

    std::string path_;
    std::string folder_;
    eng::Value root_;
};
