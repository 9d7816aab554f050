// Choosing the runners' log level.
#include "host/common/RunnerLogLevel.h"

#include "engine/core/Log.h"

namespace eng::host {

// Picks one level name, a non-empty option before a non-empty environment value before "info", and
// sets the engine's level only if that name is known. `from` remembers the source so that the
// error can name it.
bool applyRunnerLogLevel(const std::string& option, const char* environment, std::string& error) {
    std::string name = "info";
    std::string from;
    if (!option.empty()) {
        name = option;
        from = "--log";
    } else if (environment && *environment) {
        name = environment;
        from = "ENG_LOG_LEVEL";
    }
    LogLevel level;
    if (!logLevelFromName(name, level)) {
        error = from + " wants one of " + logLevelNames() + ", not '" + name + "'";
        return false;
    }
    setLogLevel(level);
    return true;
}

}  // namespace eng::host
