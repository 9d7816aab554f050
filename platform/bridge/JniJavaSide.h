// The Java side on Android: the three static methods of the class "kz/utils/KzUtils"
// ("cpp_actionvoid", "cpp_actionvoid_callback", "cpp_action_retstring") called
// through JNI. Every local reference it makes is deleted before it returns; a
// failed lookup or a Java exception is cleared (with a log line) so the VM is never
// left with a pending exception; a thread the VM does not know is refused.
// Depends on KzJavaSide, JniStrings, the JDK's jni.h and Log.
#pragma once

#include <jni.h>

#include "platform/bridge/KzJavaSide.h"

class JniJavaSide : public KzJavaSide {
public:
    static constexpr const char* kClassName = "kz/utils/KzUtils";

    // Keeps a global reference to the class when it can be found now (from
    // JNI_OnLoad the app's class loader is in reach; later native threads may not be).
    explicit JniJavaSide(JavaVM* vm);
    ~JniJavaSide() override;
    JniJavaSide(const JniJavaSide&) = delete;
    JniJavaSide& operator=(const JniJavaSide&) = delete;

    bool callVoid(int action, const std::string& payload) override;
    bool callVoidWithTag(int action, int tag, const std::string& payload) override;
    KzJavaAnswer callReturningString(int action, const std::string& payload) override;

private:
    struct Method {
        JNIEnv* env = nullptr;
        jclass cls = nullptr;  // a local reference, deleted by release()
        jmethodID id = nullptr;
    };
    JNIEnv* env() const;
    // Null id (with the class reference already released) when anything is missing.
    Method find(const char* name, const char* signature) const;
    static void release(Method& m);
    // After a Java call: logs and clears an exception it threw. True when none.
    static bool cleared(JNIEnv* env, const char* name, int action);

    JavaVM* vm_;
    jclass globalClass_ = nullptr;
};
