// Looking up script names on the running page.
#include "host/headless/NodeFinder.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "chrome/QmTaggedItems.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "toolkit/nodes/KzLayer.h"
#include "toolkit/scene/KzLayerJson.h"
#include "toolkit/scroll/KzScrollItem.h"
#include "toolkit/scroll/KzScrollLayer.h"

namespace eng::host {
namespace {

// The lengths of these prefixes are written as plain numbers (5, 6 and 5) in candidates(), so the
// two must change together.
constexpr const char* kMenuPrefix = "menu:";
constexpr const char* kPhotoPrefix = "photo:";
constexpr const char* kItemPrefix = "item:";

// The page menu's item tags (the base page's button tags) and the photo view's.
struct NamedItem {
    const char* name;
    int tag;
};
// "menu:home" looks up tag 107 here. The photo view has its own table because a tag is only
// searched for within its own family.
constexpr NamedItem kMenuItems[] = {
    {"menu", 3101},  {"home", 107},   {"back", 132}, {"next", 122},
    {"music", 3102}, {"camera", 109}, {"rate", 111}, {"more-games", 125},
};
constexpr NamedItem kPhotoItems[] = {{"close", 3104}, {"email", 102}, {"share", 104}, {"album", 110}};

// During a fade the running scene is the transition, so the incoming scene is searched instead.
Scene* sceneOnScreen() {
    Scene* scene = Director::instance().getRunningScene();
    if (auto* fade = dynamic_cast<TransitionScene*>(scene)) scene = fade->getInScene();
    return scene;
}

// Every node under `root`, parents before children, in drawing order (so a later
// one is drawn over an earlier one).
void walk(Node* root, const std::function<void(Node*)>& visit) {
    // Sorting first makes the child list match the drawing order. The visitor must not add or
    // remove children, as the list is being iterated; `root` itself is not visited.
    root->sortAllChildren();
    for (Node* child : root->getChildren()) {
        visit(child);
        walk(child, visit);
    }
}

// A layer can still know a node by key after it has left the page, so the parent chain is followed
// up to the scene. A null node gives false.
bool inScene(const Node* node, const Scene* scene) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == scene) return true;
    return false;
}

