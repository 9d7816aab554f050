// The one reset of the game's process-wide state that every page fixture runs
// once the engine is up, and again as the test ends (before the test's writable
// folder goes, so the settings it forgets reach the file), so that no test sees
// what the test before it left behind when a binary runs its tests in one process.
// A new global of the game gets its reset here, beside those it sits with, and
// every page fixture has it; a fixture that wants another start sets it after the
// reset. What the harness fixture already restores (the clock, the director, the
// audio backend) and what each fixture installs (the recording Java side) stay there.
// Header-only: only test binaries that link the game include it.
#pragma once

#include "app/BuiltInPages.h"
#include "app/GameApplication.h"
#include "chrome/QmToolbar.h"
#include "engine/io/Settings.h"
#include "pages/base/PBase.h"
#include "pages/care/P001.h"
#include "pages/core/Model.h"
#include "pages/loading/Loading.h"
#include "pages/show/P004.h"
#include "pages/spa/P002_page1.h"
#include "pages/spa/P002_page2.h"
#include "platform/kzutils/KzUtils.h"
#include "services/Common.h"
#include "toolkit/base/KzBase.h"

namespace eng::test {

// The settings a child's play leaves behind: the chosen pet and fruit, the spa's
// brushing, the first-run mark and the two mute switches.
inline void forgetPlayedSettings() {
    Settings& settings = Settings::instance();
    for (const char* key : {PBase::kPetTagKey, PBase::kFruitTagKey, P002_page1::kFinishedKey, "isFirstRunAfterInstall",
                            "isBGMusicMute", "isEffectMute"})
        settings.remove(key);
    settings.flush();
}

inline void resetGameGlobals() {
    KzUtils::resetState();        // the bridge: sounds, effects, timers, callbacks
    Common::resetState();         // the music turn and the ad count
    BuiltInPages::registerAll();  // a test's stand-in pages and hooks go
    Loading::targetPageNumber = 0;
    GameApplication::settleWidthScale();  // the screen's own width scale, as at launch
    KzBase::globalMovingTouchId = -1;     // no finger drags a node
    QmToolbar::s_keyMenuClickedTime = 0;
    P001::resetState();         // the care room's plot, pet and counters
    Model::resetSharedState();  // the last voice and particle time
    P004::g_theme = 0;
    P004::g_currentMask = 3;
    P002_page2::sharedP002_page2()->forgetFoamLayers();  // the spa's foam outlives its pages
    forgetPlayedSettings();
}

}  // namespace eng::test
