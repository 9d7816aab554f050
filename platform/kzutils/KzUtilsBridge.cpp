// KzUtils, the bridge core: the three calls out, the two entry points in, the
// actions handled natively, and the one-slot registry whose target gets unhandled
// results on the next scheduler tick.
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/io/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "platform/kzutils/KzUtils.h"
#include "platform/kzutils/KzValueObject.h"

namespace {

// The scheduler's target for deferred deliveries; made once, kept for the process.
class KzUtilsTimer : public eng::Ref {};

// The target and selector are written when a request goes out; the tag, action and value are
// written when a result comes in and wait here for the timer tick.
struct BridgeState {
    std::unique_ptr<KzJavaSide> java;
    bool bridgeStarted = false;
    bool adsDisabled = false;
    // Weak, so a registration does not keep a page alive; it is tested when the result arrives and
    // again at delivery.
    eng::WeakRef<eng::Ref> lastCallbackTarget;
    KzCallbackSelector lastCallbackSelector = nullptr;
    int callbackTag = 0;
    int callbackAction = 0;
    std::string callbackValue;
    KzUtilsTimer* callbackTimer = nullptr;
};

// Never destroyed: at process exit the Java VM may already be gone, and a JNI side
// must not touch it from a static destructor.
BridgeState& bridge() {
    static BridgeState* state = new BridgeState();
    return *state;
}

// Key and callbackTimer together name the scheduled entry, so scheduling and unscheduling must use
// the same pair.
const char* const kTimerKey = "KzUtilsTimer::onTimer";

class NativeEntry : public KzNativeSide {
public:
    void cppcallback(int tag, const std::string& value, int action) override {
        KzUtils::cppcallback(tag, value.c_str(), action);
    }
    std::string javaActionRetString(int action) override { return KzUtils::javaActionRetString(action); }
};

}  // namespace

// The new side learns whom to call back before it is installed. The assignment destroys the side
// before it.
void KzUtils::setJavaSide(std::unique_ptr<KzJavaSide> side) {
    if (side) side->attachNativeSide(&nativeSide());
    bridge().java = std::move(side);
}
KzJavaSide* KzUtils::javaSide() { return bridge().java.get(); }

KzNativeSide& KzUtils::nativeSide() {
    // Built on first use and kept at one address, so a Java side may store the pointer it is
    // given.
    static NativeEntry entry;
    return entry;
}

void KzUtils::start() { bridge().bridgeStarted = true; }
bool KzUtils::isStarted() { return bridge().bridgeStarted; }
void KzUtils::setAdsDisabled(bool disabled) { bridge().adsDisabled = disabled; }
bool KzUtils::isAdsRemoved() { return bridge().adsDisabled; }

bool KzUtils::checkStarted(const char* operation) {
    if (bridge().bridgeStarted) return true;
    // A call before start() is a programming error the developer must see at once.
    ENG_LOGW("KzUtils", "%s: %s", operation, "please call KzUtils::start(xxx, xxx).");
    eng::Director::instance().end();
    return false;
}

void KzUtils::callaction_void(int action, const char* payload) {
    if (bridge().adsDisabled && action == 31) return;
    ENG_LOGD("KzUtils", "%s: %s %d", "callaction_void", "actiontype", action);
    if (KzJavaSide* java = bridge().java.get()) java->callVoid(action, payload ? payload : "");
}

void KzUtils::callaction_void_callback(int action, int tag, const char* payload, eng::Ref* target,
                                       KzCallbackSelector selector) {
    ENG_LOGD("KzUtils", "%s: %s %d", "callaction_void_callback", "actiontype", action);
    BridgeState& b = bridge();
    // The slot is filled before the request goes out, and also when no Java side is installed.
    b.lastCallbackTarget.reset(target);
    b.lastCallbackSelector = target ? selector : nullptr;
    if (KzJavaSide* java = b.java.get()) java->callVoidWithTag(action, tag, payload ? payload : "");
}

std::string KzUtils::callaction_retstr(int action, const char* payload) {
    KzJavaSide* java = bridge().java.get();
    if (!java) return "";
    KzJavaAnswer answer = java->callReturningString(action, payload ? payload : "");
    return answer.found ? answer.text : std::string();
}

std::string KzUtils::javaActionRetString(int action) {
    if (action == 39) return isAdsRemoved() ? "1" : "0";
    return "";
}

