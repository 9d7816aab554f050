// Log output: one mutex so lines from the texture worker never interleave.
#include "engine/core/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace eng {
namespace {

// Formats a tagged message and sends it to one destination: the installed sink, or else the
// platform's output if the level passes the threshold. The mutex, sink and threshold sit in
// function-local statics, built on first use, so logging already works from another file's static
// initializer. logLine counts the line and formats it before taking the mutex, then picks the
// destination and writes while holding it.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogSink& sinkSlot() {
    static LogSink sink;
    return sink;
}
// Indexed by LogLevel's numeric value, as is the Android priority table; a new level must extend
// both, plus the name table and the letter switch.
std::atomic<long long> g_lineCounts[4];

LogLevel initialLevel() {
    LogLevel level = LogLevel::Debug;
    // An unknown name leaves `level` untouched, so Debug stands. The variable is read once, when
    // the threshold is first needed.
    if (const char* env = std::getenv("ENG_LOG_LEVEL")) logLevelFromName(env, level);
    return level;
}
LogLevel& levelSlot() {
    static LogLevel level = initialLevel();
    return level;
}
}  // namespace

bool logLevelFromName(const std::string& name, LogLevel& level) {
    static const struct {
        const char* name;
        LogLevel level;
    } kLevels[] = {
        {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warn", LogLevel::Warn}, {"error", LogLevel::Error}};
    for (const auto& l : kLevels) {
        if (name == l.name) {
            level = l.level;
            return true;
        }
    }
    return false;
}

const char* logLevelNames() { return "debug, info, warn, error"; }

const char* logLevelLetter(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warn: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

LogLevel logLevel() { return levelSlot(); }

void logLine(LogLevel level, const char* tag, const char* fmt, ...) {
    g_lineCounts[static_cast<int>(level)].fetch_add(1, std::memory_order_relaxed);
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    // Output is bounded by the buffer: a message over 2047 bytes is cut, still terminated.
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);

    // Android's log library does not guard against a null tag, so neither branch gets one.
    const char* safeTag = tag ? tag : "";
    std::lock_guard<std::mutex> lock(logMutex());
    // The sink comes before the threshold test, so it also receives lines below the level. It runs
    // with the mutex held and must not log or call setLogSink or setLogLevel, because std::mutex
    // is not recursive.
    if (sinkSlot()) {
        sinkSlot()(level, safeTag, buf);
        return;
    }
    // Relies on the enum running from least to most severe: at Warn, Debug and Info stop here.
    if (level < levelSlot()) return;
#if defined(__ANDROID__)
    static const int prio[] = {ANDROID_LOG_DEBUG, ANDROID_LOG_INFO, ANDROID_LOG_WARN, ANDROID_LOG_ERROR};
    __android_log_write(prio[static_cast<int>(level)], safeTag, buf);
#else
    std::fprintf(stderr, "%s/%s: %s\n", logLevelLetter(level), safeTag, buf);
#endif
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    // Handed back so that a caller can reinstall it when its capture ends.
    LogSink old = std::move(sinkSlot());
    sinkSlot() = std::move(sink);
    return old;
}

long long logLinesAt(LogLevel level) { return g_lineCounts[static_cast<int>(level)].load(std::memory_order_relaxed); }

void setLogLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(logMutex());
    levelSlot() = level;
}

}  // namespace eng
