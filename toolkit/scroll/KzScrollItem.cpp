// KzScrollItem: the item record and the factories that build item lists.
#include "toolkit/scroll/KzScrollItem.h"

#include "engine/core/Log.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/nodes/KzSprite.h"

namespace {

// Builds scroll-list items from ready nodes, file names or picture folders. The file and folder
// factories differ only in where their names come from and whether sprites are wrapped; they all
// end in fromFiles, which makes one sprite per name and hands it to create. An entry that fails is
// left out and the rest go on, so a list can be shorter than its source. A missing name array or a
// count below 1 gives an empty list, with a warning unless the count is 0.
std::vector<std::string> namesOf(const char* const* files, int count) {
    std::vector<std::string> names;
    if (files && count > 0) KzUtils::arrayToVector(files, count, names);
    else if (count != 0)
        ENG_LOGW("KzScrollItem", "a file list of %d names%s", count, files ? "" : " that is missing");
    return names;
}

// Every ".png" of the folder, in name order.
std::vector<std::string> picturesIn(const std::string& folder) {
    std::vector<std::string> names;
    KzUtils::getFolderFiles(folder, names, ".png", 1);
    return names;
}

}  // namespace

// Width and height are the slot along the list as the caller wants it; they are not read from the
// node or checked against it.
KzScrollItem* KzScrollItem::create(KzBase* base, float width, float height) {
    if (!base) {
        ENG_LOGW("KzScrollItem", "create: no node for the item");
        return nullptr;
    }
    return eng::createWith<KzScrollItem>([&](KzScrollItem* item) {
        item->base_ = base;
        item->node_ = eng::RefPtr<eng::Node>(base->nodeInstance());
        item->width_ = width;
        item->height_ = height;
        return true;
    });
}

// Node tags are left as they are here; KzScrollLayer::placeItem numbers the nodes when the list is
// laid out. Null entries are dropped by create.
KzScrollItems KzScrollItem::itemsWithKzBaseArray(const std::vector<KzBase*>& bases, float width, float height) {
    KzScrollItems out;
    for (KzBase* b : bases)
        if (KzScrollItem* item = create(b, width, height)) out.emplace_back(item);
    return out;
}

KzScrollItems KzScrollItem::fromFiles(const std::vector<std::string>& files, bool lazy, float x, float y, float scale,
                                      float width, float height, bool wrapInLayer) {
    KzScrollItems out;
    for (size_t i = 0; i < files.size(); ++i) {
        // The tag is the index in `files`, not in the result. If the second of three files fails,
        // the two items carry tags 0 and 2, until placeItem renumbers them as 0 and 1.
        int tag = static_cast<int>(i);
        KzSprite* sprite = lazy ? KzSprite::spriteWithoutLoad(files[i]) : KzSprite::create(files[i]);
        if (!sprite) {
            ENG_LOGW("KzScrollItem", "item %d: '%s' cannot be loaded; left out of the list", tag, files[i].c_str());
            continue;
        }
        sprite->setTag(tag);
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        KzBase* base = sprite;
        // The list positions the item's node. For a bare sprite that overwrites its x or y along
        // the axis; inside a layer only the layer is moved, so the sprite keeps its full (x, y)
        // offset within the slot.
        if (wrapInLayer) {
            KzLayer* layer = KzLayer::create();
            if (!layer) continue;
            layer->setPosition(0, 0);
            layer->setTag(tag);
            // The sprite has the same tag as its layer, so it can be looked up inside it by the
            // item's index.
            layer->addChild2(sprite, 0, tag);
            base = layer;
        }
        if (KzScrollItem* item = create(base, width, height)) out.emplace_back(item);
    }
    return out;
}

// The names are copied into strings first, so the caller's array is not needed after the call.
KzScrollItems KzScrollItem::itemsSpriteWithFileArray(const char* const* files, int count, bool lazy, float x, float y,
                                                     float scale, float width, float height) {
    return fromFiles(namesOf(files, count), lazy, x, y, scale, width, height, false);
}

KzScrollItems KzScrollItem::itemsSpriteWithFileVector(const std::vector<std::string>& files, bool lazy, float x,
                                                      float y, float scale, float width, float height) {
    return fromFiles(files, lazy, x, y, scale, width, height, false);
}

KzScrollItems KzScrollItem::itemsLayerWithFileArray(const char* const* files, int count, bool lazy, float x, float y,
                                                    float scale, float width, float height) {
    return fromFiles(namesOf(files, count), lazy, x, y, scale, width, height, true);
}

KzScrollItems KzScrollItem::itemsLayerWithFileVector(const std::vector<std::string>& files, bool lazy, float x, float y,
                                                     float scale, float width, float height) {
    return fromFiles(files, lazy, x, y, scale, width, height, true);
}

// Tags follow the name order, so a new picture that sorts before others shifts the tags of those
// after it.
KzScrollItems KzScrollItem::itemsSpriteWithFolder(const std::string& folder, bool lazy, float x, float y, float scale,
                                                  float width, float height) {
    return fromFiles(picturesIn(folder), lazy, x, y, scale, width, height, false);
}

KzScrollItems KzScrollItem::itemsLayerWithFolder(const std::string& folder, bool lazy, float x, float y, float scale,
                                                 float width, float height) {
    return fromFiles(picturesIn(folder), lazy, x, y, scale, width, height, true);
}
