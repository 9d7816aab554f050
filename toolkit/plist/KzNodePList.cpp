// KzNodePList: key lists, lookups, replacing sub-nodes, clicks and loading the
// sub-sprites and rectangles of a file.
#include "toolkit/plist/KzNodePList.h"

#include "engine/core/Log.h"
#include "engine/scene/Menu.h"
#include "platform/kzutils/KzUtils.h"
#include "toolkit/nodes/KzSprite.h"
#include "toolkit/plist/KzPListAttributes.h"

namespace {

// Keeps a host's named sub-nodes and rectangles reachable by key and by index. Loading turns a
// dictionary into checked entries, sizes the key lists to its entry count and fills each slot by
// index, so a skipped entry leaves its slot without a node. A key lookup searches the list for an
// index and hands it to the index lookup, which asks the host and then the menu for a child with
// that tag. Adding and replacing rely on the same rule: list position, tag and z-order must stay
// one number.
const std::string& noKey() {
    static const std::string empty;
    return empty;
}

// An entry of a "subSprite" or "rects" dictionary that can be loaded.
struct IndexedEntry {
    int index;
    // Both pointers lead into the property list being read, so an entry may be used only while
    // that root is alive and unchanged.
    const std::string* key;
    const eng::Value* dict;
};

// The loadable entries of root[name], in file order, and the number of index slots
// (the entry count). An entry that is no dictionary, whose index is out of range or
// was already taken, is skipped with a log line, so no two nodes share a tag.
size_t indexedEntries(const eng::Value& root, const char* name, const char* what, std::vector<IndexedEntry>& out) {
    const eng::Value* dict = root.find(name);
    if (!dict || !dict->isDictionary() || dict->empty()) return 0;
    const auto& entries = dict->entries();
    std::vector<bool> taken(entries.size(), false);
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& key = entries[i].first;
        const eng::Value& entry = entries[i].second;
        if (!entry.isDictionary()) {
            ENG_LOGW("KzPList", "%s '%s' is not a dictionary; entry skipped", what, key.c_str());
            continue;
        }
        // The file position stands in for a missing index and competes with written ones. If the
        // first entry has no index and the second says 0, the first takes slot 0 and the second is
        // skipped as a duplicate, leaving slot 1 unfilled.
        int index = kzplist::indexOf(entry, static_cast<int>(i), key);
        if (index < 0 || index >= static_cast<int>(entries.size())) {
            // A negative value means the written index was unusable: "2.5" arrives here as -1,
            // while "2.0" counts as 2.
            if (index >= 0)
                ENG_LOGW("KzPList", "%s '%s': index %d is outside 0..%zu; entry skipped", what, key.c_str(), index,
                         entries.size() - 1);
            else
                ENG_LOGW("KzPList", "%s '%s': no usable index; entry skipped", what, key.c_str());
            continue;
        }
        if (taken[static_cast<size_t>(index)]) {
            ENG_LOGW("KzPList", "%s '%s': index %d is used twice; entry skipped", what, key.c_str(), index);
            continue;
        }
        taken[static_cast<size_t>(index)] = true;
        out.push_back({index, &key, &entry});
    }
    // Skipped entries count too, because the remaining indices are not moved down: with three
    // entries and the middle one broken, index 2 still needs a third slot.
    return entries.size();
}

}  // namespace

KzNodePList::~KzNodePList() = default;

// ---- keys and lookups ------------------------------------------------------------------------

const std::string& KzNodePList::getSubKeyByIndex(int index) const {
    if (index < 0 || index >= getSubNodeCount()) {
        ENG_LOGW("KzPList", "getSubKeyByIndex: %d is outside the %d keys", index, getSubNodeCount());
        return noKey();
    }
    return subKeys[static_cast<size_t>(index)];
}

const std::string& KzNodePList::getSubKeyByNode(eng::Node* node) const {
    if (!node) {
        ENG_LOGW("KzPList", "getSubKeyByNode: no node");
        return noKey();
    }
    // Only the tag is read, not the parent, so the key belongs to the node only if the node is a
    // sub-node of this host.
    return getSubKeyByTag(node->getTag());
}