// One invisible ancestor hides the node, whatever its own flag says.
bool shown(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Looks for the prefix at position 0 only. An empty prefix matches every string, which is how an
// unfiltered listing works.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// "game/json/P001_FaceWash_3.json" -> "P001_FaceWash_3".
std::string sceneName(const std::string& file) {
    size_t slash = file.find_last_of('/');
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    size_t dot = base.rfind('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

// A scene named "P001_FaceWash_3" answers to "P001_FaceWash_3" and "P001_FaceWash",
// "P002_NPC4" to "P002_NPC": a family of files, one for each pet or plot.
bool sceneMatches(const std::string& file, const std::string& wanted) {
    std::string name = sceneName(file);
    if (name == wanted) return true;
    if (!startsWith(name, wanted.c_str())) return false;
    // The name is longer than `wanted` here, as equality was ruled out above, so the index is
    // valid. "P001_Face" does not match "P001_FaceWash_3", because the next character is 'W'.
    const char next = name[wanted.size()];
    return next == '_' || (next >= '0' && next <= '9');
}

// The centre lies inside the drawing window of every clipping layer above the node.
bool insideClips(const Node* node, const Vec2& centre) {
    // Starts at the parent: a clipping layer's own window limits its children, not the layer
    // itself.
    for (const Node* n = node->getParent(); n; n = n->getParent())
        if (auto* layer = dynamic_cast<const KzLayer*>(n); layer && layer->isClipAreaEnabled())
            if (!layer->getLastScissorRect().containsPoint(centre)) return false;
    return true;
}

// What a list item shows: the content's first child (the picture a finger takes), else the content.
Node* itemNode(KzScrollLayer* list, int index) {
    // Null for an index outside the list or an empty slot, so callers can try the same index on
    // every list.
    if (index < 0 || index >= list->getItemCount() || !list->getItem(index)) return nullptr;
    Node* content = list->getItem(index)->getContentNode();
    if (content && !content->getChildren().empty()) return content->getChildren().front();
    return content;
}

// The tag `name` stands for in `table`, or -1.
template <size_t N>
int tagOf(const NamedItem (&table)[N], const std::string& name) {
    for (const NamedItem& item : table)
        if (name == item.name) return item.tag;
    return -1;
}

// Every node of the scene the name stands for, in drawing order; "" or why the name
// cannot stand for anything.
std::string candidates(Scene* scene, const std::string& key, std::vector<Node*>& out) {
    if (startsWith(key, kMenuPrefix) || startsWith(key, kPhotoPrefix)) {
        bool menu = startsWith(key, kMenuPrefix);
        std::string name = key.substr(menu ? 5 : 6);
        int tag = menu ? tagOf(kMenuItems, name) : tagOf(kPhotoItems, name);
        // Only an unknown name is an error here. A known item that the page lacks leaves `out`
        // empty, and findNodeOnPage reports that as not found.
        if (tag < 0) return "unknown " + std::string(menu ? "menu" : "photo") + " item '" + name + "'";
        const QmTaggedItems::Family family = menu ? QmTaggedItems::Family::PageMenu : QmTaggedItems::Family::PhotoView;
        // Every holder of the right family is asked, so several items may be collected.
        walk(scene, [&](Node* n) {
            auto* chrome = dynamic_cast<QmTaggedItems*>(n);
            Node* item = chrome && chrome->taggedItemsFamily() == family ? chrome->taggedItem(tag) : nullptr;
            if (item) out.push_back(item);
        });
        return "";
    }
    if (startsWith(key, kItemPrefix)) {
        // "item:N" or "item:N.M" (the Mth child of what item N shows: one frame of a column).
        char* end = nullptr;
        long index = std::strtol(key.c_str() + 5, &end, 10);
        // -1 stands for no child part and -2 for a dot without a number. "item:3.1" gives index 3
        // and child 1; "item:3." gives -2 and is refused below.
        long child = -1;
        if (end != key.c_str() + 5 && *end == '.') {
            const char* start = end + 1;
            child = std::strtol(start, &end, 10);
            if (end == start) child = -2;
        }
        if (key.size() == 5 || *end != '\0' || index < 0 || child < -1)
            return "an item is 'item:N' or 'item:N.M' with N and M from 0, not '" + key + "'";
        // Every list on the page is asked, so with two lists "item:0" yields two nodes and the
        // caller chooses.
        walk(scene, [&](Node* n) {
            auto* list = dynamic_cast<KzScrollLayer*>(n);
            Node* item = list ? itemNode(list, static_cast<int>(index)) : nullptr;
            // A child number past the end gives null, which the next line skips.
            if (item && child >= 0)
                item = child < static_cast<long>(item->getChildrenCount()) ? item->getChildren()[child] : nullptr;
            if (item) out.push_back(item);
        });
        return "";
    }
    // "SCENE/KEY": the key in that scene file only.
    size_t slash = key.find('/');
    // An empty scope means every scene file. Only the first slash splits, so a key may contain
    // others.
    const std::string scope = slash == std::string::npos ? "" : key.substr(0, slash);
    const std::string bare = slash == std::string::npos ? key : key.substr(slash + 1);
    walk(scene, [&](Node* n) {
        auto* json = dynamic_cast<KzLayerJson*>(n);
        if (!json || (!scope.empty() && !sceneMatches(json->getJsonFileName(), scope))) return;
        // Each layer adds at most one node, but several files of a family may match the scope.
        if (Node* found = json->getSubNodeByKey(bare); found && inScene(found, scene)) out.push_back(found);
    });
    return "";
}

std::string formatPoint(const Vec2& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

}  // namespace

// Collects every match instead of choosing one, and passes over hidden, clipped or off-screen
// nodes without an error. Only keys from scene files are matched, not the menu, photo or item
// names.
std::vector<NodeLookup> findNodesByPrefix(const std::string& wanted) {
    std::vector<NodeLookup> out;
    const bool evenHidden = startsWith(wanted, "~");
    const std::string prefix = evenHidden ? wanted.substr(1) : wanted;
    Scene* scene = sceneOnScreen();
    if (!scene) return out;
    size_t slash = prefix.find('/');
    const std::string scope = slash == std::string::npos ? "" : prefix.substr(0, slash);
    const std::string bare = slash == std::string::npos ? prefix : prefix.substr(slash + 1);
    const Vec2 origin = Director::instance().getVisibleOrigin();
    const Size visible = Director::instance().getVisibleSize();
    const Rect screen(origin.x, origin.y, visible.width, visible.height);
    walk(scene, [&](Node* n) {
        auto* json = dynamic_cast<KzLayerJson*>(n);
        if (!json || (!scope.empty() && !sceneMatches(json->getJsonFileName(), scope))) return;
        for (int i = 0; i < json->getSubNodeCount(); ++i) {
            Node* node = json->getSubNodeByIndex(i);
            if (!node || !startsWith(json->getSubKeyByIndex(i), bare.c_str()) || !inScene(node, scene) ||
                (!evenHidden && !shown(node)))
                continue;
            const Vec2 c = nodeCentre(node);
            // The centre alone decides: a node half off the screen counts while its middle is
            // visible and inside the clips.
            if (screen.containsPoint(c) && insideClips(node, c))
                out.push_back(
                    {node, c, "",
                     (evenHidden ? "~" : "") + sceneName(json->getJsonFileName()) + "/" + json->getSubKeyByIndex(i)});
        }
    });
    return out;
}

// Finds the list window that a node must be scrolled into, for a node findNodeOnPage refuses
// because of its position. The refusal is recognised by the words "clipped" and "off the screen"
// in the error, so those messages and this test must change together.
bool clippedListWindow(const std::string& key, ListWindow& out) {
    NodeLookup n = findNodeOnPage(key);
    if (n.node || (n.error.find("clipped") == std::string::npos && n.error.find("off the screen") == std::string::npos))
        return false;
    Scene* scene = sceneOnScreen();
    std::vector<Node*> found;
    candidates(scene, key, found);
    // Backwards, so the node drawn on top is tried first, as in findNodeOnPage.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (!shown(*it)) continue;
        for (Node* p = (*it)->getParent(); p; p = p->getParent()) {
            auto* list = dynamic_cast<KzScrollLayer*>(p);
            // Climbs past lists that do not clip; the nearest clipping list above the node is the
            // answer.
            if (!list || !list->isClipAreaEnabled()) continue;
            out.window = list->getLastScissorRect();
            out.horizontal = list->isHScrollbox();
            out.nodeCentre = nodeCentre(*it);
            return true;
        }
    }
    // The node is out of view, but no clipping list holds it, so scrolling a list would not help.
    return false;
}

std::vector<std::string> menuItemNames() {
    std::vector<std::string> names;
    for (const NamedItem& item : kMenuItems) names.push_back(std::string(kMenuPrefix) + item.name);
    for (const NamedItem& item : kPhotoItems) names.push_back(std::string(kPhotoPrefix) + item.name);
    return names;
}

Vec2 nodeCentre(const Node* node) {
    const Size& size = node->getContentSize();
    // The middle is taken in the node's own space and then converted, so the scales and positions
    // of its parents are included. A 100 by 40 node starts from (50, 20).
    return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

// Hidden nodes are left out. Clipped ones are listed with a mark, and nodes beyond the screen's
// edges are listed too, their point showing where they are.
std::vector<std::string> listNodesOnPage(const std::string& prefix) {
    std::vector<std::string> lines;
    Scene* scene = sceneOnScreen();
    if (!scene) return lines;
    auto add = [&](const std::string& name, Node* node) {
        if (!startsWith(name, prefix.c_str()) || !node || !inScene(node, scene) || !shown(node)) return;
        const Vec2 c = nodeCentre(node);
        lines.push_back(name + " " + formatPoint(c) + (insideClips(node, c) ? "" : " clipped"));
    };
    walk(scene, [&](Node* n) {
        if (auto* json = dynamic_cast<KzLayerJson*>(n)) {
            const std::string scope = sceneName(json->getJsonFileName());
            for (int i = 0; i < json->getSubNodeCount(); ++i)
                add(scope + "/" + json->getSubKeyByIndex(i), json->getSubNodeByIndex(i));
        } else if (auto* list = dynamic_cast<KzScrollLayer*>(n)) {
            // The test runs the other way round: it asks whether "list" begins with the prefix. So
            // "", "li" and "list" show the window line, while "item:" does not.
            if (startsWith("list", prefix.c_str()) && shown(list)) {
                const Rect w = list->getLastScissorRect();
                char buf[96];
                std::snprintf(buf, sizeof buf, "list window (%.0f, %.0f) to (%.0f, %.0f)", w.minX(), w.minY(), w.maxX(),
                              w.maxY());
                lines.emplace_back(buf);
            }
            // itemNode may return null for an empty slot; `add` drops it.
            for (int i = 0; i < list->getItemCount(); ++i) add(kItemPrefix + std::to_string(i), itemNode(list, i));
        }
    });
    return lines;
}

// Checks in turn that the node exists, is visible, is on the screen and is not clipped, and the
// first failure sets the error. The node is filled in only when all pass, so a null node always
// comes with an error.
NodeLookup findNodeOnPage(const std::string& name) {
    NodeLookup r;
    // "~KEY": where the node is even while hidden (a spot the game marks otherwise).
    const bool evenHidden = startsWith(name, "~");
    const std::string key = evenHidden ? name.substr(1) : name;
    Scene* scene = sceneOnScreen();
    if (!scene) {
        r.error = "no scene on screen to find '" + key + "' in";
        return r;
    }
    std::vector<Node*> found;
    r.error = candidates(scene, key, found);
    if (!r.error.empty()) return r;
    if (found.empty()) {
        r.error = "no node '" + key + "' on the page";
        return r;
    }
    Node* best = nullptr;
    // The candidates are in drawing order, so the last one that passes is the one drawn on top.
    for (Node* n : found)
        if (evenHidden || shown(n)) best = n;
    if (!best) {
        r.error = "'" + key + "' is hidden (it or a parent is invisible)";
        return r;
    }
    const Vec2 centre = nodeCentre(best);
    const Vec2 origin = Director::instance().getVisibleOrigin();
    const Size visible = Director::instance().getVisibleSize();
    // Points exactly on an edge count as on the screen. A "~" name skips only the visibility test,
    // not this one or the clip test.
    if (centre.x < origin.x || centre.y < origin.y || centre.x > origin.x + visible.width ||
        centre.y > origin.y + visible.height) {
        r.error = "'" + key + "' is off the screen at " + formatPoint(centre);
        return r;
    }
    if (!insideClips(best, centre)) {
        // clippedListWindow searches for "clipped" in this text.
        r.error = "'" + key + "' is clipped out of view at " + formatPoint(centre) + " (scroll its list first)";
        return r;
    }
    r.node = best;
    r.centre = centre;
    return r;
}

}  // namespace eng::host
