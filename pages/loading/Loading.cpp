// Loading: the deferred switch to targetPageNumber.
#include "pages/loading/Loading.h"

#include "services/PageFlow.h"
#include "services/PageNumbers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TimingActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "toolkit/scene/KzLayerJson.h"

int Loading::targetPageNumber = 0;

namespace {

// Where the loading page may lead, keyed by the target page.
const PageRoute kLoadingRoutes[] = {
    {kPageLoading, kPageHome, kShortFadeSeconds, nullptr, nullptr},
    {kPageLoading, kPagePetChoice, kShortFadeSeconds, nullptr, nullptr},
    {kPageLoading, kPageCareRoom, kShortFadeSeconds, nullptr, PageSteps::playHomeMusic},
    {kPageLoading, kPageSpa, kShortFadeSeconds, PageSteps::forgetSpaFoam, nullptr},
    {kPageLoading, kPageDressUp, kShortFadeSeconds, nullptr, nullptr},
    {kPageLoading, kPageShowStage, kShortFadeSeconds, PageSteps::stopMusic, nullptr},
};

}  // namespace

eng::Scene* Loading::scene(int pageNumber) {
    eng::Scene* scene = eng::Scene::create();
    targetPageNumber = pageNumber;
    if (Loading* page = create()) scene->addChild(page);
    return scene;
}

Loading* Loading::create() { return eng::createAutoreleased<Loading>(); }

bool Loading::init() {
    if (!PBase::init()) return false;
    // A missing scene file gives an empty layer (with the loader's log line): the
    // wait still runs on it, so the switch happens all the same.
    KzLayerJson* scene = KzLayerJson::create(kSceneFile);
    if (!scene) return true;  // the wait then runs on the page itself
    scene->setContentSize(getContentSize());
    scene->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    scene->ignoreAnchorPointForPosition(false);
    scene->setPosition(pageSize.width / 2, pageSize.height / 2);
    addChild(scene);
    content_ = scene;
    return true;
}

void Loading::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    content_->runAction(eng::Sequence::create(eng::DelayTime::create(kWaitSeconds),
                                              eng::CallFunc::create([this] { showpPageScene(); })));
}

bool Loading::showpPageScene() {
    for (const PageRoute& route : kLoadingRoutes)
        if (route.to == targetPageNumber) return PageFlow::take(route);
    ENG_LOGW("Loading", "showpPageScene: %d is not a page to open; the loading page stays", targetPageNumber);
    return false;
}

void Loading::onExit() {
    PBase::onExit();
    eng::Director::instance().purgeCachedData();
}
