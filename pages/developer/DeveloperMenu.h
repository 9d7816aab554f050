// The text menu of the two developer pages: one system-font item per name (tags
// from 1), coloured, each placed by a rule of its tag and the item height, and one
// handler that gets the tag of the item tapped. Also the switch those pages make:
// a page by number through the engine's default fade through black.
// Depends on the engine menu and label nodes, PageCatalog and KzUtils. Never part
// of the game's own navigation.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace eng {
class Menu;
}

namespace DeveloperMenu {

using Placement = std::function<eng::Vec2(int tag, float itemHeight)>;

// A menu at (0, 0) holding the items; null (with a log line) when no item could be made.
eng::Menu* create(const std::vector<const char*>& names, const eng::Color3B& color, const Placement& place,
                  const std::function<void(int tag)>& onTag);

// The page's new scene through a 0.5 s fade through black; false when it is not built.
bool openPage(int pageNumber);

}  // namespace DeveloperMenu
