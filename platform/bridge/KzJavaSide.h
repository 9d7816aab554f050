// The seam between the native game and the app's Java activity. The native side
// reaches Java through three calls (fire-and-forget, fire-with-a-tag whose result
// comes back later, and a synchronous question); Java reaches the native side
// through the two entry points of KzNativeSide. Implementations: JNI on Android,
// a desktop stand-in, and a recording one for tests.
// Depends on nothing but the standard library. An implementation must never throw
// and must never run a callback inside one of these calls: results come back
// through KzNativeSide, on the game-loop thread, later.
#pragma once

#include <string>

// The answer to a question: `found` is false when the Java side has no such method
// (the caller treats that as a no-op), which is not the same as an empty answer.
class KzNativeSide;

struct KzJavaAnswer {
    bool found = false;
    std::string text;
};

class KzJavaSide {
public:
    virtual ~KzJavaSide() = default;

    // Each returns false when the Java method could not be found.
    virtual bool callVoid(int action, const std::string& payload) = 0;
    virtual bool callVoidWithTag(int action, int tag, const std::string& payload) = 0;
    virtual KzJavaAnswer callReturningString(int action, const std::string& payload) = 0;

    // Who receives this side's callbacks; the native side calls it when it installs
    // the Java side. Sides that never call back (JNI: Java calls the exports) ignore it.
    virtual void attachNativeSide(KzNativeSide* native) {}
};

// What the Java side calls: a result or event, and a synchronous question.
class KzNativeSide {
public:
    virtual ~KzNativeSide() = default;
    virtual void cppcallback(int tag, const std::string& value, int action) = 0;
    virtual std::string javaActionRetString(int action) = 0;
};
