// KzNodePList: the part of a property-list node that holds the named sub-nodes and
// rectangles of its file and answers every lookup: keys by index, tag or node,
// sub-nodes and sub-sprites by key or index, named rectangles, replacing and adding
// sub-nodes, wiring a sub-sprite's click, and turning a sub-sprite into an engine
// menu item. A sub-node's index is its position in the key list and also its tag
// and z-order in the host. The mixin does not know its host node; it asks
// getNodeInstance().
// Depends on the engine's Node, Menu and MenuItemImage, on KzSprite and KzBase.
// Never owns the sub-nodes or the menu (they are the host's children) and holds the
// menu weakly, so a menu removed by someone else is never touched.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/io/Value.h"
#include "toolkit/base/KzBase.h"

namespace eng {
class Menu;
class Node;
}  // namespace eng
class KzSprite;

// A menu item's handler: a member function of an engine object taking the sender.
using KzMenuHandler = void (eng::Ref::*)(eng::Ref* sender);
#define KZ_MENU(fn) static_cast<KzMenuHandler>(fn)

class KzNodePList {
public:
    // The engine node that holds the sub-nodes.
    virtual eng::Node* getNodeInstance() = 0;
    virtual ~KzNodePList();
    // Loads the picture of every sub-sprite whose own visible flag is set.
    virtual void loadVisibleSpriteTexture(bool async);

    // ---- sub-nodes --------------------------------------------------------------------
    int getSubNodeCount() const { return static_cast<int>(subKeys.size()); }
    // An index out of range gives "" with a log line.
    const std::string& getSubKeyByIndex(int index) const;
    const std::string& getSubKeyByTag(int tag) const { return getSubKeyByIndex(tag); }
    const std::string& getSubKeyByNode(eng::Node* node) const;
    // Exact, case-sensitive; -1 for an unknown key.
    int getSubNodeIndexByKey(const std::string& key) const;
    // The host's child with tag `index`, else the menu's; null when neither has one.
    eng::Node* getSubNodeByIndex(int index);
    KzSprite* getSubSpriteByIndex(int index);
    eng::Node* getSubNodeByKey(const std::string& key);
    KzSprite* getSubSpriteByKey(const std::string& key);
    // Removes the sub-node at `index` (with cleanup) and adds `node` in its place
    // when not null; the key list is unchanged. False (logged) for a negative index.
    bool setSubNode(int index, eng::Node* node);
    // Appends `key` and adds `node` (if any) with the new index.
    void addSubNode(const std::string& key, eng::Node* node);
    // A known key replaces, an unknown key appends.
    bool setSubNode(const std::string& key, eng::Node* node);

    // Makes the sub-sprite clickable: handler, swallowing, `priority`, pressed suffix
    // (kept as a pointer: pass a literal). Unknown key: a log line, nothing else.
    void setSubSpriteOnClick(const std::string& key, eng::Ref* target, KzEventHandler selector, int priority,
                             const char* suffix, const char* param);
    template <typename T>
    void setSubSpriteOnClick(const std::string& key, typename KzSameType<T>::type* target,
                             void (T::*fn)(eng::Node*, void*), int priority, const char* suffix, const char* param) {
        setSubSpriteOnClick(key, target, KZ_EVENT(fn), priority, suffix, param);
    }

    // Replaces the sub-sprite by a menu item of its picture (and, when asked, the
    // "_selected" / "_disabled" variants) in the host's one menu, made on first use
    // with `menuPriority`. The target is held weakly. Unknown key: a log line.
    void convertSpriteToMenuItem(const std::string& key, bool useSelected, bool useDisabled, eng::Ref* target,
                                 KzMenuHandler selector, int menuPriority);
    template <typename T>
    void convertSpriteToMenuItem(const std::string& key, bool useSelected, bool useDisabled,
                                 typename KzSameType<T>::type* target, void (T::*fn)(eng::Ref*), int menuPriority) {
        convertSpriteToMenuItem(key, useSelected, useDisabled, target, KZ_MENU(fn), menuPriority);
    }
    eng::Menu* getItemsMenu() const { return itemsMenu.get(); }

    // ---- named rectangles -----------------------------------------------------------------
    int getRectsCount() const { return static_cast<int>(rects.size()); }
    std::optional<eng::Rect> getRectByIndex(int index) const;
    int getRectIndexByKey(const std::string& key) const;
    std::optional<eng::Rect> getRectByKey(const std::string& key) const;
    // An index out of range gives "" with a log line.
    const std::string& getRectKeyByIndex(int index) const;

    KzNodePList(const KzNodePList&) = delete;
    KzNodePList& operator=(const KzNodePList&) = delete;

protected:
    KzNodePList() = default;

    // The "subSprite" dictionary of `root`: one unloaded toolkit sprite per entry,
    // then its picture and attributes. False only when a sprite cannot be made.
    bool loadSpritesFromDict(const eng::Value& root, bool lazy);
    // The "rects" dictionary of `root`.
    void loadRectsFromDict(const eng::Value& root);
    // Both of the above; after a failed load no children and no keys are left.
    bool loadSubNodes(const eng::Value& root, bool lazy);
    // After a failed load: no children, no keys.
    void discardLoad();

    std::vector<std::string> subKeys;
    std::vector<std::string> rectKeys;
    std::vector<eng::Rect> rects;
    eng::WeakRef<eng::Menu> itemsMenu;
};
