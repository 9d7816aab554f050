// Which scene a page number opens: a table of scene makers, one per page number,
// so page switches name pages by number and not by class. It knows no page: the
// game registers its pages from above at launch (setMaker), and tests put their
// own in. Depends on the engine scene graph only. Never switches scenes itself
// (PageFlow does); a number without a maker is a log line and no scene.
#pragma once

#include <functional>

namespace eng {
class Scene;
}

class PageCatalog {
public:
    // Returns a new autoreleased scene holding one new page.
    using Maker = std::function<eng::Scene*()>;

    // A new scene for the page, or null (with a log line) when this build has none.
    static eng::Scene* makeScene(int pageNumber);
    static bool hasPage(int pageNumber);

    // Adds or replaces the maker of a page number; an empty maker removes it.
    static void setMaker(int pageNumber, Maker maker);
    // Drops every maker: no page number opens a scene until one is set again.
    static void clear();
};
