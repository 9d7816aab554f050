// The runners' command line: --size WxH (the phone's screen in pixels; the game is
// portrait-only, so a screen wider than tall is refused, naming the portrait size
// to use), --log LEVEL (the lowest log level printed; see RunnerLogLevel),
// --no-adverts (no advert stand-ins at all), and for the headless runner --frames N, --script FILE, --screenshot PATH,
// --wall (frames on the real clock), --draw-only-shots (the screen rasterized only for screenshots) and --stats FILE (a
// report written at exit). Parsing never exits or throws: a bad argument gives ok = false and a message naming it.
// Depends on the engine's log levels and the standard library.
#pragma once

#include <string>
#include <vector>

namespace eng::host {

struct HostOptions {
    int width = 540;
    int height = 960;
    int frames = 0;              // headless: frames to run after the script
    std::string script;          // headless: script file
    std::string screenshot;      // headless: where the last frame goes
    bool wall = false;           // headless: pace frames on the real clock
    bool drawOnlyShots = false;  // headless: rasterize the screen only for screenshots
    std::string stats;           // headless: where the run report goes
    std::string log;             // a log level's name, or empty: not given
    bool noAdverts = false;      // leave the advert stand-ins out entirely
    bool help = false;
};

struct ParseResult {
    bool ok = true;
    std::string error;  // empty when ok
    HostOptions options;
};

// `args` excludes the program name. `allowHeadless` admits the headless options.
ParseResult parseHostOptions(const std::vector<std::string>& args, bool allowHeadless);
// "WxH" with both sides in 1..8192; false for anything else.
bool parseScreenSize(const std::string& text, int& width, int& height);
std::string hostUsage(const char* program, bool headless);

}  // namespace eng::host
