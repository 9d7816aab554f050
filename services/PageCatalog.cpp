// PageCatalog: the table of page makers.
#include "services/PageCatalog.h"

#include <map>

#include "services/PageNumbers.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "pages/care/P001.h"
#include "pages/choose/SelectScene.h"
#include "pages/dressup/P003.h"
#include "pages/show/P004.h"
#include "pages/home/Welcome.h"
#include "pages/spa/P002.h"

namespace {

using MakerTable = std::map<int, PageCatalog::Maker>;

// A new scene holding one new page of type P.
template <typename P>
eng::Scene* sceneWith() {
    eng::Scene* scene = eng::Scene::create();
    if (P* page = P::create()) scene->addChild(page);
    return scene;
}

// The pages of this build, one maker per page number.
MakerTable builtInPages() {
    MakerTable table;
    table[kPageHome] = [] { return Welcome::scene(); };
    table[kPagePetChoice] = [] { return sceneWith<SelectScene>(); };
    table[kPageCareRoom] = [] { return P001::scene(); };
    table[kPageSpa] = [] { return P002::scene(); };
    table[kPageDressUp] = [] { return P003::scene(); };
    table[kPageShowStage] = [] { return sceneWith<P004>(); };
    return table;
}

MakerTable& makers() {
    static MakerTable table = builtInPages();
    return table;
}

}  // namespace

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
    if (maker) makers()[pageNumber] = std::move(maker);
    else makers().erase(pageNumber);
}

void PageCatalog::registerBuiltInPages() {
    makers() = builtInPages();
}
