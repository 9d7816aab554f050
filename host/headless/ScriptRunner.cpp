// Carrying out script commands.
#include "host/headless/ScriptRunner.h"

#include <cstdio>

#include "engine/scene/Director.h"
#include "host/common/FrameSchedule.h"
#include "host/common/Gestures.h"

namespace eng::host {
namespace {

using Kind = ScriptCommand::Kind;

Vec2 toDesign(const ScriptPoint& p) { return p.pixels ? TouchInput::toPoints(p.value) : p.value; }

// Carries out one command; "" or what went wrong.
std::string carryOut(Runtime& runtime, const ScriptCommand& c, ScriptRun& run, int monkeyProgress) {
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
        std::string what = carryOut(runtime, c, run, monkeyProgress);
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
