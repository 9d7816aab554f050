// Finds what a script names on the running page instead of by coordinates: a node
// by its key in any scene file loaded on the page (the page's own, a dialog's, a
// mini-game window's), or an item of the page's toolbar or fold-out menu by name
// ("menu:home", "menu:next", ...). Only nodes in the scene on screen count (during
// a fade, the incoming one); a node that is there but hidden (itself or an
// ancestor invisible) or whose centre lies off the screen is reported as such,
// or outside the window of a clipping list, so a script fails at the line that
// named it instead of tapping thin air.
// Depends on the director, KzLayerJson (keys) and the chrome's QmTaggedItems
// (items by tag).
// Never changes the scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {
class Node;
}

namespace eng::host {

struct NodeLookup {
    Node* node = nullptr;  // null when not usable; `error` says why
    Vec2 centre;           // design points (world space)
    std::string error;     // "no node 'x' on the page", "'x' is hidden", ...
    std::string name;      // findNodesByPrefix: the node's full name, "SCENE/KEY"
};

// With several matches the visible one drawn last (the topmost) wins. "~KEY"
// takes the node even while it is hidden (for spots the game marks with
// something else, as particles).
NodeLookup findNodeOnPage(const std::string& key);

// Every usable node (visible, on screen, not clipped) whose key starts with
// `prefix`, in drawing order (keys of all scenes; "SCENE/" in the prefix narrows).
std::vector<NodeLookup> findNodesByPrefix(const std::string& prefix);

// For a node clipped out of its scroll list's window: the window (world) and
// whether the list runs across; false when the key names no such node.
struct ListWindow {
    Rect window;
    bool horizontal = false;
    Vec2 nodeCentre;
};
bool clippedListWindow(const std::string& key, ListWindow& out);

// Every visible node a script can name ("SCENE/KEY (x, y)", "item:N (x, y)"; a
// trailing " clipped" when a list's window hides it) whose name starts with
// `prefix`, in drawing order: what a script writer looks at.
std::vector<std::string> listNodesOnPage(const std::string& prefix);

// The names `menu:NAME` accepts, in the order the README lists them.
std::vector<std::string> menuItemNames();

// The centre of a node's content, in world (design) points.
Vec2 nodeCentre(const Node* node);

}  // namespace eng::host
