// Looking up script names on the running page.
#include "host/headless/NodeFinder.h"

#include <cstdio>
#include <functional>

#include "chrome/QmSnapshotLayer.h"
#include "chrome/QmToolbar.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "toolkit/scene/KzLayerJson.h"

namespace eng::host {
namespace {

constexpr const char* kMenuPrefix = "menu:";
constexpr const char* kPhotoPrefix = "photo:";

// The page menu's item tags (the base page's button tags) and the photo view's.
struct NamedItem {
    const char* name;
    int tag;
};
constexpr NamedItem kMenuItems[] = {
    {"menu", 3101}, {"home", 107}, {"back", 132}, {"next", 122},
    {"music", 3102}, {"camera", 109}, {"rate", 111}, {"more-games", 125},
};
constexpr NamedItem kPhotoItems[] = {{"close", 3104}, {"email", 102}, {"share", 104}, {"album", 110}};

Scene* sceneOnScreen() {
    Scene* scene = Director::instance().getRunningScene();
    if (auto* fade = dynamic_cast<TransitionScene*>(scene)) scene = fade->getInScene();
    return scene;
}

// Every node under `root`, parents before children, in drawing order (so a later
// one is drawn over an earlier one).
void walk(Node* root, const std::function<void(Node*)>& visit) {
    root->sortAllChildren();
    for (Node* child : root->getChildren()) {
        visit(child);
        walk(child, visit);
    }
}

bool inScene(const Node* node, const Scene* scene) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == scene) return true;
    return false;
}

bool shown(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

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
        if (tag < 0) return "unknown " + std::string(menu ? "menu" : "photo") + " item '" + name + "'";
        walk(scene, [&](Node* n) {
            Node* item = nullptr;
            if (menu) {
                if (auto* bar = dynamic_cast<QmToolbar*>(n)) item = bar->getItemByTag(tag);
            } else if (auto* photo = dynamic_cast<QmSnapshotLayer*>(n)) {
                item = photo->getChildByTag(tag);
            }
            if (item) out.push_back(item);
        });
        return "";
    }
    walk(scene, [&](Node* n) {
        if (auto* json = dynamic_cast<KzLayerJson*>(n))
            if (Node* found = json->getSubNodeByKey(key); found && inScene(found, scene)) out.push_back(found);
    });
    return "";
}

std::string formatPoint(const Vec2& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

}  // namespace

std::vector<std::string> menuItemNames() {
    std::vector<std::string> names;
    for (const NamedItem& item : kMenuItems) names.push_back(std::string(kMenuPrefix) + item.name);
    for (const NamedItem& item : kPhotoItems) names.push_back(std::string(kPhotoPrefix) + item.name);
    return names;
}

Vec2 nodeCentre(const Node* node) {
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

NodeLookup findNodeOnPage(const std::string& key) {
    NodeLookup r;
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
    for (Node* n : found)
        if (shown(n)) best = n;
    if (!best) {
        r.error = "'" + key + "' is hidden (it or a parent is invisible)";
        return r;
    }
    const Vec2 centre = nodeCentre(best);
    const Vec2 origin = Director::instance().getVisibleOrigin();
    const Size visible = Director::instance().getVisibleSize();
    if (centre.x < origin.x || centre.y < origin.y || centre.x > origin.x + visible.width ||
        centre.y > origin.y + visible.height) {
        r.error = "'" + key + "' is off the screen at " + formatPoint(centre);
        return r;
    }
    r.node = best;
    r.centre = centre;
    return r;
}

}  // namespace eng::host