int KzNodePList::getSubNodeIndexByKey(const std::string& key) const {
    // The first match wins. addSubNode does not look for duplicates, so a second node under the
    // same key can be reached by index only.
    for (size_t i = 0; i < subKeys.size(); ++i)
        if (subKeys[i] == key) return static_cast<int>(i);
    return -1;
}

eng::Node* KzNodePList::getSubNodeByIndex(int index) {
    // Negative tags belong to children that are no sub-node (the menu, labels, marks).
    if (index < 0) return nullptr;
    if (eng::Node* n = getNodeInstance()->getChildByTag(index)) return n;
    // A sub-sprite turned into a menu item keeps its tag but lives under the menu, so the host no
    // longer finds it directly.
    if (eng::Menu* menu = itemsMenu.get()) return menu->getChildByTag(index);
    return nullptr;
}

KzSprite* KzNodePList::getSubSpriteByIndex(int index) {
    eng::Node* n = getSubNodeByIndex(index);
    // The cast is made only for instance type 1; an empty slot or another kind of node gives null,
    // which callers must check.
    return KzBase::nodeKzInstanceType(n) == 1 ? static_cast<KzSprite*>(KzBase::convertToKzBase(n)) : nullptr;
}

// An unknown key becomes -1, which the index lookup answers with null.
eng::Node* KzNodePList::getSubNodeByKey(const std::string& key) { return getSubNodeByIndex(getSubNodeIndexByKey(key)); }

KzSprite* KzNodePList::getSubSpriteByKey(const std::string& key) {
    return getSubSpriteByIndex(getSubNodeIndexByKey(key));
}

// ---- changes ---------------------------------------------------------------------------------

bool KzNodePList::setSubNode(int index, eng::Node* node) {
    if (index < 0) {
        ENG_LOGW("KzPList", "setSubNode: index %d is not a sub-node index", index);
        return false;
    }
    // The old node may sit in the host or in the menu, but its replacement goes into the host. A
    // null replacement just empties the slot, which the menu conversion uses.
    if (eng::Node* old = getSubNodeByIndex(index)) old->removeFromParentAndCleanup(true);
    if (node) getNodeInstance()->addChild(node, index, index);
    return true;
}

void KzNodePList::addSubNode(const std::string& key, eng::Node* node) {
    // Taken before the key is appended, so it equals the new key's position: with three keys
    // present, the new node gets index, tag and z-order 3.
    int index = getSubNodeCount();
    subKeys.push_back(key);
    if (node) getNodeInstance()->addChild(node, index, index);
}

bool KzNodePList::setSubNode(const std::string& key, eng::Node* node) {
    int index = getSubNodeIndexByKey(key);
    if (index >= 0) return setSubNode(index, node);
    addSubNode(key, node);
    return true;
}

void KzNodePList::setSubSpriteOnClick(const std::string& key, eng::Ref* target, KzEventHandler selector, int priority,
                                      const char* suffix, const char* param) {
    KzSprite* sprite = getSubSpriteByKey(key);
    if (!sprite) {
        ENG_LOGW("KzPList", "setSubSpriteOnClick: no sub-sprite '%s'", key.c_str());
        return;
    }
    sprite->setOnClick(target, selector);
    sprite->swallowTouches = true;
    sprite->setNewTouchPriority(priority);
    sprite->setSelectedSpriteSuffix(suffix, param, false);
}

// ---- rectangles -------------------------------------------------------------------------------

std::optional<eng::Rect> KzNodePList::getRectByIndex(int index) const {
    // This check also catches the -1 of an unknown key, so getRectByKey needs none of its own.
    if (index < 0 || index >= getRectsCount()) return std::nullopt;
    return rects[static_cast<size_t>(index)];
}

int KzNodePList::getRectIndexByKey(const std::string& key) const {
    for (size_t i = 0; i < rectKeys.size(); ++i)
        if (rectKeys[i] == key) return static_cast<int>(i);
    return -1;
}

