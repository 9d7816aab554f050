// Test-only natives for the JVM bridge test (never part of the app): drive KzUtils
// operations from Java, run one scheduler tick, and report what a registered
// target and a notification observer received. Linked against libkzbridge_jni.so
// so it shares that library's KzUtils state.
// Depends on KzUtils, the engine's Director, Scheduler and NotificationCenter.
#include <jni.h>

#include <string>

#include "engine/core/Scheduler.h"
#include "engine/io/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "platform/bridge/JniStrings.h"
#include "platform/kzutils/KzUtils.h"
#include "platform/kzutils/KzValueObject.h"

namespace {

std::string s_received;

class Recorder : public eng::Ref {
public:
    void onResult(int tag, const char* value) { s_received += std::to_string(tag) + ":" + value + ";"; }
};

Recorder* recorder() {
    static Recorder* r = [] {
        auto* made = new Recorder();
        eng::NotificationCenter::instance().addObserver(made, "goldChanged", [](eng::Ref* obj) {
            const KzValueObject* box = KzValueObject::from(obj);
            s_received += "goldChanged=" + (box ? box->value().asString() : std::string("?")) + ";";
        });
        return made;
    }();
    return r;
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_kz_utils_BridgeTest_call(JNIEnv* env, jclass, jstring jop, jint action,
                                                        jstring jpayload) {
    std::string op = javaStringToUtf8(env, jop), payload = javaStringToUtf8(env, jpayload);
    std::string answer;
    recorder();
    if (op == "openURL") KzUtils::openURL(payload.c_str());
    else if (op == "sendEMail")
        KzUtils::sendEMail("a@b.c", "Hi", nullptr, "/tmp/shot.png");
    else if (op == "void")
        KzUtils::callaction_void(action, payload.c_str());
    else if (op == "retstr")
        answer = KzUtils::callaction_retstr(action, payload.c_str());
    else if (op == "register")
        KzUtils::callaction_void_callback(action, 7, payload.c_str(), recorder(), KZ_CALLBACK(&Recorder::onResult));
    else if (op == "burst") {
        // Many calls inside one native frame: a leaked local reference per call would
        // pass the VM's local-reference threshold and make -Xcheck:jni warn.
        for (int i = 0; i < action; ++i) {
            KzUtils::callaction_void(13, "");
            KzUtils::callaction_void_callback(20, i, "", nullptr, nullptr);
            answer = KzUtils::callaction_retstr(18, "");
        }
    } else if (op == "adsOff")
        KzUtils::setAdsDisabled(true);
    else if (op == "ended")
        answer = eng::Director::instance().isEnded() ? "1" : "0";
    return newJavaString(env, answer);
}

JNIEXPORT void JNICALL Java_kz_utils_BridgeTest_tick(JNIEnv*, jclass) {
    eng::Director::instance().getScheduler().update(1.0f / 60.0f);
}

JNIEXPORT jstring JNICALL Java_kz_utils_BridgeTest_received(JNIEnv* env, jclass) {
    return newJavaString(env, s_received);
}

}  // extern "C"
