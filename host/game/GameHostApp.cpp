// GameHostApp: the game as the runners' application.
#include "host/game/GameHostApp.h"

#include <memory>

#include "host/game/AdPlaceholder.h"
#include "engine/scene/Director.h"
#include "platform/bridge/DesktopJavaSide.h"
#include "platform/kzutils/KzUtils.h"

bool GameHostApp::launch() {
    if (!KzUtils::javaSide()) {
        auto desktop = std::make_unique<DesktopJavaSide>(&KzUtils::nativeSide());
        desktop_ = desktop.get();
        KzUtils::setJavaSide(std::move(desktop));
    }
    return app_.applicationDidFinishLaunching();
}

void GameHostApp::onFrame(float) {
    // Someone may have swapped the Java side since launch; only ours is drawn.
    if (!desktop_ || KzUtils::javaSide() != desktop_) return;
    for (const DesktopJavaSide::Placeholder& p : desktop_->takePlaceholders())
        AdPlaceholder::showOver(eng::Director::instance().getRunningScene(), p.text, p.seconds);
}

std::unique_ptr<eng::host::App> eng::host::createApplication() { return std::make_unique<GameHostApp>(); }
