// The target of the two delayed session tasks: 2 s after launch (more-games data,
// the rating check, a prepared interstitial, the first-run flag) and 2 s after a
// long background stay (more-games data and the rating check only).
// Depends on KzUtils, the engine scheduler and the settings store. Held by value by
// the application; it unschedules its tasks when it dies, so a pending task never
// runs on a dead object.
#pragma once

#include "engine/core/Ref.h"

class SessionTimer : public eng::Ref {
public:
    static constexpr float kTaskDelaySeconds = 2.0f;
    static constexpr const char* kFirstRunKey = "isFirstRunAfterInstall";

    SessionTimer() = default;
    ~SessionTimer() override;

    // Each arms its task once, 2 s from now (arming again restarts the wait).
    void sessionStart();
    void sessionResume();
    // The tasks; the elapsed time is not used.
    void onSessionStartTimer(float);
    void onSessionResumeTimer(float);

    bool isStartPending() const;
    bool isResumePending() const;

private:
    void arm(const char* key, void (SessionTimer::*task)(float));
    // What both tasks share: more-games data and the rating check.
    void refreshServices();
};
