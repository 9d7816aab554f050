// GameApplication: launch, background and foreground.
#include "app/GameApplication.h"

#include "app/BuiltInPages.h"
#include "services/Common.h"
#include "services/ScreenScale.h"
#include "pages/splash/Splash.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "platform/kzutils/KzUtils.h"

bool GameApplication::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::instance();
    // The runner has attached the GL view already (Director::init on its context).
    if (!director.isInitialized()) ENG_LOGW("GameApplication", "launch: the director has no GL view yet");
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::NoBorder);
    settleWidthScale();
    director.setAnimationInterval(1.0 / 60);
    BuiltInPages::registerAll();
    sessionTimer.sessionStart();
    KzUtils::setVolume0ToMute(true);
    Common::loadEffect();
    KzUtils::start();
    // Last: our director enters the first scene at once, and the splash builds the
    // home page as it enters; the effect list must already be reset by then, as it
    // is on engines that enter the first scene on the next frame.
    director.runWithScene(Splash::scene());
    return true;
}

void GameApplication::settleWidthScale() {
    TO_SCALE_WIDTH = scaleWidthForVisibleWidth(eng::Director::instance().getVisibleSize().width);
}

void GameApplication::applicationDidEnterBackground() {
    eng::Director& director = eng::Director::instance();
    director.stopAnimation();
    director.pause();
    KzUtils::pauseMusic();
    backgroundTime = KzUtils::millisecond();
    inBackground_ = true;
}

void GameApplication::applicationWillEnterForeground() {
    eng::Director& director = eng::Director::instance();
    director.resume();
    director.startAnimation();
    KzUtils::resumeMusic();
    if (!inBackground_) {
        // Some runners report a foreground at start-up; with no stay behind it, the
        // stamp would be meaningless and the app would greet the child with an advert.
        ENG_LOGW("GameApplication", "foreground without a background; no session resume");
        return;
    }
    inBackground_ = false;
    int64_t elapsed = KzUtils::millisecond() - backgroundTime;
    if (elapsed >= kSessionResumeMs) {
        Common::showChartBoost(true, false);
        sessionTimer.sessionResume();
    } else {
        ENG_LOGD("KzUtils", "%s: %s %d", "applicationWillEnterForeground",
                 "session resume less than:", static_cast<int>(kSessionResumeMs));
    }
}
