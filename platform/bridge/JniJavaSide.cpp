// JniJavaSide: lookups, calls and exact local-reference bookkeeping.
#include "platform/bridge/JniJavaSide.h"

#include "engine/core/Log.h"
#include "platform/bridge/JniStrings.h"

// Calls static Java methods by name, with the class held in a global reference when it was found
// at construction and looked up per call otherwise. Each call runs find(), builds the Java string,
// makes the call, clears any exception through cleared() and then drops its local references. The
// result reports the lookup alone: a method that was found but threw still counts as called.
JniJavaSide::JniJavaSide(JavaVM* vm) : vm_(vm) {
    JNIEnv* e = env();
    if (!e) return;
    jclass local = e->FindClass(kClassName);
    if (!local) {
        e->ExceptionClear();
        ENG_LOGW("KzUtils", "class %s not found yet; will look it up per call", kClassName);
        return;
    }
    globalClass_ = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
}

JniJavaSide::~JniJavaSide() {
    if (JNIEnv* e = env(); e && globalClass_) e->DeleteGlobalRef(globalClass_);
}

// A JNIEnv belongs to one thread, so it is fetched for each call and not kept in the object.
JNIEnv* JniJavaSide::env() const {
    if (!vm_) return nullptr;
    void* e = nullptr;
    if (vm_->GetEnv(&e, JNI_VERSION_1_6) != JNI_OK) {
        ENG_LOGW("KzUtils", "bridge call from a thread the Java VM does not know; dropped");
        return nullptr;
    }
    return static_cast<JNIEnv*>(e);
}

JniJavaSide::Method JniJavaSide::find(const char* name, const char* signature) const {
    Method m;
    m.env = env();
    if (!m.env) return m;
    // A fresh local reference either way, so release() has one rule.
    m.cls = globalClass_ ? static_cast<jclass>(m.env->NewLocalRef(globalClass_)) : m.env->FindClass(kClassName);
    if (!m.cls) {
        // A failed lookup leaves a Java exception pending, and most JNI functions must not be
        // called until it is cleared.
        m.env->ExceptionClear();
        return m;
    }
    m.id = m.env->GetStaticMethodID(m.cls, name, signature);
    if (!m.id) {
        m.env->ExceptionClear();
        release(m);
    }
    return m;
}

// Resetting cls makes a second release harmless. The id is left as it is, so it must not be used
// with this Method afterwards.
void JniJavaSide::release(Method& m) {
    if (m.env && m.cls) m.env->DeleteLocalRef(m.cls);
    m.cls = nullptr;
}

// Must run straight after the Java call, before any JNI function that does not allow a pending
// exception.
bool JniJavaSide::cleared(JNIEnv* env, const char* name, int action) {
    if (!env->ExceptionCheck()) return true;
    env->ExceptionClear();
    ENG_LOGW("KzUtils", "%s: the Java side threw for action %d", name, action);
    return false;
}

bool JniJavaSide::callVoid(int action, const std::string& payload) {
    Method m = find("cpp_actionvoid", "(ILjava/lang/String;)V");
    if (!m.id) return false;
    jstring s = newJavaString(m.env, payload);
    m.env->CallStaticVoidMethod(m.cls, m.id, static_cast<jint>(action), s);
    cleared(m.env, "cpp_actionvoid", action);
    if (s) m.env->DeleteLocalRef(s);
    release(m);
    return true;
}

bool JniJavaSide::callVoidWithTag(int action, int tag, const std::string& payload) {
    Method m = find("cpp_actionvoid_callback", "(IILjava/lang/String;)V");
    if (!m.id) return false;
    jstring s = newJavaString(m.env, payload);
    m.env->CallStaticVoidMethod(m.cls, m.id, static_cast<jint>(action), static_cast<jint>(tag), s);
    cleared(m.env, "cpp_actionvoid_callback", action);
    if (s) m.env->DeleteLocalRef(s);
    release(m);
    return true;
}

KzJavaAnswer JniJavaSide::callReturningString(int action, const std::string& payload) {
    Method m = find("cpp_action_retstring", "(ILjava/lang/String;)Ljava/lang/String;");
    if (!m.id) return {};
    jstring s = newJavaString(m.env, payload);
    auto result = static_cast<jstring>(m.env->CallStaticObjectMethod(m.cls, m.id, static_cast<jint>(action), s));
    KzJavaAnswer answer{true, ""};
    // After an exception the result is not read, and the answer stays found with empty text. A
    // null result from Java also gives "".
    if (cleared(m.env, "cpp_action_retstring", action)) answer.text = javaStringToUtf8(m.env, result);
    if (result) m.env->DeleteLocalRef(result);
    if (s) m.env->DeleteLocalRef(s);
    release(m);
    return answer;
}
