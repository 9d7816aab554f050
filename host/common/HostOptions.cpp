// Command-line parsing for both runners.
#include "host/common/HostOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng::host {
namespace {

// Turns a runner's argument list into a HostOptions value, stopping at the first argument it
// cannot take. parseHostOptions walks the list once: flags stand alone, other options consume the
// argument after them. Numbers and both sides of a size go through parseInt, so one strict rule
// covers them. Nothing is applied here; the result only carries values. hostUsage keeps its own
// text, so a new option has to be added in both places.
constexpr int kMaxSide = 8192;
constexpr int kMaxFrames = 60 * 60 * 60;  // an hour of virtual time

// Writes `out` only on success, so a refused value leaves the caller's default alone. The
// first-character test is needed because strtol itself accepts a sign and leading spaces.
bool parseInt(const std::string& text, int lo, int hi, int& out) {
    if (text.empty() || text[0] == '+' || text[0] == '-' || text[0] == ' ') return false;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise refuse a
    // good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // `end` stops at the first non-digit, so "12px" is refused. The range is checked on the long,
    // before the cast narrows it.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

bool parseScreenSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x'. "540x960x2" leaves "960x2" for the height and "540x" leaves
    // nothing; parseInt refuses both.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // Local copies, so that neither output changes unless both sides are good.
    int w = 0, h = 0;
    if (!parseInt(text.substr(0, x), 1, kMaxSide, w) || !parseInt(text.substr(x + 1), 1, kMaxSide, h)) return false;
    width = w;
    height = h;
    return true;
}

// A repeated option overwrites the earlier value. After a failure the options read so far stay in
// the result, so callers must look at `ok` first.
ParseResult parseHostOptions(const std::vector<std::string>& args, bool allowHeadless) {
    ParseResult r;
    auto fail = [&r](const std::string& message) {
        r.ok = false;
        r.error = message;
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            r.options.help = true;
            continue;
        }
        if (a == "--no-adverts") {
            r.options.noAdverts = true;
            continue;
        }
        if (allowHeadless && a == "--wall") {
            r.options.wall = true;
            continue;
        }
        if (allowHeadless && a == "--draw-only-shots") {
            r.options.drawOnlyShots = true;
            continue;
        }
        // Checked before the value is looked for, so a misspelt last option is reported as
        // unknown, not as lacking a value. Without allowHeadless the headless options are unknown
        // too.
        bool known = a == "--size" || a == "--log" ||
                     (allowHeadless && (a == "--frames" || a == "--script" || a == "--screenshot" || a == "--stats"));
        if (!known) return fail("unknown option '" + a + "'");
        if (i + 1 >= args.size()) return fail("option " + a + " needs a value");
        // The next argument is the value whatever it looks like: "--script --wall" names a script
        // called "--wall".
        const std::string& v = args[++i];
        if (a == "--size") {
            if (!parseScreenSize(v, r.options.width, r.options.height))
                return fail("--size wants WxH in pixels (1 to 8192 each), not '" + v + "'");
            // Its Play button would lie off screen: the game is laid out for phones held upright.
            if (r.options.width > r.options.height)
                return fail("--size " + v + " is landscape, and the game is portrait-only; use --size " +
                            std::to_string(r.options.height) + "x" + std::to_string(r.options.width));
        } else if (a == "--log") {
            // Only tests the name. The text itself is kept, the form applyRunnerLogLevel takes.
            LogLevel level;
            if (!logLevelFromName(v, level))
                return fail("--log wants one of " + std::string(logLevelNames()) + ", not '" + v + "'");
            r.options.log = v;
        } else if (a == "--frames") {
            if (!parseInt(v, 0, kMaxFrames, r.options.frames))
                return fail("--frames wants a whole number from 0 to " + std::to_string(kMaxFrames) + ", not '" + v +
                            "'");
        } else if (a == "--script") {
            r.options.script = v;
        } else if (a == "--stats") {
            r.options.stats = v;
        } else {
            // Only --screenshot can reach this branch; another option with a value needs its own
            // branch above.
            r.options.screenshot = v;
        }
    }
    return r;
}

std::string hostUsage(const char* program, bool headless) {
    std::string u = std::string("usage: ") + program + " [--size WxH] [--log LEVEL] [--no-adverts]";
    if (headless) u += " [--frames N] [--script FILE] [--screenshot PATH] [--wall] [--draw-only-shots] [--stats FILE]";
    u += "\n  --size WxH         the phone's screen in pixels, portrait (default 540x960)\n"
         "  --log LEVEL        print log lines from LEVEL up: debug, info (default), warn or error;\n"
         "                     ENG_LOG_LEVEL=LEVEL does the same\n"
         "  --no-adverts       leave the advert stand-ins out (recordings and tests)\n";
    if (headless) {
        u += "  --frames N         run N frames (60 a second of virtual time) after the script\n"
             "  --script FILE      touches, waits and screenshots (see host/headless/README.md)\n"
             "  --screenshot PATH  write the last frame as a PNG\n"
             "  --wall             pace frames on the real clock (launch and frame-time measurements)\n"
             "  --draw-only-shots  rasterize the screen only for screenshots, each of the scene as it\n"
             "                     stands (long checked plays; GL times in the report then mean little)\n"
             "  --stats FILE       at exit, write a report: page, frames, live nodes and textures, memory\n";
    }
    return u;
}

}  // namespace eng::host