void KzUtils::cppcallback(int tag, const char* valueIn, int action) {
    std::string value = valueIn ? valueIn : "";
    // Tested before the action, so a result tagged 15 does not reach a registered target, whatever
    // its action.
    if (tag == 15) {
        if (eng::TextureCache* cache = eng::Director::instance().getTextureCache()) cache->removeUnusedTextures();
        return;
    }
    if (action == 56) {
        // Only the first comma splits: "done,a,b" posts "done" with the value "a,b". In ",x" the
        // comma is at 0, so there is no name and nothing is posted.
        size_t comma = value.find(',');
        if (comma != std::string::npos && comma >= 1)
            eng::NotificationCenter::instance().postNotification(
                value.substr(0, comma), KzValueObject::create(eng::Value(value.substr(comma + 1))));
        else
            ENG_LOGW("KzUtils", "cppcallback: notification '%s' has no name before its comma; nothing posted",
                     value.c_str());
        return;
    }
    BridgeState& b = bridge();
    // Stored before handleActionCallback(), which reads them from here. There is room for one
    // result: another arriving before the tick takes its place.
    b.callbackTag = tag;
    b.callbackAction = action;
    b.callbackValue = value;
    if (handleActionCallback()) {
        b.callbackValue.clear();
        return;
    }
    if (!b.lastCallbackTarget || !b.lastCallbackSelector) {
        ENG_LOGD("KzUtils", "%s: %s %d", "cppcallback", "dropped, nobody registered for action", action);
        b.callbackValue.clear();
        return;
    }
    if (!b.callbackTimer) b.callbackTimer = new KzUtilsTimer();  // kept for the life of the process
    // Scheduling instead of calling directly means the target runs from the game loop and not
    // inside Java's call.
    eng::Director::instance().getScheduler().schedule(&KzUtils::onCallbackTimer, b.callbackTimer, kTimerKey, 0.0f);
}

void KzUtils::onCallbackTimer(float) {
    BridgeState& b = bridge();
    // Unscheduled before the handler runs, so the result is delivered once and a timer the handler
    // causes to be scheduled is not cancelled afterwards.
    eng::Director::instance().getScheduler().unschedule(kTimerKey, b.callbackTimer);
    std::string value;
    // The text moves to a local because the handler may lead to another cppcallback(), which would
    // rewrite callbackValue while the handler still holds the pointer. The registration itself
    // stays, so a further result reaches the same target until a new request replaces it.
    value.swap(b.callbackValue);
    eng::Ref* target = b.lastCallbackTarget.get();
    if (!target || !b.lastCallbackSelector) {
        ENG_LOGW("KzUtils", "callback for action %d: its target is gone; dropped", b.callbackAction);
        return;
    }
    (target->*b.lastCallbackSelector)(b.callbackTag, value.c_str());
}

bool KzUtils::handleActionCallback() {
    BridgeState& b = bridge();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    switch (b.callbackAction) {
        case 16: eng::Director::instance().end(); return true;
        case 53:
            eng::NotificationCenter::instance().postNotification("qmAdColonyNotif",
                                                                 KzValueObject::create(eng::Value(b.callbackTag)));
            return true;
        // 54 and 55 are a pair: the first pauses music and effects, the second resumes both and
        // then posts its notification, so observers run after the resume calls.
        case 54:
            audio.pauseBackgroundMusic();
            audio.pauseAllEffects();
            return true;
        case 55:
            audio.resumeBackgroundMusic();
            audio.resumeAllEffects();
            eng::NotificationCenter::instance().postNotification("qmGetFreeClosedNotif");
            return true;
        case 76:
            // In the volume-0 mode sound comes back by restoring volumes, the remembered one for
            // music and 1.0 for effects, each only if its mute flag is off. Otherwise playback is
            // resumed.
            if (s_volume0Mute) {
                if (!getIsBGMusicMute()) audio.setBackgroundMusicVolume(s_bgMusicVolume);
                if (!getIsEffectMute()) audio.setEffectsVolume(1.0f);
            } else {
                audio.resumeBackgroundMusic();
                audio.resumeAllEffects();
            }
            return true;
        default: return false;
    }
}

void KzUtils::resetBridgeState() {
    BridgeState& b = bridge();
    // The timer exists only once a result has been scheduled, hence the test. Unscheduling keeps
    // an old result from arriving after the reset; the timer object and the Java side stay for
    // reuse.
    if (b.callbackTimer) eng::Director::instance().getScheduler().unschedule(kTimerKey, b.callbackTimer);
    b.bridgeStarted = false;
    b.adsDisabled = false;
    b.lastCallbackTarget.reset();
    b.lastCallbackSelector = nullptr;
    b.callbackTag = b.callbackAction = 0;
    b.callbackValue.clear();
}
