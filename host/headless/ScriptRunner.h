// Runs a parsed headless script against the runtime, on either clock. A command
// that cannot be carried out (a screenshot that cannot be written, a release of a
// finger that is not down) stops the run with a message naming the script line.
// So does a quit of the app before the script's end: the message names the line
// that was running when the app quit, unless the next and last line is
// `expect-quit`; and `expect-quit` reached while the app still runs fails too.
// A node a line names that is not on the page, hidden or off the screen, a page
// that does not come in time and a setting with another value fail the same way.
// Depends on Runtime, Gestures, NodeFinder, LogWatch, the settings store and
// Monkey; never parses text.
#pragma once

#include <string>
#include <vector>

#include "host/common/Runtime.h"
#include "host/headless/LogWatch.h"
#include "host/headless/Monkey.h"
#include "host/headless/Script.h"

namespace eng::host {

struct ScriptRun {
    bool ok = true;
    std::string error;
    int framesRun = 0;
    std::vector<MonkeyRun> monkeys;  // one per monkey command that ran
};

// `monkeyProgress` > 0: each monkey prints a progress line every that many touches.
// `watch`: the log watch the bridge and warning checks read (installed before the
// launch, so they see its lines too); null: one for the script's run only.
ScriptRun runScript(Runtime& runtime, const std::vector<ScriptCommand>& commands, const std::string& source,
                    int monkeyProgress = 0, LogWatch* watch = nullptr);

}  // namespace eng::host
