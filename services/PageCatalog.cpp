// PageCatalog: the table of page makers.
#include "services/PageCatalog.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace {

using MakerTable = std::map<int, PageCatalog::Maker>;

// Built on first use, so a maker can be registered even during static initialisation of another
// source file.
MakerTable& makers() {
    static MakerTable table;
    return table;
}

}  // namespace

// Uses find rather than the index operator, which would add an empty maker for an unknown number
// and make hasPage true for it.
eng::Scene* PageCatalog::makeScene(int pageNumber) {
    auto it = makers().find(pageNumber);
    if (it == makers().end()) {
        ENG_LOGW("PageCatalog", "page %d is not in this build; no scene", pageNumber);
        return nullptr;
    }
    eng::Scene* scene = it->second();
    if (!scene) ENG_LOGW("PageCatalog", "page %d could not be built", pageNumber);
    return scene;
}

bool PageCatalog::hasPage(int pageNumber) { return makers().count(pageNumber) != 0; }

void PageCatalog::setMaker(int pageNumber, Maker maker) {
    // Empty makers are never stored, so makeScene can call whatever it finds.
    if (maker) makers()[pageNumber] = std::move(maker);
    else
        makers().erase(pageNumber);
}

void PageCatalog::clear() { makers().clear(); }
