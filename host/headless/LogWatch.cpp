// Keeping the bridge actions and the warnings a script run logs.
#include "host/headless/LogWatch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng::host {

// The print level is read once here, so a later change of the log's level does not alter what this
// watch prints.
LogWatch::LogWatch() : printFrom_(logLevel()) {
    previous_ = setLogSink(
        [this](LogLevel level, const std::string& tag, const std::string& message) { take(level, tag, message); });
}

// Nested watches must end in reverse order, since each puts back the sink it found.
LogWatch::~LogWatch() { setLogSink(previous_); }

// "callaction_void: actiontype 14" gives 14; a missing number, a negative one or text after it
// gives -1.
int LogWatch::bridgeActionOf(const std::string& tag, const std::string& message) {
    if (tag != "KzUtils") return -1;
    for (const char* call : {"callaction_void: actiontype ", "callaction_void_callback: actiontype "}) {
        if (message.rfind(call, 0) != 0) continue;
        const char* digits = message.c_str() + std::strlen(call);
        char* end = nullptr;
        long action = std::strtol(digits, &end, 10);
        return end != digits && *end == '\0' && action >= 0 ? static_cast<int>(action) : -1;
    }
    return -1;
}

// The inner block frees the mutex before the line is passed on or printed.
void LogWatch::take(LogLevel level, const std::string& tag, const std::string& message) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Kept whatever the level, so actions count even when debug lines are not printed.
        if (int action = bridgeActionOf(tag, message); action >= 0) actions_.push_back(action);
        if (level >= LogLevel::Warn) {
            bool expected = false;
            // Fragments are looked for in the message alone, not in the tag. An empty fragment
            // matches every message.
            for (const std::string& f : allowed_) expected = expected || message.find(f) != std::string::npos;
            if (!expected) warnings_.push_back(std::string(logLevelLetter(level)) + "/" + tag + ": " + message);
        }
    }
    // Called under the log's own lock: print here, never through the log again.
    if (previous_) previous_(level, tag, message);
    else if (level >= printFrom_)
        std::fprintf(stderr, "%s/%s: %s\n", logLevelLetter(level), tag.c_str(), message.c_str());
}

std::vector<int> LogWatch::takeBridgeActions() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<int> out;
    // Reading and emptying are one step under the lock, so a line from another thread is neither
    // lost nor given twice.
    out.swap(actions_);
    return out;
}

void LogWatch::allow(const std::string& fragment) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stays in force for the life of the watch, but does not remove warnings already kept.
    allowed_.push_back(fragment);
}

std::vector<std::string> LogWatch::takeWarnings() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    out.swap(warnings_);
    return out;
}

}  // namespace eng::host
