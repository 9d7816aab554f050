// The stage of the property-list node tests: the widget tests' stage (one pixel
// per design point, white backdrop, this folder's pictures, a handler recorder),
// plus node files written by the test itself into the writable folder, so each
// case shows its input next to its checks.
#pragma once

#include <fstream>
#include <string>

#include "tests/toolkit/widgets/WidgetsTestStage.h"
#include "toolkit/plist/KzLayerPList.h"
#include "toolkit/plist/KzSpritePList.h"

namespace kzplist_test {

using kzwidgets_test::HandlerRecorder;

// One "subSprite" or "rects" entry: <key>key</key><dict>body</dict>.
inline std::string entry(const std::string& key, const std::string& body) {
    return "<key>" + key + "</key><dict>" + body + "</dict>";
}
// A text value: <key>key</key><string>text</string>.
inline std::string text(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>";
}
inline std::string subSprites(const std::string& entries) { return "<key>subSprite</key><dict>" + entries + "</dict>"; }

class PListTest : public kzwidgets_test::WidgetsTest {
protected:
    // Writes `bytes` as a file of the writable folder; returns its full path.
    std::string writeFile(const std::string& name, const std::string& bytes) {
        std::string path = writableFolder() + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A property-list document whose root dictionary holds `rootBody`.
    std::string writePList(const std::string& name, const std::string& rootBody) {
        return writeFile(name, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>" +
                                   rootBody + "</dict>\n</plist>\n");
    }

    KzLayerPList* addLayer(const std::string& rootBody, bool lazy = false) {
        KzLayerPList* layer = KzLayerPList::create(writePList("layer.plist", rootBody), lazy);
        if (layer) scene_->addChild(layer);
        return layer;
    }
};

}  // namespace kzplist_test
