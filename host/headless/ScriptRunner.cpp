// Carrying out script commands.
#include "host/headless/ScriptRunner.h"

#include "engine/scene/Director.h"
#include "host/common/FrameSchedule.h"
#include "host/common/Gestures.h"

namespace eng::host {
namespace {

Vec2 toDesign(const ScriptPoint& p) { return p.pixels ? TouchInput::toPoints(p.value) : p.value; }

}  // namespace

ScriptRun runScript(Runtime& runtime, const std::vector<ScriptCommand>& commands, const std::string& source) {
    ScriptRun run;
    using Kind = ScriptCommand::Kind;
    unsigned framesBefore = Director::instance().getTotalFrames();
    TouchInput& touches = runtime.touches();
    for (const ScriptCommand& c : commands) {
        if (runtime.finished()) break;
        bool done = true;
        std::string what;
        switch (c.kind) {
            case Kind::Down: done = touches.down(c.finger, toDesign(c.from)); what = "finger already down"; break;
            case Kind::Move: done = touches.move(c.finger, toDesign(c.from)); what = "finger not down"; break;
            case Kind::Up: done = touches.up(c.finger, toDesign(c.from)); what = "finger not down"; break;
            case Kind::Tap: done = tapAt(runtime, 0, toDesign(c.from)); what = "finger 0 is already down"; break;
            case Kind::Drag:
                done = dragAlong(runtime, 0, {toDesign(c.from), toDesign(c.to)}, c.seconds) > 0;
                what = "finger 0 is already down";
                break;
            case Kind::Wait: runtime.runVirtual(secondsToMicros(c.seconds)); break;
            case Kind::Frames: runtime.runVirtual(framesToMicros(c.frames)); break;
            case Kind::KeyBack: runtime.keyBack(); break;
            case Kind::KeyMenu: runtime.keyMenu(); break;
            case Kind::Background: runtime.enterBackground(); break;
            case Kind::Foreground: runtime.enterForeground(); break;
            case Kind::Screenshot:
                done = runtime.saveScreenshot(c.path);
                what = "cannot write the screenshot " + c.path;
                break;
        }
        if (!done) {
            run.ok = false;
            run.error = source + ":" + std::to_string(c.line) + ": " + what;
            break;
        }
    }
    run.framesRun = static_cast<int>(Director::instance().getTotalFrames() - framesBefore);
    return run;
}

}  // namespace eng::host
