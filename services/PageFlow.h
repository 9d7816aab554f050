// Page switching: every switch builds a new scene with one new page (through the
// page catalog) and replaces the running scene through a fade through white. The
// "next" and "back" routes are tables keyed by the page the child is on; a page
// number without a route does nothing. Each route can run a step before the switch
// and one after it (music, level-complete adverts, resetting the spa's foam).
// Depends on PageCatalog, Common, KzUtils and the engine's fade. Never keeps a
// scene; a page that cannot be built leaves the running scene on screen.
#pragma once

#include <functional>

namespace eng {
class Scene;
}

struct PageRoute {
    int from;
    int to;  // kStay: only the steps run, no page changes
    float fadeSeconds;
    void (*before)();  // may be null
    void (*after)();   // may be null; runs only when the switch started
    static constexpr int kStay = 0;
};

// Steps that routes run before or after a switch.
namespace PageSteps {
void playHomeMusic();    // background music 1
void forgetSpaFoam();    // PageFlow::resetSpaFoam
void levelCompleteAd();  // Common::showLevelCompleteAd
void stopMusic();        // Common::stopBgMusic
}  // namespace PageSteps

class PageFlow {
public:
    // Replaces the running scene with `scene` through a fade through white lasting
    // `duration` seconds. False (with a log line) when there is no scene.
    static bool showThroughWhite(eng::Scene* scene, float duration);
    // The page's new scene, through white. False when the page cannot be built.
    static bool switchToPage(int pageNumber, float duration);
    // Runs one route: before, the switch (unless kStay), after. True when a page switch started.
    static bool take(const PageRoute& route);

    // The base page's navigation, keyed by the current page number.
    static bool goNext(int fromPage);
    static bool goBack(int fromPage);
    static bool goHome();  // the menu's home item, from any page
    // The routes that pages start themselves.
    static bool startFromHome();   // the home page's start button
    static bool petConfirmed();    // the pet choice's confirmation (it clears the care plot first)
    static bool replayFromShow();  // "yes" in the show stage's finish window

    // The spa sub-page that remembers two foam nodes installs how to forget them;
    // leaving the care room forward or the dress-up page backward calls it.
    static void setSpaFoamReset(std::function<void()> reset);
    static void resetSpaFoam();

    // The route "next" or "back" takes from a page, or null when there is none.
    static const PageRoute* nextRoute(int fromPage);
    static const PageRoute* backRoute(int fromPage);
};
