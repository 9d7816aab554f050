// Plugs the game's application object into the desktop and headless runners: the
// runner's launch, background and foreground become GameApplication's, and the
// runner's application factory answers this app. When no Java side is installed
// it installs the desktop one (or the one it was given, such as the browser's,
// which draws the same stand-ins) and, every frame, shows the full-screen adverts
// that one was asked for as placeholders over the game, the banner as a strip at its
// edge while that side says it is shown, what a phone would have shown for the
// bridge actions as PhoneActionCards, and the launch picture while that side
// says the native splash is still on. With adverts off (--no-adverts) the game asks
// for none (the developer switch of KzUtils) and nothing is drawn for them. It tells
// the runner the page on screen and passes a "turn quit requests down" on to the
// desktop Java side.
// Depends on host/common (the App interface), GameApplication, the base page, the
// desktop Java side, AdPlaceholder, BannerStandIn, PhoneActionCard and LaunchPicture. Never runs a loop of its
// own; the runner owns time.
#pragma once

#include <memory>

#include "app/GameApplication.h"
#include "engine/core/Ref.h"
#include "host/common/App.h"
#include "platform/bridge/DesktopJavaSide.h"

class BannerStandIn;
class LaunchPicture;

class GameHostApp : public eng::host::App {
public:
    // `side` replaces the plain desktop Java side at launch; null keeps that one.
    explicit GameHostApp(std::unique_ptr<DesktopJavaSide> side = nullptr);
    ~GameHostApp() override;
    bool launch() override;
    void enterBackground() override { app_.applicationDidEnterBackground(); }
    void enterForeground() override { app_.applicationWillEnterForeground(); }
    void onFrame(float dt) override;
    int pageNumber() const override;
    void setDeclineQuit(bool decline) override;
    // Before launch: false leaves adverts out entirely.
    void setAdvertsShown(bool shown) override { advertsShown_ = shown; }

    GameApplication& application() { return app_; }
    // The launch picture on screen, or null.
    LaunchPicture* launchPicture() const { return launchPicture_.get(); }
    // The banner strip on screen, or null.
    BannerStandIn* bannerStandIn() const { return banner_.get(); }

private:
    // The desktop side we installed, while it is still the one in use; else null.
    DesktopJavaSide* ourDesktopSide() const;
    void syncLaunchPicture();
    void syncBanner();

    GameApplication app_;
    std::unique_ptr<DesktopJavaSide> givenSide_;  // until launch installs it
    DesktopJavaSide* desktop_ = nullptr;          // owned by KzUtils; null when another side was installed
    eng::WeakRef<LaunchPicture> launchPicture_;
    eng::WeakRef<BannerStandIn> banner_;
    bool advertsShown_ = true;
};
