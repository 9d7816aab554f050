// Plugs the game's application object into the desktop and headless runners: the
// runner's launch, background and foreground become GameApplication's, and the
// runner's application factory answers this app. When no Java side is installed
// it installs the desktop one and, every frame, shows the adverts that one was
// asked for as placeholders over the game.
// Depends on host/common (the App interface), GameApplication, the desktop Java
// side and AdPlaceholder. Never runs a loop of its own; the runner owns time.
#pragma once

#include "app/GameApplication.h"
#include "host/common/App.h"

class DesktopJavaSide;

class GameHostApp : public eng::host::App {
public:
    bool launch() override;
    void enterBackground() override { app_.applicationDidEnterBackground(); }
    void enterForeground() override { app_.applicationWillEnterForeground(); }
    void onFrame(float dt) override;

    GameApplication& application() { return app_; }

private:
    GameApplication app_;
    DesktopJavaSide* desktop_ = nullptr;  // owned by KzUtils; null when another side was installed
};
