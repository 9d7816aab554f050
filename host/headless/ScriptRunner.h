// Runs a parsed headless script against the runtime, on virtual time. A command
// that cannot be carried out (a screenshot that cannot be written, a release of a
// finger that is not down) stops the run with a message naming the script line.
// Depends on Runtime and Gestures; never parses text.
#pragma once

#include <string>
#include <vector>

#include "host/common/Runtime.h"
#include "host/headless/Script.h"

namespace eng::host {

struct ScriptRun {
    bool ok = true;
    std::string error;
    int framesRun = 0;
};

ScriptRun runScript(Runtime& runtime, const std::vector<ScriptCommand>& commands, const std::string& source);

}  // namespace eng::host
