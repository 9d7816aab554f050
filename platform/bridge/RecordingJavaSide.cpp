// RecordingJavaSide: the call log and the answer table.
#include "platform/bridge/RecordingJavaSide.h"

// Marking a kind twice, or unmarking one that was not marked, changes nothing because missing_ is
// a set.
void RecordingJavaSide::setMissing(Kind kind, bool missing) {
    if (missing) missing_.insert(kind);
    else
        missing_.erase(kind);
}

// Returns copies, so the result outlives clear() and later recording.
std::vector<RecordingJavaSide::Call> RecordingJavaSide::callsOf(int action) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.action == action) out.push_back(c);
    return out;
}

bool RecordingJavaSide::callVoid(int action, const std::string& payload) {
    // Tested before the push, so a refused call leaves no entry in the log.
    if (missing_.count(Kind::Void)) return false;
    calls_.push_back({Kind::Void, action, 0, payload});
    return true;
}

bool RecordingJavaSide::callVoidWithTag(int action, int tag, const std::string& payload) {
    if (missing_.count(Kind::VoidWithTag)) return false;
    calls_.push_back({Kind::VoidWithTag, action, tag, payload});
    return true;
}

KzJavaAnswer RecordingJavaSide::callReturningString(int action, const std::string& payload) {
    if (missing_.count(Kind::ReturnsString)) return {};
    calls_.push_back({Kind::ReturnsString, action, 0, payload});
    // find() rather than operator[] keeps a question without an answer from adding an empty entry
    // to the table.
    auto it = answers_.find(action);
    return {true, it == answers_.end() ? std::string() : it->second};
}
