// Tagged log lines: stderr on the desktop, the Android log on Android.
// Tests can capture lines through setLogSink to assert on a specific failure.
#pragma once

#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug, Info, Warn, Error };

// printf-style; the tag names the module ("Texture", "Settings", "KzUtils").
void logLine(LogLevel level, const char* tag, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& message)>;
// Replaces where lines go (null restores the default); returns the previous sink.
LogSink setLogSink(LogSink sink);
// Lines below this level are dropped (default: Debug, or ENG_LOG_LEVEL=info|warn|error).
void setLogLevel(LogLevel level);
// "debug", "info", "warn" or "error" as a level; false for anything else.
bool logLevelFromName(const std::string& name, LogLevel& level);
// The names logLevelFromName takes, for messages: "debug, info, warn, error".
const char* logLevelNames();
// The level lines are dropped below now.
LogLevel logLevel();
// The level's letter at the head of a printed line ("D", "I", "W", "E").
const char* logLevelLetter(LogLevel level);
// Lines logged at `level` since the process started, dropped or captured ones too
// (a run report says how many warnings and errors a run produced).
long long logLinesAt(LogLevel level);

}  // namespace eng

#define ENG_LOGD(tag, ...) ::eng::logLine(::eng::LogLevel::Debug, tag, __VA_ARGS__)
#define ENG_LOGI(tag, ...) ::eng::logLine(::eng::LogLevel::Info, tag, __VA_ARGS__)
#define ENG_LOGW(tag, ...) ::eng::logLine(::eng::LogLevel::Warn, tag, __VA_ARGS__)
#define ENG_LOGE(tag, ...) ::eng::logLine(::eng::LogLevel::Error, tag, __VA_ARGS__)
