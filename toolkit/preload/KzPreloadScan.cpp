// Scene and atlas scanning for the preloader. Trees and file buffers are released
// on every path, broken input included.
#include "toolkit/preload/KzPreloadScan.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "toolkit/preload/JsonNodeType.h"

namespace kzpreload {

namespace {

// Reads scene and atlas files and collects picture names and skeleton pairs in the record passed
// in. parseJson settles once whether a scene's pictures come from its sheet list or from its
// widgets, then parseJsonNode walks the tree. Skeleton widgets and skeleton requests both end in
// parseAtlasFile for the page pictures and addSkeleton for the pair. No state is kept between
// calls.
const char* kTag = "KzLayerJsonPreload";

// The folder of a path, up to and including its last slash.
std::string folderOf(const std::string& path) {
    // "ui/main/a.json" gives "ui/main/" and a bare "a.json" gives "", so folder + name works for
    // both.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct TreeDeleter {
    void operator()(qm::Json* root) const { qm::Json_dispose(root); }
};
struct BufferDeleter {
    void operator()(char* text) const { qm::_free(text); }
};
using Tree = std::unique_ptr<qm::Json, TreeDeleter>;
using Buffer = std::unique_ptr<char, BufferDeleter>;

// Null when the member or its path is missing; addImage ignores null, but fontPicture needs a real
// string, so its caller checks first.
const char* pathOf(const qm::Json* options, const char* member) {
    const qm::Json* data = qm::Json_getItem(options, member);
    return data ? qm::Json_getString(data, "path", nullptr) : nullptr;
}

// The first ".fnt" becomes ".png": a bitmap font's picture sits beside it.
std::string fontPicture(const char* fontFile) {
    std::string name(fontFile);
    size_t at = name.find(".fnt");
    if (at != std::string::npos) name.replace(at, 4, ".png");
    return name;
}

void parseSkeletonWidget(const qm::Json* options, PreloadJsonResourceInfo& resource) {
    const char* custom = qm::Json_getString(options, "customProperty", nullptr);
    if (!custom) return;
    // The property is itself JSON text held in a string of the scene's JSON, so it needs a parse
    // and a tree of its own.
    Tree props(qm::Json_create(custom));
    if (!props) {
        ENG_LOGW(kTag, "skeleton widget with an unreadable customProperty");
        return;
    }
    const char* json = qm::Json_getString(props.get(), "JsonFile", nullptr);
    const char* atlas = qm::Json_getString(props.get(), "AtlasFile", nullptr);
    if (!json || !atlas) return;
    parseAtlasFile(atlas, resource);
    // Two widgets with the same skeleton JSON but different atlases add the pages of both, yet the
    // pair keeps the first atlas.
    resource.addSkeleton(json, atlas);
}

}  // namespace

void parseJson(const std::string& jsonFile, PreloadJsonResourceInfo& resource) {
    Buffer text(qm::_Util_readFile(jsonFile.c_str(), nullptr));
    if (!text) {
        ENG_LOGW(kTag, "cannot read scene file '%s'; nothing to preload", jsonFile.c_str());
        return;
    }
    Tree root(qm::Json_create(text.get()));
    if (!root) {
        ENG_LOGW(kTag, "scene file '%s' is not valid JSON; nothing to preload", jsonFile.c_str());
        return;
    }
    const qm::Json* sheets = qm::Json_getItem(root.get(), "textures");
    const qm::Json* pictures = qm::Json_getItem(root.get(), "texturesPng");
    const int count = qm::Json_getSize(sheets);
    // Both lists must be non-empty and equally long: 2 and 2 use the sheets, 2 and 1 fall back to
    // the widgets' own pictures.
    const bool usesSheets = count > 0 && count == qm::Json_getSize(pictures);
    if (usesSheets) {
        const std::string folder = folderOf(jsonFile);
        for (int i = 0; i < count; ++i) {
            const qm::Json* picture = qm::Json_getItemAt(pictures, i);
            // Sheet pictures are named relative to the scene's folder, while widget paths are
            // added as written.
            if (picture && picture->stringValue) resource.addImage(folder + picture->stringValue);
        }
    }
    if (const qm::Json* tree = qm::Json_getItem(root.get(), "widgetTree")) parseJsonNode(tree, resource, usesSheets);
}

void parseJsonNode(const qm::Json* widget, PreloadJsonResourceInfo& resource, bool usesSheets) {
    if (!widget) return;
    const qm::Json* options = qm::Json_getItem(widget, "options");
    switch (jsonNodeTypeFromClassName(qm::Json_getString(widget, "classname", nullptr))) {
        case JsonNodeType_ImageView:
            if (!usesSheets) resource.addImage(pathOf(options, "fileNameData"));
            break;
        case JsonNodeType_LabelBMFont:
            if (!usesSheets) {
                if (const char* font = pathOf(options, "fileNameData")) resource.addImage(fontPicture(font));
            }
            break;
        case JsonNodeType_Button:
            if (!usesSheets) {
                resource.addImage(pathOf(options, "normalData"));
                resource.addImage(pathOf(options, "pressedData"));
                resource.addImage(pathOf(options, "disabledData"));
            }
            break;
        case JsonNodeType_SpineView: parseSkeletonWidget(options, resource); break;
        default: break;
    }
    // Reached for every class, unknown ones included, so a button inside an unlisted container is
    // still found.
    const qm::Json* children = qm::Json_getItem(widget, "children");
    for (const qm::Json* child = children ? children->child : nullptr; child; child = child->next)
        parseJsonNode(child, resource, usesSheets);
}

void parseSpineJson(const std::string& jsonFile, const std::string& atlasFile, PreloadJsonResourceInfo& resource) {
    parseAtlasFile(atlasFile, resource);
    // Added even when the atlas could not be read, so the second stage still hands the pair to the
    // skeleton cache.
    resource.addSkeleton(jsonFile, atlasFile);
}

bool parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo& resource) {
    bool ok = false;
    const std::string text = eng::FileUtils::instance().getStringFromFile(atlasFile, &ok);
    if (!ok) {
        ENG_LOGW(kTag, "cannot read atlas file '%s'; no pages to preload", atlasFile.c_str());
        return true;
    }
    const std::string folder = folderOf(atlasFile);
    bool first = true, previousEmpty = false;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        size_t length = end - start;
        // A line of just "\r\n" has to count as empty, or the page name after it would be missed.
        if (length > 0 && text[end - 1] == '\r') --length;
        const bool empty = length == 0;
        // The lines "", "hero.png", "size: 8,8", "" and "b.png", each ended by a line feed, add
        // hero.png and b.png; the size line follows a filled one and is passed over.
        if (!first && previousEmpty && !empty) resource.addImage(folder + text.substr(start, length));
        previousEmpty = empty;
        first = false;
    }
    return true;
}

}  // namespace kzpreload
