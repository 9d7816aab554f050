// Carrying out script commands.
#include "host/headless/ScriptRunner.h"

#include <cmath>
#include <cstdio>

#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "host/common/FrameSchedule.h"
#include "host/common/Gestures.h"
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

std::string expectSetting(const ScriptCommand& c) {
    Settings& settings = Settings::instance();
    if (!settings.has(c.key)) return "expect-setting: '" + c.key + "' is not set (wanted '" + c.text + "')";
    std::string value = settings.getString(c.key);
    return value == c.text ? "" : "expect-setting: '" + c.key + "' is '" + value + "', not '" + c.text + "'";
}

// Carries out one command; "" or what went wrong.
std::string carryOut(Runtime& runtime, const ScriptCommand& c, const std::string& source, ScriptRun& run,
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
        case Kind::Log: std::printf("%s:%d: %s\n", source.c_str(), c.line, c.text.c_str()); return "";
    }
    return "";
}

}  // namespace

ScriptRun runScript(Runtime& runtime, const std::vector<ScriptCommand>& commands, const std::string& source,
                    int monkeyProgress) {
    ScriptRun run;
    unsigned framesBefore = Director::instance().getTotalFrames();
    auto fail = [&](int line, const std::string& what) {
        run.ok = false;
        run.error = source + ":" + std::to_string(line) + ": " + what;
    };
    size_t quitAt = commands.size();  // the command during which the app quit
    for (size_t i = 0; i < commands.size(); ++i) {
        const ScriptCommand& c = commands[i];
        if (runtime.finished() && c.kind != Kind::ExpectQuit) break;
        std::string what = carryOut(runtime, c, source, run, monkeyProgress);
        if (!what.empty()) {
            fail(c.line, what);
            break;
        }
        if (runtime.finished() && quitAt == commands.size()) quitAt = i;
    }
    // A quit is meant only when expect-quit follows the line it came in.
    bool expected = quitAt + 2 == commands.size() && commands.back().kind == Kind::ExpectQuit;
    if (run.ok && quitAt < commands.size() && !expected)
        fail(commands[quitAt].line,
             "the app quit during this line, before the script's end (a quit request; put expect-quit right "
             "after it if the quit is meant)");
    run.framesRun = static_cast<int>(Director::instance().getTotalFrames() - framesBefore);
    return run;
}

}  // namespace eng::host
