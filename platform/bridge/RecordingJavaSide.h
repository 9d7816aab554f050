// A Java side for tests: records every call (kind, action, tag, payload) in order
// and answers questions from a table. An action missing from the table answers ""
// (found); a kind of call marked with setMissing() behaves as if its Java method
// did not exist, so tests can check the "method not found" path.
// Depends on KzJavaSide only; never calls back into the native side by itself.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/bridge/KzJavaSide.h"

class RecordingJavaSide : public KzJavaSide {
public:
    enum class Kind { Void, VoidWithTag, ReturnsString };
    struct Call {
        Kind kind;
        int action;
        int tag;  // 0 for calls without one
        std::string payload;
    };

    void setAnswer(int action, const std::string& text) { answers_[action] = text; }
    // The method of `kind` is missing for every action.
    void setMissing(Kind kind, bool missing = true);

    const std::vector<Call>& calls() const { return calls_; }
    // Calls of one action, oldest first.
    std::vector<Call> callsOf(int action) const;
    const Call* last() const { return calls_.empty() ? nullptr : &calls_.back(); }
    void clear() { calls_.clear(); }

    bool callVoid(int action, const std::string& payload) override;
    bool callVoidWithTag(int action, int tag, const std::string& payload) override;
    KzJavaAnswer callReturningString(int action, const std::string& payload) override;

private:
    std::vector<Call> calls_;
    std::map<int, std::string> answers_;
    std::set<Kind> missing_;
};
