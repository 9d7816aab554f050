// The native side of the Android bridge: JNI_OnLoad installs the JNI Java side,
// and the two exported entry points hand the Java side's callbacks and questions to
// KzUtils. Every local reference made here is deleted or returned.
// Depends on KzUtils, JniJavaSide and JniStrings. Must be called on the game-loop
// thread, as the Java side promises.
#include <jni.h>

#include <memory>

#include "platform/bridge/JniJavaSide.h"
#include "platform/bridge/JniStrings.h"
#include "platform/kzutils/KzUtils.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    KzUtils::setJavaSide(std::make_unique<JniJavaSide>(vm));
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_kz_utils_KzUtils_cppcallback(JNIEnv* env, jclass, jint tag, jstring value, jint action) {
    std::string text = javaStringToUtf8(env, value);
    KzUtils::nativeSide().cppcallback(tag, text, action);
}

JNIEXPORT jstring JNICALL Java_kz_utils_KzUtils_javaActionRetString(JNIEnv* env, jclass, jint action, jstring) {
    return newJavaString(env, KzUtils::nativeSide().javaActionRetString(action));
}

}  // extern "C"
