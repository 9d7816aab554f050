// The engine as both runners (and the test harness) start and drive it: the
// director on a current GL context, the 768 x 1363 design area with the no-border
// policy, 60 frames a second, the asset search path and the writable folder; then
// the app's launch, one frame per step, background and foreground, screenshots.
// On virtual time it runs stretches of 60 Hz frames exactly (FrameSchedule); on
// wall time it paces the same grid on the real clock with the runner's sleep.
// Depends on the director, FileUtils, the audio engine and App. Never makes a GL
// context or a window (the runner brings one) and never sleeps by itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "host/common/App.h"
#include "host/common/TouchInput.h"

namespace eng::host {

constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1363;

struct RuntimeConfig {
    Size screenPixels = Size(540, 960);
    std::string assetsFolder;    // searched for when empty
    std::string writableFolder;  // the engine's default when empty
};

class Runtime {
public:
    // Needs a current GL context. Starts the director (or resets it when it already
    // runs, as between tests) and fits the design area onto the screen.
    bool start(const RuntimeConfig& config);
    // Calls the app's launch; the app must outlive the runtime's use of it.
    bool launch(App& app);

    // One frame: the app's per-frame hook, then the director's loop.
    void frame();
    // Virtual time only: moves the clock through `totalUs` in 60 Hz frames;
    // `beforeFrame(i, count)` runs after the clock moved and before frame i.
    // Returns the number of frames run (0, with a log line, on wall time); stops
    // early once the app has quit.
    int runVirtual(int64_t totalUs, const std::function<void(int, int)>& beforeFrame = nullptr);
    // Either clock: virtual time as runVirtual; wall time paced with the sleep given
    // to setWallPacer (a frame whose slot has already passed is dropped, as a phone
    // misses a vsync; the last one always runs). Stops early once the app has quit.
    // Returns the frames run.
    int run(int64_t totalUs, const std::function<void(int, int)>& beforeFrame = nullptr);
    // Blocks until the clock reads `untilUs`; the runner's (wall time only).
    using WallPacer = std::function<void(int64_t untilUs)>;
    void setWallPacer(WallPacer pacer) { pacer_ = std::move(pacer); }
    // Called after every frame (a run's observers: pages reached, timings).
    void setFrameObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    App* app() const { return app_; }

    // Idempotent: a second background without a foreground in between is ignored.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return background_; }

    void keyBack();
    void keyMenu();

    bool finished() const;
    // The last frame drawn, rows top to bottom; empty before the first frame. On a
    // screen left undrawn (Renderer::setScreenDrawn(false)) the scene is drawn once
    // as it stands, which is what the last frame would have shown unless a touch
    // changed it since.
    Image screenshot() const;
    bool saveScreenshot(const std::string& path) const;

    TouchInput& touches() { return touches_; }
    const std::string& assetsFolder() const { return assets_; }
    // Stops the director and closes the sound device; call before the GL context goes.
    void shutdown();

private:
    App* app_ = nullptr;
    TouchInput touches_;
    std::string assets_;
    bool background_ = false;
    bool framed_ = false;
    int64_t lastFrameUs_ = -1;
    WallPacer pacer_;
    std::function<void()> observer_;

    int runPaced(int64_t totalUs, const std::function<void(int, int)>& beforeFrame);
};

}  // namespace eng::host
