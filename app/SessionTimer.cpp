// SessionTimer: the delayed session tasks.
#include "app/SessionTimer.h"

#include "engine/core/Scheduler.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "platform/AppConstants.h"
#include "platform/kzutils/KzUtils.h"

namespace {

// Both session tasks go through the director's scheduler: arm files a one-shot callback under this
// object and a key, the pending queries look up the same pair, and the destructor clears whatever
// is still filed under the object. The two keys differ, so arming one task leaves the other's wait
// alone. Both tasks call refreshServices; only the start task goes on to prepare the advert and
// settle the first-run flag.
constexpr const char* kStartKey = "onSessionStartTimer";
constexpr const char* kResumeKey = "onSessionResumeTimer";
constexpr const char* kRatingMessage = "If you like this game please rate it to keep free updates coming. Thanks!";

}  // namespace

SessionTimer::~SessionTimer() { eng::Director::instance().getScheduler().unscheduleAllForTarget(this); }

void SessionTimer::arm(const char* key, void (SessionTimer::*task)(float)) {
    // One shot: interval 0, no repeats, the delay, not paused.
    eng::Director::instance().getScheduler().schedule([this, task](float dt) { (this->*task)(dt); }, this, key, 0.0f, 0,
                                                      kTaskDelaySeconds, false);
}

void SessionTimer::sessionStart() { arm(kStartKey, &SessionTimer::onSessionStartTimer); }
void SessionTimer::sessionResume() { arm(kResumeKey, &SessionTimer::onSessionResumeTimer); }

bool SessionTimer::isStartPending() const {
    return eng::Director::instance().getScheduler().isScheduled(kStartKey, const_cast<SessionTimer*>(this));
}

bool SessionTimer::isResumePending() const {
    return eng::Director::instance().getScheduler().isScheduled(kResumeKey, const_cast<SessionTimer*>(this));
}

void SessionTimer::refreshServices() {
    KzUtils::updateMoreGameData("", true, AppConstants::moreGamesAppKey);
    KzUtils::checkRatingOnStartup(nullptr, kRatingMessage, AppConstants::storeRatingLink, false);
}

void SessionTimer::onSessionStartTimer(float) {
    refreshServices();
    KzUtils::prepareAdsFullScreen(AppConstants::adUnitId);
    eng::Settings& settings = eng::Settings::instance();
    // A key not stored yet reads as true, so the first start task stores false and flushes it;
    // later launches read false and skip the write.
    if (settings.getBool(kFirstRunKey, true)) {
        settings.setBool(kFirstRunKey, false);
        settings.flush();
    }
}

void SessionTimer::onSessionResumeTimer(float) { refreshServices(); }
