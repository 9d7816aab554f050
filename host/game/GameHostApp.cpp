// GameHostApp: the game as the runners' application.
#include "host/game/GameHostApp.h"

#include <memory>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "host/game/AdPlaceholder.h"
#include "host/game/BannerStandIn.h"
#include "host/game/LaunchPicture.h"
#include "host/game/PhoneActionCard.h"
#include "pages/base/PBase.h"
#include "platform/bridge/DesktopJavaSide.h"
#include "platform/kzutils/KzUtils.h"

// Runs the game as a host application and draws what its desktop Java side asks for: launch
// picture, banner, advert cards and phone action cards. launch installs that side if none is set
// and starts the game; afterwards onFrame compares the wanted state with what is on screen and
// adds or removes nodes to match. The nodes are held by weak references, because the scene owns
// them and may drop them at any time.
GameHostApp::GameHostApp(std::unique_ptr<DesktopJavaSide> side) : givenSide_(std::move(side)) {}

GameHostApp::~GameHostApp() = default;

bool GameHostApp::launch() {
    if (!KzUtils::javaSide()) {
        auto desktop = givenSide_ ? std::move(givenSide_) : std::make_unique<DesktopJavaSide>(&KzUtils::nativeSide());
        // The plain pointer is taken before ownership moves to KzUtils, and serves later to
        // recognise our own side.
        desktop_ = desktop.get();
        KzUtils::setJavaSide(std::move(desktop));
    }
    // Adverts are disabled before the game starts, so its start-up code already sees the setting.
    if (!advertsShown_) KzUtils::setAdsDisabled(true);
    bool launched = app_.applicationDidFinishLaunching();
    // Up before the first frame, as a phone's launch image is.
    syncLaunchPicture();
    return launched;
}

DesktopJavaSide* GameHostApp::ourDesktopSide() const {
    // Someone may have swapped the Java side since launch; only ours is drawn.
    return desktop_ && KzUtils::javaSide() == desktop_ ? desktop_ : nullptr;
}

void GameHostApp::syncLaunchPicture() {
    DesktopJavaSide* desktop = ourDesktopSide();
    bool wanted = desktop && desktop->isSplashShown();
    // Null also when the picture went away with its scene, in which case a picture still wanted is
    // shown again.
    LaunchPicture* shown = launchPicture_.get();
    if (wanted && !shown) {
        launchPicture_ =
            eng::WeakRef<LaunchPicture>(LaunchPicture::showOver(eng::Director::instance().getRunningScene()));
    } else if (!wanted && shown) {
        shown->removeFromParent();
        launchPicture_ = eng::WeakRef<LaunchPicture>();
    }
}

// Removes a strip that is unwanted, in the wrong scene or at the wrong edge, then adds a new one
// if needed. A change of edge therefore replaces the strip within a single call.
void GameHostApp::syncBanner() {
    DesktopJavaSide* desktop = ourDesktopSide();
    const bool wanted = advertsShown_ && desktop && desktop->isBannerShown();
    const bool atTop = desktop && desktop->bannerEdge() == DesktopJavaSide::BannerEdge::Top;
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (auto* fade = dynamic_cast<eng::TransitionScene*>(scene)) scene = fade->getInScene();
    BannerStandIn* shown = banner_.get();
    // A new page comes in a new scene: the strip moves over with it.
    if (shown && (!wanted || shown->getParent() != scene || shown->isAtTop() != atTop)) {
        shown->removeFromParent();
        banner_ = eng::WeakRef<BannerStandIn>();
        shown = nullptr;
    }
    if (wanted && !shown && scene) banner_ = eng::WeakRef<BannerStandIn>(BannerStandIn::showOn(scene, atTop));
}

void GameHostApp::onFrame(float) {
    syncLaunchPicture();
    syncBanner();
    DesktopJavaSide* desktop = ourDesktopSide();
    if (!desktop) return;
    // The requests are taken even with adverts off; they are then simply not shown.
    for (const DesktopJavaSide::Placeholder& p : desktop->takePlaceholders())
        if (advertsShown_) AdPlaceholder::showOver(eng::Director::instance().getRunningScene(), p.text, p.seconds);
    for (const PhoneAnswer& answer : desktop->takePhoneAnswers())
        PhoneActionCard::showOver(eng::Director::instance().getRunningScene(), answer);
}

// Gives the number of the first page among the scene's children, looking at the incoming scene
// during a transition; 0 means no scene or no page.
int GameHostApp::pageNumber() const {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (auto* fade = dynamic_cast<eng::TransitionScene*>(scene)) scene = fade->getInScene();
    if (!scene) return 0;
    for (eng::Node* child : scene->getChildren())
        if (auto* page = dynamic_cast<PBase*>(child)) return page->getPageNumber();
    return 0;
}

void GameHostApp::setDeclineQuit(bool decline) {
    // Has no effect before launch or when another Java side is installed.
    if (DesktopJavaSide* desktop = ourDesktopSide()) desktop->setDeclinesQuit(decline);
}

std::unique_ptr<eng::host::App> eng::host::createApplication() { return std::make_unique<GameHostApp>(); }
