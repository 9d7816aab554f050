// The level a runner logs at: the --log option, else ENG_LOG_LEVEL, else info, so a
// player's console shows what happens but not the engine's debug chatter. A level
// name that is not one of debug, info, warn and error is refused with the list
// rather than quietly meaning something. Tests that link the engine without a
// runner keep the engine's own default.
// Depends on the engine's log.
#pragma once

#include <string>

namespace eng::host {

// Sets the engine's log level from `option` (empty: not given) and `environment`
// (ENG_LOG_LEVEL's value, or null). False, with `error` naming the bad value and the
// levels, when the chosen name is no level; the level is then left alone.
bool applyRunnerLogLevel(const std::string& option, const char* environment, std::string& error);

}  // namespace eng::host