std::optional<eng::Rect> KzNodePList::getRectByKey(const std::string& key) const {
    return getRectByIndex(getRectIndexByKey(key));
}

const std::string& KzNodePList::getRectKeyByIndex(int index) const {
    if (index < 0 || index >= getRectsCount()) {
        ENG_LOGW("KzPList", "getRectKeyByIndex: %d is outside the %d rectangles", index, getRectsCount());
        return noKey();
    }
    return rectKeys[static_cast<size_t>(index)];
}

// ---- loading ----------------------------------------------------------------------------------

void KzNodePList::loadVisibleSpriteTexture(bool async) {
    for (int i = 0; i < getSubNodeCount(); ++i) {
        KzSprite* sprite = getSubSpriteByIndex(i);
        // Slots without a sprite, such as those of skipped entries, come back as null and are
        // passed over.
        if (sprite && sprite->isVisible()) sprite->loadSpriteTexture(async);
    }
}

bool KzNodePList::loadSpritesFromDict(const eng::Value& root, bool lazy) {
    std::vector<IndexedEntry> entries;
    size_t slots = indexedEntries(root, "subSprite", "sub-sprite", entries);
    // Having no sub-sprites counts as success, and the key list is left as it was.
    if (slots == 0) return true;
    // All slots are made up front because entries come in file order, while their indices may be
    // in any order.
    subKeys.assign(slots, std::string());
    for (const IndexedEntry& e : entries) {
        // The name comes with the picture, which vets it.
        KzSprite* sprite = KzSprite::spriteWithoutLoad(std::string());
        // Sprites added so far stay in the host here; loadSubNodes clears them through
        // discardLoad.
        if (!sprite) return false;
        getNodeInstance()->addChild(sprite, e.index, e.index);
        subKeys[static_cast<size_t>(e.index)] = *e.key;
        // The picture is settled before the attributes because "newAnchorPoint" moves the node by
        // its current content size: at width 100, an anchor x of 0 shifts it left by (0.5 - 0) *
        // 100 = 50.
        kzplist::settlePicture(sprite, *e.dict, lazy);
        kzplist::applyAttributes(sprite, *e.dict, true);
        // Saved last, so the stored position, rotation, scale and z-order are those the file asked
        // for.
        kzplist::saveLayout(sprite);
    }
    return true;
}

void KzNodePList::loadRectsFromDict(const eng::Value& root) {
    std::vector<IndexedEntry> entries;
    size_t slots = indexedEntries(root, "rects", "rectangle", entries);
    // Runs even with zero slots, so a file without rectangles also drops those of an earlier load.
    rectKeys.assign(slots, std::string());
    rects.assign(slots, eng::Rect());
    for (const IndexedEntry& e : entries) {
        // A missing position leaves the rectangle at the origin, and a missing size leaves it with
        // no extent; the entry is kept in both cases.
        float x = 0, y = 0, w = 0, h = 0;
        std::string pos = kzplist::textOf(*e.dict, "position"), size = kzplist::textOf(*e.dict, "size");
        if (!pos.empty()) KzUtils::parsePositionCString(pos.c_str(), x, y);
        if (!size.empty()) KzUtils::parsePositionCString(size.c_str(), w, h);
        rectKeys[static_cast<size_t>(e.index)] = *e.key;
        rects[static_cast<size_t>(e.index)] = eng::Rect(x, y, w, h);
    }
}

bool KzNodePList::loadSubNodes(const eng::Value& root, bool lazy) {
    if (!loadSpritesFromDict(root, lazy)) {
        discardLoad();
        return false;
    }
    loadRectsFromDict(root);
    return true;
}

void KzNodePList::discardLoad() {
    getNodeInstance()->removeAllChildrenWithCleanup(true);
    subKeys.clear();
    // The menu was one of the children just removed; with the reference dropped, the next
    // conversion makes a new one.
    itemsMenu.reset();
}
