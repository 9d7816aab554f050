// KzSpritePList: loading the sprite, its sub-sprites and rectangles from a file.
#include "toolkit/plist/KzSpritePList.h"

#include "toolkit/plist/KzPListAttributes.h"
#include "toolkit/plist/KzPListFile.h"

// Turns one property-list file into a sprite: create passes the name to initFromPListFile, which
// settles the sprite itself and then loads its sub-nodes from the same root dictionary.
KzSpritePList* KzSpritePList::create(const std::string& file, bool lazy) {
    return eng::createWith<KzSpritePList>([&](KzSpritePList* s) { return s->initFromPListFile(file.c_str(), lazy); });
}

bool KzSpritePList::initFromPListFile(const char* file, bool lazy) {
    subKeys.clear();
    const eng::Value root = kzplist::readRoot(file ? file : "");
    kzplist::settlePicture(this, root, lazy);
    kzplist::applyAttributes(this, root, true);
    // Must follow applyAttributes, because it records the layout those attributes have just set.
    kzplist::saveLayout(this);
    return loadSubNodes(root, lazy);
}

void KzSpritePList::loadVisibleSpriteTexture(bool async) {
    if (isVisible()) loadSpriteTexture(async);
    KzNodePList::loadVisibleSpriteTexture(async);
}
