// Carrying out script commands.
#include "host/headless/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "host/common/FrameSchedule.h"
#include "host/common/Gestures.h"
#include "host/headless/LogWatch.h"
#include "host/headless/NodeFinder.h"

namespace eng::host {
namespace {

using Kind = ScriptCommand::Kind;

Vec2 toDesign(const ScriptPoint& p) { return p.pixels ? TouchInput::toPoints(p.value) : p.value; }

int pageOnScreen(const Runtime& runtime) { return runtime.app() ? runtime.app()->pageNumber() : 0; }

bool fading() { return dynamic_cast<TransitionScene*>(Director::instance().getRunningScene()) != nullptr; }

std::string tapNode(Runtime& runtime, const ScriptCommand& c) {
    NodeLookup n = findNodeOnPage(c.key);
    if (!n.node) return n.error;
    return tapAt(runtime, 0, n.centre) ? "" : "finger 0 is already down";
}

std::string dragNode(Runtime& runtime, const ScriptCommand& c) {
    NodeLookup from = findNodeOnPage(c.key);
    if (!from.node) return from.error;
    Vec2 to = toDesign(c.to);
    if (!c.toKey.empty()) {
        NodeLookup target = findNodeOnPage(c.toKey);
        if (!target.node) return target.error;
        to = target.centre;
    }
    return dragAlong(runtime, 0, {from.centre, to}, c.seconds) > 0 ? "" : "finger 0 is already down";
}

// Frames until page `c.page` is on screen with no fade running, at most c.seconds.
std::string waitPage(Runtime& runtime, const ScriptCommand& c) {
    const int limit = static_cast<int>(std::ceil(c.seconds * 60 - 1e-6));
    for (int i = 0; i <= limit; ++i) {
        if (pageOnScreen(runtime) == c.page && !fading()) return "";
        if (i == limit || runtime.finished()) break;
        runtime.run(framesToMicros(1));
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", c.seconds);
    return "wait-page: page " + std::to_string(c.page) + " did not come within " + seconds + " s (page " +
           std::to_string(pageOnScreen(runtime)) + (fading() ? " is fading in)" : " is on screen)");
}

// Frames until the node shows (on the page, visible, on screen), at most c.seconds.
std::string waitNode(Runtime& runtime, const ScriptCommand& c) {
    const int limit = static_cast<int>(std::ceil(c.seconds * 60 - 1e-6));
    NodeLookup n;
    for (int i = 0; i <= limit; ++i) {
        n = findNodeOnPage(c.key);
        if (n.node || i == limit || runtime.finished()) break;
        runtime.run(framesToMicros(1));
    }
    if (n.node) return "";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", c.seconds);
    return "wait-node: not there within " + std::string(seconds) + " s: " + n.error;
}

std::string numbers(const std::vector<int>& list) {
    if (list.empty()) return "none";
    std::string out;
    for (int a : list) out += (out.empty() ? "" : " ") + std::to_string(a);
    return out;
}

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
    if (!settings.has(c.key)) return "expect-setting: '" + c.key + "' is not set (wanted '" + c.text + "')";
    std::string value = settings.getString(c.key);
    return value == c.text ? "" : "expect-setting: '" + c.key + "' is '" + value + "', not '" + c.text + "'";
}

// Carries out one command; "" or what went wrong.
std::string carryOut(Runtime& runtime, const ScriptCommand& c, LogWatch& watch, ScriptRun& run,
                     int monkeyProgress) {
    TouchInput& touches = runtime.touches();
    switch (c.kind) {
        case Kind::Down: return touches.down(c.finger, toDesign(c.from)) ? "" : "finger already down";
        case Kind::Move: return touches.move(c.finger, toDesign(c.from)) ? "" : "finger not down";
        case Kind::Up: return touches.up(c.finger, toDesign(c.from)) ? "" : "finger not down";
        case Kind::Tap: return tapAt(runtime, 0, toDesign(c.from)) ? "" : "finger 0 is already down";
        case Kind::Drag:
            return dragAlong(runtime, 0, {toDesign(c.from), toDesign(c.to)}, c.seconds) > 0 ? ""
                                                                                            : "finger 0 is already down";
        case Kind::Wait: runtime.run(secondsToMicros(c.seconds)); return "";
        case Kind::Frames: runtime.run(framesToMicros(c.frames)); return "";
        case Kind::KeyBack: runtime.keyBack(); return "";
        case Kind::KeyMenu: runtime.keyMenu(); return "";
        case Kind::Background: runtime.enterBackground(); return "";
        case Kind::Foreground: runtime.enterForeground(); return "";
        case Kind::Screenshot: return runtime.saveScreenshot(c.path) ? "" : "cannot write the screenshot " + c.path;
        case Kind::Monkey: {
            MonkeyRun m = runMonkey(runtime, c.frames, c.seed, monkeyProgress);
            std::printf("%s\n", m.summary().c_str());
            run.monkeys.push_back(m);
            return "";
        }
        case Kind::ExpectQuit:
            return runtime.finished() ? "" : "expect-quit: the app has not quit";
        case Kind::TapNode: return tapNode(runtime, c);
        case Kind::DragNode: return dragNode(runtime, c);
        case Kind::ExpectPage: {
            int page = pageOnScreen(runtime);
            return page == c.page ? "" : "expect-page: page " + std::to_string(page) + " is on screen, not " +
                                             std::to_string(c.page);
        }
        case Kind::WaitPage: return waitPage(runtime, c);
        case Kind::ExpectSetting: return expectSetting(c);
        case Kind::Log:
            std::printf("%s:%d: %s\n", c.source.c_str(), c.line, c.text.c_str());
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
    }
    return "";
}

}  // namespace

ScriptRun runScript(Runtime& runtime, const std::vector<ScriptCommand>& commands, const std::string& source,
                    int monkeyProgress, LogWatch* watch) {
    ScriptRun run;
    std::unique_ptr<LogWatch> own;
    if (!watch) watch = (own = std::make_unique<LogWatch>()).get();
    unsigned framesBefore = Director::instance().getTotalFrames();
    auto fail = [&](const ScriptCommand& c, const std::string& what) {
        run.ok = false;
        run.error = (c.source.empty() ? source : c.source) + ":" + std::to_string(c.line) + ": " + what;
    };
    size_t quitAt = commands.size();  // the command during which the app quit
    for (size_t i = 0; i < commands.size(); ++i) {
        const ScriptCommand& c = commands[i];
        if (runtime.finished() && c.kind != Kind::ExpectQuit) break;
        std::string what = carryOut(runtime, c, *watch, run, monkeyProgress);
        if (!what.empty()) {
            fail(c, what);
            break;
        }
        if (runtime.finished() && quitAt == commands.size()) quitAt = i;
    }
    // A quit is meant only when expect-quit follows the line it came in.
    bool expected = quitAt + 2 == commands.size() && commands.back().kind == Kind::ExpectQuit;
    if (run.ok && quitAt < commands.size() && !expected)
        fail(commands[quitAt],
             "the app quit during this line, before the script's end (a quit request; put expect-quit right "
             "after it if the quit is meant)");
    run.framesRun = static_cast<int>(Director::instance().getTotalFrames() - framesBefore);
    return run;
}

}  // namespace eng::host
