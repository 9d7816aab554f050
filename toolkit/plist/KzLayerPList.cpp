// KzLayerPList: loading the layer, its sub-sprites and rectangles from a file.
#include "toolkit/plist/KzLayerPList.h"

#include "engine/scene/Menu.h"
#include "toolkit/plist/KzPListAttributes.h"
#include "toolkit/plist/KzPListFile.h"

// Builds a layer from a property list: the base init runs first, then the old content is cleared,
// the root's attributes are applied and saved as the layout, and the sub-nodes are loaded last.
KzLayerPList* KzLayerPList::create(const std::string& file, bool lazy) {
    return eng::createWith<KzLayerPList>(
        [&](KzLayerPList* l) { return l->init() && l->initFromPListFile(file.c_str(), lazy); });
}

bool KzLayerPList::initFromPListFile(const char* file, bool lazy) {
    subKeys.clear();
    // Old children have to go first, since sub-nodes are found by tag and a leftover could answer
    // for a new one.
    removeAllChildrenWithCleanup(true);
    itemsMenu.reset();
    const eng::Value root = kzplist::readRoot(file ? file : "");
    kzplist::applyAttributes(this, root, false);
    kzplist::saveLayout(this);
    return loadSubNodes(root, lazy);
}
