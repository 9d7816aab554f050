// Keeping the bridge actions and the warnings a script run logs.
#include "host/headless/LogWatch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng::host {
namespace {

// The level the log prints from when no sink is set (ENG_LOG_LEVEL, default debug).
LogLevel printLevel() {
    const char* env = std::getenv("ENG_LOG_LEVEL");
    if (!env) return LogLevel::Debug;
    if (!std::strcmp(env, "info")) return LogLevel::Info;
    if (!std::strcmp(env, "warn")) return LogLevel::Warn;
    if (!std::strcmp(env, "error")) return LogLevel::Error;
    return LogLevel::Debug;
}

const char* levelLetter(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warn: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

}  // namespace

LogWatch::LogWatch() : printFrom_(printLevel()) {
    previous_ = setLogSink([this](LogLevel level, const std::string& tag, const std::string& message) {
        take(level, tag, message);
    });
}

LogWatch::~LogWatch() { setLogSink(previous_); }

int LogWatch::bridgeActionOf(const std::string& tag, const std::string& message) {
    if (tag != "KzUtils") return -1;
    for (const char* call : {"callaction_void: actiontype ", "callaction_void_callback: actiontype "}) {
        if (message.rfind(call, 0) != 0) continue;
        char* end = nullptr;
        long action = std::strtol(message.c_str() + std::strlen(call), &end, 10);
        return *end == '\0' && action >= 0 ? static_cast<int>(action) : -1;
    }
    return -1;
}

void LogWatch::take(LogLevel level, const std::string& tag, const std::string& message) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (int action = bridgeActionOf(tag, message); action >= 0) actions_.push_back(action);
        if (level >= LogLevel::Warn) {
            bool expected = false;
            for (const std::string& f : allowed_) expected = expected || message.find(f) != std::string::npos;
            if (!expected) warnings_.push_back(std::string(levelLetter(level)) + "/" + tag + ": " + message);
        }
    }
    // Called under the log's own lock: print here, never through the log again.
    if (previous_) previous_(level, tag, message);
    else if (level >= printFrom_) std::fprintf(stderr, "%s/%s: %s\n", levelLetter(level), tag.c_str(), message.c_str());
}

std::vector<int> LogWatch::takeBridgeActions() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<int> out;
    out.swap(actions_);
    return out;
}

void LogWatch::allow(const std::string& fragment) {
    std::lock_guard<std::mutex> lock(mutex_);
    allowed_.push_back(fragment);
}

std::vector<std::string> LogWatch::takeWarnings() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    out.swap(warnings_);
    return out;
}

}  // namespace eng::host
