// Carrying out script commands.
#include "host/headless/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "host/common/FrameSchedule.h"
#include "host/common/Gestures.h"
#include "host/headless/LogWatch.h"
#include "host/headless/MemoryLine.h"
#include "host/headless/NodeFinder.h"

namespace eng::host {
namespace {

using Kind = ScriptCommand::Kind;

// Script points come either in screen pixels or already in design coordinates. Only the first kind
// is converted, so code after this call need not ask which it was.
Vec2 toDesign(const ScriptPoint& p) { return p.pixels ? TouchInput::toPoints(p.value) : p.value; }

// 0 stands for "no app yet", so the page checks can call this without testing the app first.
int pageOnScreen(const Runtime& runtime) { return runtime.app() ? runtime.app()->pageNumber() : 0; }

// A fade is told by the type of the running scene: while one runs, the Director's scene is the
// transition itself.
bool fading() { return dynamic_cast<TransitionScene*>(Director::instance().getRunningScene()) != nullptr; }

std::string resolve(const ScriptWaypoint& w, Vec2& out);  // below, with the finger moves

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

// Runs frames until `done` holds, for at most `seconds`; whether it came.
bool framesUntil(Runtime& runtime, double seconds, const std::function<bool()>& done) {
    // The small subtraction keeps a product that rounding left a hair above a whole number from
    // costing one more frame. 0.51 s gives 30.6 and so 31 frames; 0 s gives 0, which tests once
    // and runs nothing.
    const int limit = static_cast<int>(std::ceil(seconds * 60 - 1e-6));
    for (int i = 0;; ++i) {
        // Tested before the limit, so a condition met by the very last frame still counts, and one
        // that holds at the start costs no frame.
        if (done()) return true;
        if (i == limit || runtime.finished()) return false;
        runtime.run(framesToMicros(1));
    }
}

// Needs at least one waypoint. The place is worked out at the moment of the tap, so a node that
// has moved since an earlier line is hit where it is now.
std::string tapNode(Runtime& runtime, const ScriptCommand& c) {
    Vec2 at;
    if (std::string e = resolve(c.waypoints.front(), at); !e.empty()) return e;
    return tapAt(runtime, 0, at) ? "" : "finger 0 is already down";
}

std::string dragNode(Runtime& runtime, const ScriptCommand& c) {
    NodeLookup from = findNodeOnPage(c.key);
    if (!from.node) return from.error;
    Vec2 to = toDesign(c.to);
    // A target key wins over the point in c.to. Both ends are looked up before the finger goes
    // down, so an unknown target fails without leaving a touch behind.
    if (!c.toKey.empty()) {
        NodeLookup target = findNodeOnPage(c.toKey);
        if (!target.node) return target.error;
        to = target.centre;
    }
    return dragAlong(runtime, 0, {from.centre, to}, c.seconds) > 0 ? "" : "finger 0 is already down";
}

// Frames until page `c.page` is on screen with no fade running, at most c.seconds.
std::string waitPage(Runtime& runtime, const ScriptCommand& c) {
    if (framesUntil(runtime, c.seconds, [&] { return pageOnScreen(runtime) == c.page && !fading(); })) return "";
    return "wait-page: page " + std::to_string(c.page) + " did not come within " + secondsText(c.seconds) + " (page " +
           std::to_string(pageOnScreen(runtime)) + (fading() ? " is fading in)" : " is on screen)");
}

// Frames until the node shows (on the page, visible, on screen), at most c.seconds.
std::string waitNode(Runtime& runtime, const ScriptCommand& c) {
    // Kept outside the lambda so that the last failed lookup is still at hand below: its error
    // tells why the node did not count. framesUntil tests at least once, so it is filled even for
    // a wait of 0 s.
    NodeLookup n;
    if (framesUntil(runtime, c.seconds, [&] { return (n = findNodeOnPage(c.key)).node != nullptr; })) return "";
    return "wait-node: not there within " + secondsText(c.seconds) + ": " + n.error;
}

std::string numbers(const std::vector<int>& list) {
    if (list.empty()) return "none";
    std::string out;
    for (int a : list) out += (out.empty() ? "" : " ") + std::to_string(a);
    return out;
}

// The lists must agree in order, length and repeats: 3 7 sent against 7 3 wanted fails. An empty
// list in the command asks that nothing was sent.
std::string expectBridge(LogWatch& watch, const ScriptCommand& c) {
    std::vector<int> sent = watch.takeBridgeActions();
    return sent == c.actions ? "" : "expect-bridge: the game sent " + numbers(sent) + ", not " + numbers(c.actions);
}

std::string expectNoWarnings(LogWatch& watch) {
    std::vector<std::string> lines = watch.takeWarnings();
    if (lines.empty()) return "";
    std::string out = "expect-no-warnings: " + std::to_string(lines.size()) + " unexpected warning/error line(s):";
    for (const std::string& l : lines) out += "\n    " + l;
    return out;
}

std::string expectSetting(const ScriptCommand& c) {
    Settings& settings = Settings::instance();
    // A missing key gets its own message, so it is not mistaken for a setting that holds an empty
    // text. The values are compared as text, so 1 and 1.0 differ.
    if (!settings.has(c.key)) return "expect-setting: '" + c.key + "' is not set (wanted '" + c.text + "')";
    std::string value = settings.getString(c.key);
    return value == c.text ? "" : "expect-setting: '" + c.key + "' is '" + value + "', not '" + c.text + "'";
}

// Finger 0 as press, glide and release leave it.
struct HeldFinger {
    bool down = false;
    // Design coordinates, with meaning only while `down` is true. A glide starts from here and a
    // release lifts here, which lets press, glide and release stand on separate script lines.
    Vec2 at;
};

// Where a waypoint is now; "" or why it cannot be reached.
std::string resolve(const ScriptWaypoint& w, Vec2& out) {
    if (w.key.empty()) {
        out = toDesign(w.point);
        return "";
    }
    NodeLookup n = findNodeOnPage(w.key);
    if (!n.node) return n.error;
    // With a key, the point is an offset from the node's centre: a centre of (100, 200) and a
    // point of (10, -5) give (110, 195).
    out = n.centre + w.point.value;
    return "";
}

std::string press(Runtime& runtime, HeldFinger& f, const ScriptWaypoint& w) {
    // This knows only of fingers that press put down. A finger 0 put down by a plain down command
    // is caught by the touch input's own answer below.
    if (f.down) return "finger 0 is already down (release it first)";
    Vec2 at;
    if (std::string e = resolve(w, at); !e.empty()) return e;
    if (!runtime.touches().down(0, at)) return "finger 0 is already down";
    // Set only once the touch is accepted, so a failed press leaves the finger recorded as up.
    f = {true, at};
    // Gives the touch a frame of its own before the next line can move or lift the finger.
    runtime.run(framesToMicros(1));
    return "";
}

// Each leg takes `seconds`. The waypoints are looked up when the glide begins,
// so a spot the finger wipes away on the way still marks where to go.
std::string glide(Runtime& runtime, HeldFinger& f, const std::vector<ScriptWaypoint>& legs, double seconds) {
    if (!f.down) return "finger 0 is not down (press first)";
    // All ends are resolved before the first leg, so an unknown waypoint fails before the finger
    // has moved at all.
    std::vector<Vec2> ends(legs.size());
    for (size_t i = 0; i < legs.size(); ++i)
        if (std::string e = resolve(legs[i], ends[i]); !e.empty()) return e;
    for (const Vec2& to : ends) {
        const Vec2 from = f.at;
        bool lifted = false;
        runtime.run(secondsToMicros(seconds), [&](int i, int count) {
            // Counting from i + 1 makes the last step land on the end itself: with a count of 4, t
            // goes 0.25, 0.5, 0.75, 1. The next leg then starts exactly there, through f.at.
            const float t = static_cast<float>(i + 1) / static_cast<float>(count);
            f.at = from + (to - from) * t;
            // The move stands first in the condition so that it is made on every call. With
            // `lifted` first, one refused move would skip the rest. Once set, the flag stays set
            // for the leg.
            lifted = !runtime.touches().move(0, f.at) || lifted;
        });
        if (lifted) return "finger 0 was lifted during the glide";
    }
    return "";
}

std::string release(Runtime& runtime, HeldFinger& f) {
    // The touch input is asked to lift only a finger that press recorded, at the last place it was
    // moved to.
    if (!f.down || !runtime.touches().up(0, f.at)) return "finger 0 is not down (press first)";
    f.down = false;
    runtime.run(framesToMicros(1));
    return "";
}

// The first waypoint is the press and the rest are legs of c.seconds each. With a single waypoint
// there are no legs, and the finger is pressed and lifted on the spot.
std::string dragPath(Runtime& runtime, HeldFinger& f, const ScriptCommand& c) {
    std::string e = press(runtime, f, c.waypoints.front());
    if (e.empty()) e = glide(runtime, f, {c.waypoints.begin() + 1, c.waypoints.end()}, c.seconds);
    // Runs after a failed glide too, so the finger does not stay down. The glide's message is kept
    // over the release's, since it names the first thing that went wrong.
    if (f.down) {
        std::string r = release(runtime, f);
        if (e.empty()) e = r;
    }
    return e;
}

// Drags the list as a finger would, from its window's middle, until the node shows.
std::string scrollTo(Runtime& runtime, const ScriptCommand& c) {
    constexpr int kTries = 8;
    for (int i = 0; i < kTries; ++i) {
        ListWindow w;
        // No clipped window means there is nothing to scroll. The plain lookup then decides:
        // success if the node is usable, otherwise its reason. This is the way out after strokes
        // that worked, too.
        if (!clippedListWindow(c.key, w)) {
            NodeLookup n = findNodeOnPage(c.key);
            return n.node ? "" : n.error;
        }
        const Vec2 mid(w.window.midX(), w.window.midY());
        // How far the content must travel to bring the node to the window's middle. A node right
        // of the middle gives a negative x, a drag to the left.
        Vec2 shift = mid - w.nodeCentre;
        // Only the list's own axis counts; a sideways part would make the stroke slant and use up
        // some of its allowed length.
        if (w.horizontal) shift.y = 0;
        else
            shift.x = 0;
        // At most half a window a stroke, slowly, so the list barely flings.
        const float most = 0.4f * (w.horizontal ? w.window.size.width : w.window.size.height);
        const float length = std::sqrt(shift.x * shift.x + shift.y * shift.y);
        // A length of 0 never gets here, so there is no division by zero. In a horizontal window
        // 500 wide the most is 200: a shift of -600 becomes -200 and keeps its direction.
        if (length > most) shift = shift * (most / length);
        // The stroke is centred on the window's middle so that both ends stay inside it. With the
        // middle at x = 400 and a shift of -200 it runs from 500 to 300.
        if (dragAlong(runtime, 0, {mid - shift * 0.5f, mid + shift * 0.5f}, 0.8) == 0)
            return "finger 0 is already down";
        // Lets motion left over from the stroke play out before the next round measures where the
        // node is.
        runtime.run(secondsToMicros(1.2));
    }
    return "scroll-to: '" + c.key + "' still not in its list's window after " + std::to_string(kTries) + " strokes";
}

// The centres are all taken before the first tap, so later taps go to the old places even if an
// earlier one changed the page. No match means no taps and no error.
std::string tapAll(Runtime& runtime, const ScriptCommand& c) {
    for (const NodeLookup& n : findNodesByPrefix(c.key))
        if (!tapAt(runtime, 0, n.centre)) return "finger 0 is already down";
    return "";
}

// Success is the lookup failing, for whatever reason, so a node that is still in the scene but
// hidden or off the screen counts as gone.
std::string expectGone(const ScriptCommand& c) {
    NodeLookup n = findNodeOnPage(c.key);
    if (!n.node) return "";
    char at[64];
    std::snprintf(at, sizeof at, "(%.0f, %.0f)", n.centre.x, n.centre.y);
    return "expect-gone: '" + c.key + "' is still there at " + at;
}

std::string carryOut(Runtime& runtime, const ScriptCommand& c, LogWatch& watch, ScriptRun& run, int monkeyProgress,
                     HeldFinger& finger);

// Declared ahead because the loops below call it for each body line and it calls them in turn,
// which is how loops nest.
std::string runLoop(Runtime& runtime, const ScriptCommand& c, LogWatch& watch, ScriptRun& run, int monkeyProgress,
                    HeldFinger& finger, ScriptCommand& failed);

// '$' in a key stands for the node the for-each is at.
std::string bound(const std::string& key, const std::string& name) {
    std::string out;
    // Each '$' is replaced, so with the name jar the key $_lid becomes jar_lid. The inserted name
    // is not searched again.
    for (char ch : key) out += ch == '$' ? name : std::string(1, ch);
    return out;
}

// A waypoint that is just '$' is the node's place when its turn came, so a finger
// keeps working where a spot was after the spot is gone.
ScriptCommand boundCommand(ScriptCommand c, const NodeLookup& n) {
    // Works on a copy, so the loop's own lines keep their '$' for the next node. c.body is left
    // alone: a nested for-each gets its prefix bound here, while the '$' in its lines stands for
    // its own nodes.
    c.key = bound(c.key, n.name);
    c.toKey = bound(c.toKey, n.name);
    // Only a log line has its text bound; in other commands a '$' in the text is kept as written.
    if (c.kind == Kind::Log) c.text = bound(c.text, n.name);
    for (ScriptWaypoint& w : c.waypoints) {
        if (w.key == "$") {
            // Without a key, resolve takes the waypoint as a plain point and looks nothing up. A
            // node at (200, 100) with an offset of (0, 20) becomes the fixed point (200, 120).
            w.key.clear();
            w.point.value = n.centre + w.point.value;
            // The sum is already in design coordinates; with the flag on, toDesign would convert
            // it a second time.
            w.point.pixels = false;
        } else {
            w.key = bound(w.key, n.name);
        }
    }
    return c;
}

// The body once per node found when the loop starts that is still usable when its
// turn comes (one wiped along with an earlier one is skipped); a failing line
// stops it, named by its own line and the node it was at.
std::string forEach(Runtime& runtime, const ScriptCommand& c, LogWatch& watch, ScriptRun& run, int monkeyProgress,
                    HeldFinger& finger, ScriptCommand& failed) {
    // None is no error: "rinse every dirty spot" is done when none is dirty.
    std::vector<NodeLookup> nodes = findNodesByPrefix(c.key);
    for (NodeLookup& n : nodes) {
        NodeLookup now = findNodeOnPage(n.name);
        if (!now.node) continue;
        // An earlier turn may have moved the node, and boundCommand builds bare '$' waypoints from
        // this centre.
        n.centre = now.centre;
        for (const ScriptCommand& line : c.body) {
            // Not an error here: runScript sees the quit once the loop returns and decides whether
            // it was expected.
            if (runtime.finished()) return "";
            const ScriptCommand b = boundCommand(line, n);
            std::string what = runLoop(runtime, b, watch, run, monkeyProgress, finger, failed);
            if (!what.empty()) {
                // Only the innermost loop finds this empty, so the line that really failed is
                // named and not the loops around it.
                if (failed.line == 0) failed = line;
                return what + " (for-each at " + n.name + ")";
            }
        }
    }
    return "";
}

// The body again and again while a node of the prefix is usable, within c.seconds
// of the run's clock.
std::string whileThere(Runtime& runtime, const ScriptCommand& c, LogWatch& watch, ScriptRun& run, int monkeyProgress,
                       HeldFinger& finger, ScriptCommand& failed) {
    // The limit is looked at between passes only, so a pass that has begun runs to its end even if
    // it goes past the time.
    const int64_t until = Clock::instance().nowUs() + secondsToMicros(c.seconds);
    while (!findNodesByPrefix(c.key).empty()) {
        const int64_t before = Clock::instance().nowUs();
        if (before >= until) return "while: '" + c.key + "' still there after " + secondsText(c.seconds);
        for (const ScriptCommand& line : c.body) {
            if (runtime.finished()) return "";
            std::string what = runLoop(runtime, line, watch, run, monkeyProgress, finger, failed);
            if (!what.empty()) {
                if (failed.line == 0) failed = line;
                return what;
            }
        }
        // If the clock stood still for a whole pass, further passes would not bring the limit any
        // nearer, so the loop gives up instead of spinning.
        if (Clock::instance().nowUs() == before) return "while: its lines run no frames, so it would never end";
    }
    return "";
}

// Carries out one command; "" or what went wrong.
std::string carryOut(Runtime& runtime, const ScriptCommand& c, LogWatch& watch, ScriptRun& run, int monkeyProgress,
                     HeldFinger& finger) {
    TouchInput& touches = runtime.touches();
    switch (c.kind) {
        // Down, move and up drive any finger directly and leave `finger` as it is, so glide and
        // release work only on what press put down.
        case Kind::Down: return touches.down(c.finger, toDesign(c.from)) ? "" : "finger already down";
        case Kind::Move: return touches.move(c.finger, toDesign(c.from)) ? "" : "finger not down";
        case Kind::Up: return touches.up(c.finger, toDesign(c.from)) ? "" : "finger not down";
        case Kind::Tap: return tapAt(runtime, 0, toDesign(c.from)) ? "" : "finger 0 is already down";
        case Kind::Drag:
            return dragAlong(runtime, 0, {toDesign(c.from), toDesign(c.to)}, c.seconds) > 0
                       ? ""
                       : "finger 0 is already down";
        case Kind::Wait: runtime.run(secondsToMicros(c.seconds)); return "";
        case Kind::Frames: runtime.run(framesToMicros(c.frames)); return "";
        case Kind::KeyBack: runtime.keyBack(); return "";
        case Kind::KeyMenu: runtime.keyMenu(); return "";
        case Kind::Background: runtime.enterBackground(); return "";
        case Kind::Foreground: runtime.enterForeground(); return "";
        case Kind::Screenshot: return runtime.saveScreenshot(c.path) ? "" : "cannot write the screenshot " + c.path;
        case Kind::Monkey: {
            // A monkey has no failing result: its summary is printed and kept in `run` for the
            // caller.
            MonkeyRun m = runMonkey(runtime, c.frames, c.seed, monkeyProgress);
            std::printf("%s\n", m.summary().c_str());
            run.monkeys.push_back(m);
            return "";
        }
        // The one command that runScript still carries out after the app has finished.
        case Kind::ExpectQuit: return runtime.finished() ? "" : "expect-quit: the app has not quit";
        case Kind::TapNode: return tapNode(runtime, c);
        case Kind::DragNode: return dragNode(runtime, c);
        case Kind::ExpectPage: {
            int page = pageOnScreen(runtime);
            return page == c.page
                       ? ""
                       : "expect-page: page " + std::to_string(page) + " is on screen, not " + std::to_string(c.page);
        }
        case Kind::WaitPage: return waitPage(runtime, c);
        case Kind::ExpectSetting: return expectSetting(c);
        case Kind::Log:
            std::printf("%s:%d: %s\n", c.source.c_str(), c.line, c.text.c_str());
            // Flushed at once so that the line shows while a long run is still going, even when
            // the output is a pipe.
            std::fflush(stdout);
            return "";
        case Kind::Memory:
            std::printf("%s:%d: %s\n", c.source.c_str(), c.line, memoryLine(pageOnScreen(runtime)).c_str());
            std::fflush(stdout);
            return "";
        case Kind::WaitNode: return waitNode(runtime, c);
        case Kind::ListNodes:
            for (const std::string& line : listNodesOnPage(c.key)) std::printf("  %s\n", line.c_str());
            std::fflush(stdout);
            return "";
        case Kind::ExpectBridge: return expectBridge(watch, c);
        case Kind::AllowWarning: watch.allow(c.text); return "";
        case Kind::ExpectNoWarnings: return expectNoWarnings(watch);
        case Kind::Include: return "";  // spliced in by the parser
        case Kind::Press: return press(runtime, finger, c.waypoints.front());
        case Kind::Glide: return glide(runtime, finger, c.waypoints, c.seconds);
        case Kind::Release: return release(runtime, finger);
        case Kind::DragPath: return dragPath(runtime, finger, c);
        case Kind::ExpectGone: return expectGone(c);
        case Kind::ScrollTo: return scrollTo(runtime, c);
        case Kind::TapAll: return tapAll(runtime, c);
        case Kind::Repeat:
        case Kind::End:
        case Kind::ForEach:
        case Kind::While: return "";  // runLoop's
    }
    return "";
}

// One command, a loop's included.
std::string runLoop(Runtime& runtime, const ScriptCommand& c, LogWatch& watch, ScriptRun& run, int monkeyProgress,
                    HeldFinger& finger, ScriptCommand& failed) {
    // Only loops get `failed`, as only they have inner lines to name. For a plain command the
    // caller knows the line itself.
    if (c.kind == Kind::ForEach) return forEach(runtime, c, watch, run, monkeyProgress, finger, failed);
    if (c.kind == Kind::While) return whileThere(runtime, c, watch, run, monkeyProgress, finger, failed);
    return carryOut(runtime, c, watch, run, monkeyProgress, finger);
}

}  // namespace

// Commands run in order through runLoop, and the first text that comes back ends the script.
// `finger` lives for the whole run, so a press and its release may be many lines apart.
ScriptRun runScript(Runtime& runtime, const std::vector<ScriptCommand>& commands, const std::string& source,
                    int monkeyProgress, LogWatch* watch) {
    ScriptRun run;
    std::unique_ptr<LogWatch> own;
    // `own` holds the watch made here until the function returns; a watch passed in stays the
    // caller's.
    if (!watch) watch = (own = std::make_unique<LogWatch>()).get();
    unsigned framesBefore = Director::instance().getTotalFrames();
    auto fail = [&](const ScriptCommand& c, const std::string& what) {
        run.ok = false;
        // A command that carries its own source is reported under it, and `source` fills in for
        // one that does not.
        run.error = (c.source.empty() ? source : c.source) + ":" + std::to_string(c.line) + ": " + what;
    };
    HeldFinger finger;
    size_t quitAt = commands.size();  // the command during which the app quit
    for (size_t i = 0; i < commands.size(); ++i) {
        const ScriptCommand& c = commands[i];
        if (runtime.finished() && c.kind != Kind::ExpectQuit) break;
        ScriptCommand failed;  // a for-each's failing line (line 0: none)
        std::string what = runLoop(runtime, c, *watch, run, monkeyProgress, finger, failed);
        if (!what.empty()) {
            fail(failed.line ? failed : c, what);
            break;
        }
        // Only the first command that ends with the app finished is kept; a following expect-quit
        // must not replace it.
        if (runtime.finished() && quitAt == commands.size()) quitAt = i;
    }
    // A quit is meant only when expect-quit follows the line it came in.
    bool expected = quitAt + 2 == commands.size() && commands.back().kind == Kind::ExpectQuit;
    // With 5 commands, a quit in the one at index 3 is expected if index 4 is expect-quit, as 3 +
    // 2 = 5. A quit in the last command gives 6 and fails. An error already reported is not
    // overwritten.
    if (run.ok && quitAt < commands.size() && !expected)
        fail(commands[quitAt],
             "the app quit during this line, before the script's end (a quit request; put expect-quit right "
             "after it if the quit is meant)");
    // The Director counts frames from before the script too, so only the difference belongs to
    // this run.
    run.framesRun = static_cast<int>(Director::instance().getTotalFrames() - framesBefore);
    return run;
}

}  // namespace eng::host
