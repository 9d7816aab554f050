// The desktop runner: plays the game in a window sized like a phone's screen.
// Exit codes: 0 normal end, 1 no window or start-up failure, 2 bad arguments.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/common/HostOptions.h"
#include "host/common/RunnerLogLevel.h"
#include "host/desktop/DesktopLoop.h"

int main(int argc, char** argv) {
    using namespace eng::host;
    ParseResult args = parseHostOptions(std::vector<std::string>(argv + 1, argv + argc), false);
    if (!args.ok || args.options.help) {
        if (!args.ok) std::fprintf(stderr, "petcare: %s\n", args.error.c_str());
        std::fputs(hostUsage("petcare", false).c_str(), args.ok ? stdout : stderr);
        return args.ok ? 0 : 2;
    }
    if (std::string error; !applyRunnerLogLevel(args.options.log, std::getenv("ENG_LOG_LEVEL"), error)) {
        std::fprintf(stderr, "petcare: %s\n", error.c_str());
        return 2;
    }
    return runDesktop(args.options);
}
