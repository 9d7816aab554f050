// BuiltInPages: this build's pages in the catalog, and the page flow's hooks into them.
#include "app/BuiltInPages.h"

#include "engine/scene/Scene.h"
#include "pages/care/P001.h"
#include "pages/choose/SelectScene.h"
#include "pages/dressup/P003.h"
#include "pages/home/Welcome.h"
#include "pages/show/P004.h"
#include "pages/spa/P002.h"
#include "pages/spa/P002_page2.h"
#include "services/PageCatalog.h"
#include "services/PageFlow.h"
#include "services/PageNumbers.h"

namespace {

// A new scene holding one new page of type P.
template <typename P>
eng::Scene* sceneWith() {
    eng::Scene* scene = eng::Scene::create();
    if (P* page = P::create()) scene->addChild(page);
    return scene;
}

}  // namespace

void BuiltInPages::registerAll() {
    PageCatalog::clear();
    PageCatalog::setMaker(kPageHome, [] { return Welcome::scene(); });
    PageCatalog::setMaker(kPagePetChoice, [] { return sceneWith<SelectScene>(); });
    PageCatalog::setMaker(kPageCareRoom, [] { return P001::scene(); });
    PageCatalog::setMaker(kPageSpa, [] { return P002::scene(); });
    PageCatalog::setMaker(kPageDressUp, [] { return P003::scene(); });
    PageCatalog::setMaker(kPageShowStage, [] { return sceneWith<P004>(); });
    // The foam holder lives as long as the process; the switch only empties it.
    PageFlow::setSpaFoamReset([] { P002_page2::sharedP002_page2()->forgetFoamLayers(); });
}
