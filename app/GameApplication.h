// The application object: what the runner calls at launch, when the app goes to
// the background and when it comes back. Launch fixes the design resolution and
// the frame rate, sets the width scale every page reads, puts this build's pages in
// the catalog (BuiltInPages), runs the splash, arms the
// session task, sets the sound policy, registers the common effects and starts the
// bridge, in that order. A background stay of 30000 ms or more asks for an
// interstitial and re-runs the session task.
// Depends on the director (already attached to a GL view by the runner), KzUtils,
// Common, SessionTimer, BuiltInPages and Splash. Game-loop thread only; never blocks.
#pragma once

#include <cstdint>

#include "app/SessionTimer.h"

class GameApplication {
public:
    static constexpr int64_t kSessionResumeMs = 30000;

    GameApplication() = default;
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // Always true.
    bool applicationDidFinishLaunching();
    // TO_SCALE_WIDTH from the director's visible width, as launch sets it (after the
    // design resolution is fixed). Runners and tests that build pages without a
    // launch call it so the pages see the phone's real width scale.
    static void settleWidthScale();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    int64_t getBackgroundTime() const { return backgroundTime; }
    SessionTimer& getSessionTimer() { return sessionTimer; }

private:
    int64_t backgroundTime = 0;
    bool inBackground_ = false;
    SessionTimer sessionTimer;
};
