// Watches the log while a script runs: it keeps the bridge actions the game sends
// to the Java side (KzUtils writes a debug line for each, "callaction_void:
// actiontype N") and the warning and error lines, and still prints every line as
// the log would (stderr, down to ENG_LOG_LEVEL). A script checks the actions with
// expect-bridge and the warnings with expect-no-warnings; allow-warning names the
// ones a run expects. Lines may come from the texture worker: all of it is
// guarded by one mutex.
// Depends on the engine log only. Installs itself as the log's sink for its
// lifetime and puts the previous sink back after.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng::host {

class LogWatch {
public:
    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    // The bridge actions sent since the last call, oldest first.
    std::vector<int> takeBridgeActions();
    // From now on, warning and error lines containing `fragment` are expected.
    void allow(const std::string& fragment);
    // The unexpected warning and error lines ("W/Tag: text") since the last call.
    std::vector<std::string> takeWarnings();

    // The action a KzUtils bridge line names, or -1 for any other line.
    static int bridgeActionOf(const std::string& tag, const std::string& message);

private:
    void take(LogLevel level, const std::string& tag, const std::string& message);

    std::mutex mutex_;
    LogSink previous_;
    LogLevel printFrom_;
    std::vector<int> actions_;
    std::vector<std::string> allowed_, warnings_;
};

}  // namespace eng::host
