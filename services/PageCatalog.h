// Which scene a page number opens: a table of scene makers, one per page number,
// filled with the pages this build has (registerBuiltInPages) and open to more
// (setMaker), so page switches name pages by number and not by class.
// Depends on the engine scene graph and the page classes it registers. Never
// switches scenes itself (PageFlow does); a number without a maker is a log line
// and no scene.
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
    // Back to the pages of this build, dropping any maker added since.
    static void registerBuiltInPages();
};
