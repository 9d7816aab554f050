// PageFlow: the route tables and the switch through white.
#include "services/PageFlow.h"

#include "services/Common.h"
#include "services/PageCatalog.h"
#include "services/PageNumbers.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/scene/TransitionFade.h"
#include "platform/kzutils/KzUtils.h"

namespace {

// Holds the installed reset, empty until setSpaFoamReset is called; resetSpaFoam tests for that.
std::function<void()>& spaFoamReset() {
    static std::function<void()> reset;
    return reset;
}

using PageSteps::forgetSpaFoam;
using PageSteps::levelCompleteAd;
using PageSteps::playHomeMusic;

void startInterstitial() { KzUtils::showChartboostOnAppStartup(false, true, true, 1); }
void replayAfter() {
    Common::showLevelCompleteAd();
    KzUtils::playEffect("sfx_general_01");
}

// Looked up by the first column. The show stage has no row, so goNext(106) finds nothing and
// returns false. From the care room, 103, the foam is forgotten first, then page 104 fades in, and
// the advert follows once the switch has started.
const PageRoute kNextRoutes[] = {
    {kPagePetChoice, kPageCareRoom, kPageFadeSeconds, nullptr, nullptr},
    {kPageCareRoom, kPageSpa, kPageFadeSeconds, forgetSpaFoam, levelCompleteAd},
    {kPageSpa, kPageDressUp, kPageFadeSeconds, nullptr, levelCompleteAd},
    {kPageDressUp, kPageShowStage, kPageFadeSeconds, nullptr, levelCompleteAd},
};

// The spa (104) has no entry: "back" there does nothing in the base page.
const PageRoute kBackRoutes[] = {
    {kPagePetChoice, kPageHome, kPageFadeSeconds, nullptr, nullptr},
    {kPageCareRoom, kPagePetChoice, kPageFadeSeconds, nullptr, playHomeMusic},
    {kPageDressUp, PageRoute::kStay, 0.0f, forgetSpaFoam, nullptr},
    {kPageShowStage, kPageDressUp, kPageFadeSeconds, nullptr, nullptr},
};

// These three routes are taken directly, not looked up by page, so their first column serves only
// the log line in take.
const PageRoute kStartRoute = {kPageHome, kPagePetChoice, kPageFadeSeconds, startInterstitial, nullptr};
const PageRoute kPetConfirmedRoute = {kPagePetChoice, kPageCareRoom, kPageFadeSeconds, nullptr, nullptr};
// The home music starts before the new pet choice page is built; the advert and the sound effect
// wait until the switch has started.
const PageRoute kReplayRoute = {kPageShowStage, kPagePetChoice, kPageFadeSeconds, playHomeMusic, replayAfter};

// The array size is deduced, so a new row needs no count changed. The first row with a matching
// page wins, which makes a second row for the same page unreachable.
template <size_t N>
const PageRoute* findRoute(const PageRoute (&routes)[N], int fromPage) {
    for (const PageRoute& r : routes)
        if (r.from == fromPage) return &r;
    return nullptr;
}

}  // namespace

void PageSteps::playHomeMusic() { Common::playBgMusic(1); }
void PageSteps::forgetSpaFoam() { PageFlow::resetSpaFoam(); }
void PageSteps::levelCompleteAd() { Common::showLevelCompleteAd(); }
void PageSteps::stopMusic() { Common::stopBgMusic(); }

bool PageFlow::showThroughWhite(eng::Scene* scene, float duration) {
    if (!scene) {
        ENG_LOGW("PageFlow", "showThroughWhite: no scene; the page stays");
        return false;
    }
    eng::Scene* fade = eng::TransitionFade::create(duration, scene, eng::Color3B::white());
    if (!fade) {
        ENG_LOGW("PageFlow", "showThroughWhite: no fade of %f s; switching without one", duration);
        fade = scene;
    }
    // The form of showScene without a duration is needed here: the other one would wrap the scene
    // in a second fade, through black.
    KzUtils::showScene(fade);
    return true;
}

bool PageFlow::switchToPage(int pageNumber, float duration) {
    return showThroughWhite(PageCatalog::makeScene(pageNumber), duration);
}

// The order matters: the page check, the step before, building and switching, then the step after.
// The first step runs before the page's maker, so a new page is built with that step already done.
bool PageFlow::take(const PageRoute& route) {
    // A page missing from this build must not cost the child an advert or the music.
    if (route.to != PageRoute::kStay && !PageCatalog::hasPage(route.to)) {
        ENG_LOGW("PageFlow", "page %d is not in this build; staying on page %d", route.to, route.from);
        return false;
    }
    if (route.before) route.before();
    // A route that stays reports false although its step ran: goBack(105) resets the foam, changes
    // no page and returns false.
    if (route.to == PageRoute::kStay) return false;
    // A registered maker can still return no scene. The step after is then skipped, so no
    // level-complete advert is requested or counted, but the step before has already taken effect.
    if (!switchToPage(route.to, route.fadeSeconds)) return false;
    if (route.after) route.after();
    return true;
}

const PageRoute* PageFlow::nextRoute(int fromPage) { return findRoute(kNextRoutes, fromPage); }
const PageRoute* PageFlow::backRoute(int fromPage) { return findRoute(kBackRoutes, fromPage); }

bool PageFlow::goNext(int fromPage) {
    const PageRoute* route = nextRoute(fromPage);
    return route && take(*route);
}

bool PageFlow::goBack(int fromPage) {
    const PageRoute* route = backRoute(fromPage);
    return route && take(*route);
}

// Goes round take, so no route step runs, and the fade lasts 0.5 s instead of 1.
bool PageFlow::goHome() { return switchToPage(kPageHome, kShortFadeSeconds); }
bool PageFlow::startFromHome() { return take(kStartRoute); }
bool PageFlow::petConfirmed() { return take(kPetConfirmedRoute); }
bool PageFlow::replayFromShow() { return take(kReplayRoute); }

void PageFlow::setSpaFoamReset(std::function<void()> reset) { spaFoamReset() = std::move(reset); }

void PageFlow::resetSpaFoam() {
    // The first pair of brackets fetches the stored function, the second calls it. The test is
    // needed because calling an empty std::function throws.
    if (spaFoamReset()) spaFoamReset()();
}
