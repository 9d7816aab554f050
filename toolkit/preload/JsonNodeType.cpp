// A short table: scene files hold a handful of widget kinds.
#include "toolkit/preload/JsonNodeType.h"

#include <cstring>

// Turns a widget's class name into the enum value that parseJsonNode switches on, comparing it
// with one table row after another until strcmp finds an equal name. A null or unlisted name, such
// as "button" in lower case, ends as JsonNodeType_None.
JsonNodeType jsonNodeTypeFromClassName(const char* classname) {
    if (!classname) return JsonNodeType_None;
    static const struct {
        const char* name;
        JsonNodeType type;
    } kTable[] = {
        {"Panel", JsonNodeType_Panel},           {"ImageView", JsonNodeType_ImageView},
        {"Button", JsonNodeType_Button},         {"Label", JsonNodeType_Label},
        {"QmSpineView", JsonNodeType_SpineView}, {"LabelBMFont", JsonNodeType_LabelBMFont},
        {"ScrollView", JsonNodeType_ScrollView}, {"ListView", JsonNodeType_ListView},
        {"PageView", JsonNodeType_PageView},
    };
    for (const auto& row : kTable)
        if (std::strcmp(row.name, classname) == 0) return row.type;
    return JsonNodeType_None;
}
